"""The main road, end to end: install the package, ask the server, download what changed, start the game."""

import itertools
import json
import shutil
import signal
import ssl
import subprocess
import threading
from types import SimpleNamespace

from PIL import Image

from harness import BUILD, NO_DRAWING, PATIENCE, SystemTest, game_archive, preloading, write_files, zipped
from update_server import UpdateServer

import manifests
import sheets
import update_folder

PARCHMENT = (0xF6, 0xE7, 0xC1)  # The inner frame of the sample's tips panel.

GAME = """
    from vantor2d import Director, FileUtils

    def __GameMain__():
        names = ["config/notes.txt", "ui/a b#c.txt", "maps/old.txt", "maps/new.txt"]
        print " ".join(["script %s:"] + [FileUtils.getDataFromFile(name) or "-" for name in names])
        Director.end()
"""

PICTURE_GAME = """
    from vantor2d import Director, SpriteFrameCache, vx

    def __GameMain__():
        sprite = vx.Sprite()
        sprite.spriteFrame = "ui/public/Btn_5.png"
        print [sprite.ContentSize.width,
               SpriteFrameCache.spriteFrameByName("ui/public/Btn_6.png"),
               vx.Sprite("ui/loading/ImgLoad.png").ContentSize.width]
        Director.end()
"""


class UpdateTest(SystemTest):
    """The package holds version 1.0.0, and so does the server until a test publishes another."""

    def setUp(self):
        super().setUp()
        self.server = self.serve()
        self.install("1.0.0")
        self.publish("1.0.0")

    def serve(self, tls=None):
        server = UpdateServer(self.folder / "served", tls)
        self.addCleanup(server.close)
        return server

    def build(self, folder, version, files=None):
        files = {"config/notes.txt": version, "ui/a b#c.txt": version, **(files or {})}
        shutil.rmtree(folder, ignore_errors=True)
        return self.make_package(GAME % version, files, version, self.server.address, folder)

    def install(self, version):
        self.build(self.package, version)

    def publish(self, version, files=None, edit=None):
        """The server changes in one step. `edit` may change the project manifest before that."""
        package = self.build(self.folder / "next", version, files)
        manifest = manifests.read(package)
        for name, entry in manifest["files"].items():
            entry["unzip"] = name.endswith(".zip")
        staged = self.folder / "staged"
        update_folder.build(SimpleNamespace(package=package, output=staged))
        if edit:
            edit(manifest)
        (staged / manifests.PROJECT).write_text(json.dumps(manifest))
        self.server.folder.mkdir(exist_ok=True)
        shutil.copytree(staged / version, self.server.folder / version, dirs_exist_ok=True)
        for name in (manifests.PROJECT, manifests.VERSION):
            (staged / name).replace(self.server.folder / name)

    def launch(self, **environment):
        return self.play("--headless", "--fixed-step", **NO_DRAWING, **environment)

    def assert_plays(self, version, player=None, maps="- -"):
        player = (player or self.launch()).finish()
        self.assertEqual(player.printed, [f"script {version}: {version} {version} {maps}"], player.log)
        self.assertEqual(manifests.read(self.writable)["version"], version)
        return player

    def assert_keeps_failing(self, message):
        player = self.launch()
        player.wait_for(message, times=2)
        self.assertNotIn("Initialize", player.stop().log)
        self.assertEqual(manifests.read(self.writable)["version"], "1.0.0")
        return player


