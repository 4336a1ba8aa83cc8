"""Updates that a kill or a full disk cuts short."""

import hashlib
import itertools
import json
import shutil
import signal
import subprocess
import threading

from harness import BUILD, PATIENCE, preloading, write_files, zipped
from updates import UpdateTest

import manifests

# Records of the writable folder that a device can lose, each with how it is lost.
LOSSES = {
    "manifest deleted": lambda folder: (folder / manifests.PROJECT).unlink(missing_ok=True),
    "manifest damaged": lambda folder: (folder / manifests.PROJECT).write_text("{"),
    "journal damaged": lambda folder: write_files(folder, {".update/journal.json": "{"}),
}
# What scripts wrote themselves: a saved game, and a file among those of updates.
OWN_FILES = {"saved.db": "rows", "maps/mine.txt": "mine"}
MAPS = {"1.0.0": "- -", "1.0.1": "old -", "1.0.2": "- new"}


class Interruptions(UpdateTest):
    """Version 1.0.1 is installed, and 1.0.2 replaces files, drops one and unpacks another."""

    def setUp(self):
        super().setUp()
        self.server.listen()
        self.publish("1.0.1", {"maps/old.txt": "old"})
        self.assert_plays("1.0.1", maps="old -")
        self.before = shutil.copytree(self.writable, self.folder / "before")
        self.publish("1.0.2", {"maps/all.zip": zipped({"new.txt": "new"})})

    def restore(self):
        shutil.rmtree(self.writable)
        shutil.copytree(self.before, self.writable)
        self.server.handlers.clear()

    def launch_with_fault(self, fault, step):
        self.restore()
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

    def lose(self, state, loss):
        """Puts a copy of `state` that has suffered `loss` in place, and has the server offer the package's version."""
        shutil.rmtree(self.writable)
        shutil.copytree(state, self.writable, symlinks=True)
        write_files(self.writable, OWN_FILES)
        LOSSES[loss](self.writable)
        packaged = (self.package / manifests.PROJECT).read_bytes()
        for name in (manifests.PROJECT, manifests.VERSION):
            self.server.handlers[name] = lambda request: (request.begin(), request.wfile.write(packaged))

    def start_whole(self):
        """Starts, and answers the version that plays, which must be whole and keep what scripts wrote."""
        player = self.launch().finish()
        version = player.printed[0].split()[1].rstrip(":")
        self.assert_plays(version, player, maps=MAPS.get(version))
        self.assertEqual({name: (self.writable / name).read_text() for name in OWN_FILES}, OWN_FILES)
        return version

    def recover_after_losing(self, state, loss):
        self.lose(state, loss)
        return self.start_whole()

    def test_a_lost_record_leads_back_to_the_package_and_keeps_what_scripts_wrote(self):
        for loss in LOSSES:
            with self.subTest(loss):
                self.assertEqual(self.recover_after_losing(self.before, loss), "1.0.0")

    def test_a_ledger_that_names_files_beyond_the_folder_removes_none_of_them(self):
        outside = self.folder / "outside.txt"
        outside.write_text("keep")
        tampered = shutil.copytree(self.before, self.folder / "tampered", symlinks=True)
        (tampered / "escape").symlink_to(self.folder)
        ledger = tampered / ".update/ledger.json"
        content = manifests.describe(outside)
        ledger.write_text(json.dumps({**json.loads(ledger.read_text()), **{
            path: [[content["size"], content["sha256"]]]
            for path in ["../outside.txt", str(outside), "escape/outside.txt", "maps/../../outside.txt"]}}))
        self.assertEqual(self.recover_after_losing(tampered, "manifest deleted"), "1.0.0")
        self.assertEqual(outside.read_text(), "keep")

    def test_a_kill_during_the_reinstallation_is_made_good_by_the_next_start(self):
        for step in itertools.count(1):
            self.lose(self.before, "manifest damaged")
            player = self.launch(**preloading(BUILD / "libkestar_file_faults.so"), KILL_AT=str(step))
            killed = player.wait() == -signal.SIGKILL
            with self.subTest(step=step):
                self.assertEqual(self.start_whole(), "1.0.0")
            if not killed:
                break
        self.assertGreater(step, 3)

    def test_a_kill_at_any_step_and_then_a_lost_record_leave_one_whole_version(self):
        killed = self.folder / "killed"
        versions = set()
        for step in itertools.count(1):
            if self.launch_with_fault("KILL_AT", step).wait() != -signal.SIGKILL:
                break
            shutil.rmtree(killed, ignore_errors=True)
            shutil.copytree(self.writable, killed, symlinks=True)
            for loss in LOSSES:
                with self.subTest(step=step, loss=loss):
                    versions.add(self.recover_after_losing(killed, loss))
        self.assertEqual(versions, {"1.0.0", "1.0.2"})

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

    def test_a_staged_file_damaged_after_its_journal_is_fetched_again(self):
        """Before the journal is begun only that file is fetched again; after, the folder is installed afresh."""
        manifest = json.loads((self.server.folder / manifests.PROJECT).read_text())
        digest = manifest["files"]["config/notes.txt"]["sha256"]
        staged = self.writable / ".update/staging" / hashlib.sha256(f"{digest}\nconfig/notes.txt".encode()).hexdigest()
        first = next(step for step in itertools.count(1)
                     if self.launch_with_fault("KILL_AT", step).wait() == -signal.SIGKILL
                     and (self.writable / ".update/journal.json").exists())
        damages = {"cut short": lambda: staged.write_bytes(staged.read_bytes()[:2]), "lost": staged.unlink}
        for step, (damage, do) in itertools.product((first, first + 1), damages.items()):
            with self.subTest(step=step, damage=damage):
                self.assertEqual(self.launch_with_fault("KILL_AT", step).wait(), -signal.SIGKILL)
                do()
                player = self.assert_plays("1.0.2", maps="- new")
                self.assertIn("The staged file of config/notes.txt is damaged", player.log)

    def test_a_file_that_cannot_be_removed_or_replaced_fails_the_update_until_it_can(self):
        for name in ["maps/old.txt", "config/notes.txt"]:  # 1.0.2 drops the one and replaces the other
            with self.subTest(name):
                self.restore()
                path = self.writable / name
                if subprocess.run(["chattr", "+i", path], capture_output=True).returncode:
                    self.skipTest("files cannot be made immutable here")
                try:
                    player = self.launch()
                    player.wait_for("update fail!!!", times=2)
                finally:
                    subprocess.run(["chattr", "-i", path], check=True)
                log = player.stop().log
                self.assertRegex(log, rf"Cannot store the update: .*Operation not permitted .*\[{path}\]")
                self.assertNotIn("Initialize", log)
                self.assertEqual(manifests.read(self.writable)["version"], "1.0.1")
                self.assert_plays("1.0.2", maps="- new")

    def test_records_that_name_what_scripts_wrote_remove_none_of_it(self):
        """Nor do later updates: the file is logged once and left."""
        named = ["saved.db", "saves/slot.txt", "maps/mine.txt"]
        write_files(self.writable, {**OWN_FILES, "saves/slot.txt": "slot"})
        ledger = self.writable / ".update/ledger.json"
        ledger.write_text(json.dumps(list(json.loads(ledger.read_text())) + named))  # as an older updater wrote it
        write_files(self.writable, {".update/unpacked.json": json.dumps({"x.zip": named[:2]})})
        log = self.assert_plays("1.0.2", maps="- new").log
        for name in named:
            self.assertEqual(log.count(f"Keeps {name}, which no update wrote"), 1, log)
        self.publish("1.0.3")
        self.assertNotIn("Keeps", self.assert_plays("1.0.3").log)
        self.assertEqual({name: (self.writable / name).read_text() for name in named},
                         {**OWN_FILES, "saves/slot.txt": "slot"})

    def test_what_scripts_wrote_where_the_new_version_has_a_file_stays_in_its_place(self):
        """A file, also one that an update wrote and a script has changed since, a folder there or a file on the way; the
        rest of the version is installed."""
        cases = [({"config/notes.txt": "mine", "maps/new.txt": "mine too"}, ["config/notes.txt", "maps/new.txt"],
                  "mine 1.0.2 - mine too"),
                 ({"maps/new.txt/mine": "mine"}, ["maps/new.txt"], "1.0.2 1.0.2 - -"),
                 ({"maps": "mine"}, ["maps"], "1.0.2 1.0.2 - -")]
        for files, kept, shown in cases:
            with self.subTest(kept):
                self.restore()
                if "maps" in files:
                    shutil.rmtree(self.writable / "maps")
                write_files(self.writable, files)
                player = self.launch().finish()
                self.assertEqual(player.printed, [f"script 1.0.2: {shown}"], player.log)
                self.assertEqual(manifests.read(self.writable)["version"], "1.0.2")
                self.assertEqual({name: (self.writable / name).read_text() for name in files}, files)
                for name in kept:
                    self.assertEqual(player.log.count(f"Keeps {name}, which no update wrote"), 1, player.log)
