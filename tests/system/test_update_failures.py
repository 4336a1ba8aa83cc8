"""Updates from a server that is down, faulty or hostile."""

import time

from harness import zipped
from updates import UpdateTest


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

    def test_a_server_that_drips_is_given_up_like_one_that_fails(self):
        def drip(request):
            request.begin(**{"Content-Length": "1000"})
            for _ in range(1000):
                request.wfile.write(b" ")
                time.sleep(1)

        self.publish("1.0.1", {"maps/long.txt": " " * 1000})
        self.server.listen()
        for name, failure in [("long.txt", "update fail!!!"), ("version.manifest", "download remote manifest fail!!!")]:
            with self.subTest(name):
                self.server.handlers[name] = drip
                player = self.launch()
                player.wait_for(failure)
                self.assertRegex(player.log, "Cannot fetch .*: Slower than 30720 bytes in 30 s")
                self.server.handlers.clear()
                self.assert_plays("1.0.1", player)

    def test_a_redirect_to_a_refused_address_is_refused_before_it_is_connected_to(self):
        self.server.handlers["version.manifest"] = lambda request: request.begin(
            302, Location="http://192.0.2.1/version.manifest", **{"Content-Length": "0"})
        self.server.listen()
        log = self.assert_keeps_failing("download remote manifest fail!!!").log
        self.assertIn("Refused http://192.0.2.1: plain http is allowed only to this machine", log)
        self.assertNotIn("Failed to connect", log)

    def test_a_certificate_that_nobody_vouches_for_is_refused(self):
        self.serve_with_own_certificate()
        self.assertIn("certificate", self.assert_keeps_failing("download remote manifest fail!!!").log)
        self.assertEqual(self.server.requests, [])