class Installation(UpdateTest):
    def setUp(self):
        super().setUp()
        self.server.listen()

    def test_the_first_run_installs_the_package_and_the_next_leaves_it_alone(self):
        outside = self.folder / "outside"
        write_files(outside, {"precious": ""})
        write_files(self.writable, {"data/stale": "", "saved.db": "", "images/deep/stale": ""})
        (self.writable / "ui").symlink_to(outside)
        (self.writable / "images/link").symlink_to(outside)

        self.assertIn("update to the latest version!!!", self.assert_plays("1.0.0").log)
        files = {path.relative_to(self.writable).as_posix() for path in self.writable.rglob("*") if path.is_file()}
        self.assertEqual(files, {"bin/game.ppk", "bin/system.ppk", "project.manifest", "version.manifest", "saved.db"})
        self.assertEqual(sum(path.is_dir() for path in self.writable.rglob("*")), 30)
        self.assertEqual([path.name for path in outside.iterdir()], ["precious"])

        write_files(self.writable, {"data/kept": ""})
        self.assert_plays("1.0.0")
        self.assertTrue((self.writable / "data/kept").exists())
        self.assertEqual([path for _, path in self.server.requests], ["version.manifest"] * 2)

    def test_a_newer_package_replaces_all_that_updates_brought(self):
        self.publish("1.0.5", {"maps/old.txt": "old"})
        self.assert_plays("1.0.5", maps="old -")
        self.install("1.0.10")
        self.assert_plays("1.0.10")

    def test_what_makes_the_writable_folder_stale(self):
        self.assert_plays("1.0.0")
        installed = manifests.read(self.writable)
        cases = [({"version": "1.0"}, True), ({"version": "1.0.0.1"}, False), ({"version": "1.00.0"}, False),
                 ({"version": "9.0.0", "manifestUrl": "https://elsewhere.invalid/"}, True), ({"version": 7}, True)]
        for change, stale in cases:
            with self.subTest(change):
                write_files(self.writable, {"data/mark": "", manifests.PROJECT: json.dumps({**installed, **change})})
                self.play("--headless", "--fixed-step", "--frames", 20, **NO_DRAWING).finish()
                self.assertEqual((self.writable / "data/mark").exists(), not stale)


class Updates(UpdateTest):
    def setUp(self):
        super().setUp()
        self.server.listen()

    def test_only_what_changed_is_fetched_and_it_stays_in_force(self):
        self.publish("1.1.0", {"empty": ""})
        self.assertIn("update complate!!!", self.assert_plays("1.1.0").log)
        self.assert_plays("1.1.0")
        self.assertEqual(self.server.downloads(), ["bin/game.ppk", "config/notes.txt", "empty", "ui/a b#c.txt"])

    def test_archives_unpack_beside_themselves_and_dropped_files_go(self):
        self.publish("1.0.1", {"maps/all.zip": zipped({"old.txt": "old", "empty/": ""})})
        self.assert_plays("1.0.1", maps="old -")
        self.publish("1.0.2", {"maps/all.zip": zipped({"old.txt": "old", "empty/": ""})})
        self.assert_plays("1.0.2", maps="old -")
        self.publish("1.0.3", {"maps/all.zip": zipped({"new.txt": "new"})})
        self.assert_plays("1.0.3", maps="- new")
        self.publish("1.0.4")
        self.assert_plays("1.0.4")
        self.assertEqual(self.server.downloads().count("maps/all.zip"), 2)

    def test_no_cache_serves_the_scripts_an_old_picture(self):
        frames = self.folder / "frames"
        (frames / "ui/public").mkdir(parents=True)
        # The first update hides files of the package, and the second replaces those of the first.
        for version, width in [("1.0.1", 7), ("1.0.2", 5)]:
            Image.new("RGBA", (width, 3), "red").save(frames / "ui/public/Btn_5.png")
            sheets.pack(frames, self.folder / "public", None)
            files = {f"ui/public/{path.name}": path.read_bytes() for path in self.folder.glob("public.*")}
            files["ui/loading/ImgLoad.png"] = (frames / "ui/public/Btn_5.png").read_bytes()
            self.publish(version, {**files, "bin/game.ppk": game_archive(PICTURE_GAME)})
            player = self.launch().finish()
            self.assertEqual(player.printed, [repr([float(width), None, float(width)])], player.log)

    def test_an_older_version_on_the_server_is_not_fetched(self):
        for local, remote in [("1.3.0", "1.2.9"), ("2.0.0", "1.5.0")]:
            with self.subTest(local=local, remote=remote):
                self.install(local)
                self.publish(remote)
                self.assert_plays(local)
        self.assertEqual(self.server.downloads(), [])

    def test_a_version_that_needs_a_new_package_stops_the_start(self):
        self.publish("2.0.0")
        player = self.play("--headless", "--fixed-step", "--screenshot", self.folder / "tips.png")
        player.wait_for("found new version!!!")
        self.assertNotIn("Initialize", player.stop().log)
        with Image.open(self.folder / "tips.png") as picture:
            self.assertEqual(picture.getpixel((568, 220)), PARCHMENT)
        self.assertEqual(self.server.downloads(), [])


