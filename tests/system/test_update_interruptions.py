"""Updates that a kill or a full disk cuts short."""

import itertools
import shutil
import signal
import threading

from harness import BUILD, PATIENCE, preloading, write_files, zipped
from updates import UpdateTest

import manifests


class Interruptions(UpdateTest):
    """Version 1.0.1 is installed, and 1.0.2 replaces files, drops one and unpacks another."""

    def setUp(self):
        super().setUp()
        self.server.listen()
        self.publish("1.0.1", {"maps/old.txt": "old"})
        self.assert_plays("1.0.1", maps="old -")
        self.before = shutil.copytree(self.writable, self.folder / "before")
        self.publish("1.0.2", {"maps/all.zip": zipped({"new.txt": "new"})})

    def launch_with_fault(self, fault, step):
        shutil.rmtree(self.writable)
        shutil.copytree(self.before, self.writable)
        self.server.handlers.clear()
        return self.launch(**preloading(BUILD / "libkestar_file_faults.so"), **{fault: str(step)})

    def restart_without_updating(self):
        """The server now agrees with whatever the writable folder's manifest says once the start has recovered."""
        self.server.handlers["version.manifest"] = lambda request: (
            request.begin(), request.wfile.write((self.writable / manifests.PROJECT).read_bytes()))
        player = self.launch().finish()
        version = manifests.read(self.writable)["version"]
        self.assert_plays(version, player, maps={"1.0.1": "old -", "1.0.2": "- new"}[version])
        return version

    def test_a_kill_at_any_step_leaves_one_whole_version(self):
        versions = []
        for step in itertools.count(1):
            player = self.launch_with_fault("KILL_AT", step)
            if player.wait() != -signal.SIGKILL:
                break
            versions.append(self.restart_without_updating())
        self.assert_plays("1.0.2", player, maps="- new")
        self.assertGreater(min(versions.count("1.0.1"), versions.count("1.0.2")), 4, versions)

    def test_a_disk_that_fills_starts_no_mix(self):
        versions = set()
        for step in range(2, 16, 3):
            player = self.launch_with_fault("DISK_FULL_AT", step)
            player.wait_for("update fail!!!", times=2)
            self.assertNotIn("Initialize", player.stop().log)
            versions.add(self.restart_without_updating())
        self.assertEqual(versions, {"1.0.1", "1.0.2"})

    def test_a_damaged_journal_leads_back_to_the_package(self):
        write_files(self.writable, {".update/journal.json": "{", "config/notes.txt": "half"})
        self.publish("1.0.0")
        self.assertIn("script 1.0.0: 1.0.0 1.0.0", self.launch().finish().log)

    def test_a_kill_during_a_download_costs_only_that_file(self):
        released = threading.Event()
        self.addCleanup(released.set)
        self.server.handlers["all.zip"] = lambda request: (
            request.begin(), request.wfile.write(b"PK"), released.wait(PATIENCE))
        self.server.requests.clear()
        player = self.launch()
        player.wait_for("one resource update!!!", times=3)
        player.kill()

        self.server.handlers.clear()
        self.assert_plays("1.0.2", maps="- new")
        self.assertEqual(self.server.downloads(),
                         ["bin/game.ppk", "config/notes.txt", "maps/all.zip", "maps/all.zip", "ui/a b#c.txt"])
