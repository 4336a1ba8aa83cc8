"""The main road, end to end: install the package, ask the server, download what changed, start the game."""

import json

from PIL import Image

from harness import NO_DRAWING, game_archive, write_files, zipped
from updates import UpdateTest

import manifests
import sheets

PARCHMENT = (0xF6, 0xE7, 0xC1)  # The inner frame of the sample's tips panel.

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

    def test_the_byte_code_of_a_dropped_module_goes_and_a_file_of_the_scripts_of_its_name_stays(self):
        self.publish("1.0.1", {"tools/a.py": "a = 1", "tools/b.py": "b = 1"})
        self.assert_plays("1.0.1")
        # As the interpreter compiles a module, and as a script might name a file of its own.
        write_files(self.writable, {"tools/a.pyc": b"\x03\xf3\r\n" + bytes(12), "tools/b.pyc": "scores"})
        self.publish("1.0.2")
        log = self.assert_plays("1.0.2").log
        self.assertEqual([path.name for path in (self.writable / "tools").iterdir()], ["b.pyc"])
        self.assertEqual(log.count("Keeps tools/b.pyc, which no update wrote"), 1, log)

    def test_a_file_may_become_a_folder_of_its_name_and_a_folder_a_file(self):
        deep = self.writable / "deep"
        for version, files in [("1.0.1", {"deep/a.txt": "a", "deep/b/c.txt": "c"}), ("1.0.2", {"deep": "a file"}),
                               ("1.0.3", {"deep/a.txt": "a again"})]:
            with self.subTest(version):
                self.publish(version, files)
                self.assert_plays(version)
                found = [deep] if deep.is_file() else [path for path in deep.rglob("*") if path.is_file()]
                found = {path.relative_to(self.writable).as_posix(): path.read_text() for path in found}
                self.assertEqual(found, files)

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


class OwnAuthority(UpdateTest):
    def test_the_authority_that_curl_would_take_from_the_environment_is_trusted_in_place_of_the_systems(self):
        certificate = self.serve_with_own_certificate()
        for version, variables in [("1.0.1", {"CURL_CA_BUNDLE": certificate, "SSL_CERT_FILE": "/nonexistent"}),
                                   ("1.0.2", {"CURL_CA_BUNDLE": "", "SSL_CERT_FILE": certificate})]:
            with self.subTest(variables):
                self.publish(version)
                self.assert_plays(version, self.launch(**variables))