class Failures(UpdateTest):
    def test_the_game_waits_for_a_server_that_is_down(self):
        self.publish("1.0.1")
        player = self.launch()
        player.wait_for("download remote manifest fail!!!")
        self.server.listen()
        self.assert_plays("1.0.1", player)

    def test_attempts_are_spaced_ever_further_apart(self):
        self.server.handlers["version.manifest"] = lambda request: (request.begin(), request.wfile.write(b"[" * 99999))
        self.server.listen()
        self.launch().wait_for("resolve manifest fail!!!", times=3)
        first, second, third = [moment for moment, _ in self.server.requests[:3]]
        self.assertGreaterEqual(second - first, 0.5)
        self.assertGreaterEqual(third - second, 1)

    def test_a_bad_file_is_fetched_again_and_a_good_one_never(self):
        def send_endlessly(request):
            request.begin()
            while True:
                request.wfile.write(bytes(4096))

        self.publish("1.0.1")
        self.server.handlers["notes.txt"] = lambda request: (request.begin(), request.wfile.write(b"6.6.6"))
        self.server.handlers["c.txt"] = send_endlessly
        self.server.listen()
        log = self.assert_keeps_failing("update fail!!!").log
        self.assertIn("update error:config/notes.txt!!!", log)
        self.assertIn("update error:ui/a b#c.txt!!!", log)

        self.server.handlers.clear()
        self.assert_plays("1.0.1")
        self.assertEqual(self.server.downloads().count("bin/game.ppk"), 1)

    def test_a_version_published_during_a_failing_update_is_taken_up(self):
        self.publish("1.0.1")
        self.server.handlers["1.0.1/config/notes.txt"] = lambda request: request.begin(404)
        self.server.listen()
        player = self.launch()
        player.wait_for("update fail!!!")
        self.publish("1.0.2")
        self.assert_plays("1.0.2", player)


class HostileServers(UpdateTest):
    def test_no_path_leads_out_of_the_writable_folder(self):
        self.server.listen()
        self.assert_plays("1.0.0")
        outside = self.folder / "outside"
        outside.mkdir()
        (self.writable / "link").symlink_to(outside)
        self.server.handlers["evil"] = lambda request: (request.begin(), request.wfile.write(b"1.0.1"))

        def listing(path):
            return {"edit": lambda manifest: manifest["files"].update({path: manifest["files"]["config/notes.txt"]})}

        cases = [(listing(path), "update fail!!!") for path in ["ui/../../outside/evil", f"{outside}/evil", "link/evil"]]
        cases += [({"files": {"all.zip": content}}, "decompress error!!!") for content in [
            zipped({"../outside/evil": ""}), zipped({f"{outside}/evil": ""}), zipped({".update/journal.json": ""}),
            zipped({"a": "content"}).replace(b"content", b"damaged"), b"no archive"]]
        for number, (update, message) in enumerate(cases):
            with self.subTest(number):
                self.publish("1.0.1", **update)
                player = self.launch()
                player.wait_for(message)
                self.assertNotIn("Initialize", player.stop().log)
                self.assertEqual(list(outside.iterdir()), [])
        self.publish("1.0.0")
        self.assert_plays("1.0.0")

    def test_a_remote_manifest_names_neither_local_files_nor_plain_http(self):
        self.server.listen()
        local_files = (self.server.folder / "1.0.1").as_uri() + "/"
        for change in [{"filesUrl": local_files}, {"versionUrl": local_files}, {"filesUrl": "http://192.0.2.1/"}]:
            with self.subTest(change):
                self.publish("1.0.1", edit=lambda manifest: manifest.update(change))
                self.assert_keeps_failing("resolve manifest fail!!!")

    def test_a_certificate_that_nobody_vouches_for_is_refused(self):
        certificate = self.folder / "self-signed.pem"
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=127.0.0.1",
                        "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", certificate, "-out", certificate],
                       check=True, capture_output=True)
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(certificate)
        self.server = self.serve(tls)
        self.server.listen()
        self.install("1.0.0")
        self.assertIn("certificate", self.assert_keeps_failing("download remote manifest fail!!!").log)
        self.assertEqual(self.server.requests, [])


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
