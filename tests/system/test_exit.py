"""Leaving while workers are busy. The server never finishes, so an exit that waited for it would not come."""

import sys
import threading
from pathlib import Path

from harness import PATIENCE, SystemTest
from update_server import UpdateServer
from updates import UpdateTest

sys.path.append(str(Path(__file__).resolve().parents[1] / "support"))

import video_clip

GAME = """
    import sys
    from vantor2d import Director, DownLoader, FileUtils, HttpClient, HttpRequest, Scene, Size, TextureCache, ui
    from VantorSonara import AudioEngine

    STALLED = "%sstalled"

    class Busy(Scene):
        def onEnter(self):
            self.waiting_for = {"download", "video"}
            AudioEngine.playBackground("audio/new_music/Battle_music.mp3")

            self.downloader = DownLoader()
            self.downloader.setProgressCallBack(lambda *_: self.waiting_for.discard("download"))
            self.downloader.createDownloadFileTask(STALLED, FileUtils.getWritablePath() + "download.bin", "id")
            request = HttpRequest()
            request.Url, request.RequestType, request.ResponseCallback = STALLED, 0, self.too_late
            self.client = HttpClient()
            self.client.TimeoutForRead = 9999
            self.client.send(request)

            clip, stream = ui.VideoPlayer(), ui.VideoPlayer()
            clip.setFileName("clip.avi")
            clip.addEventListener(lambda *_: self.waiting_for.discard("video"))
            stream.setURL(STALLED)
            for player in clip, stream:
                player.ContentSize = Size(64, 64)
                self.addChild(player)
                player.play()
            self.scheduleUpdate(0)

        def update(self, seconds):
            if not self.waiting_for:
                self.unscheduleUpdate()
                for number in range(40):
                    TextureCache.addImageAsync("images/" + "./" * number + "dusk.png", lambda texture: None)
                AudioEngine.preload("audio/new_music/Field_mainmusic.mp3", lambda loaded: None)
                print "busy"
                %s

        def too_late(self, response):
            print "answered"

    def __GameMain__():
        Director.replaceScene(Busy())
"""


def stall(test, server, name):
    """The file's first bytes come, and the rest never. Gives an event that is set once they are sent."""
    begun, over = threading.Event(), threading.Event()
    test.addCleanup(over.set)
    server.handlers[name] = lambda request: (request.begin(), request.wfile.write(b"PK"), begun.set(), over.wait())
    return begun


class ExitTest(SystemTest):
    def test_in_mid_download_song_video_and_loading(self):
        server = UpdateServer(self.folder)
        self.addCleanup(server.close)
        stall(self, server, "stalled")
        server.listen()
        clip = video_clip.make([(255, 0, 0)] * 120, 999)
        for way, statement in {"end": "Director.end()", "exit": "sys.exit()", "signal": "pass"}.items():
            with self.subTest(way):
                self.writable = self.folder / way
                self.make_package(GAME % (server.address, statement), {"clip.avi": clip})
                player = self.play("--headless")
                player.wait_for(">>> busy")
                player.stop() if way == "signal" else player.finish()
                self.assertEqual(player.printed, ["busy"])
                self.assertNotRegex(player.log, "python-error|Sanitizer|runtime error")
                self.assertEqual(list(self.writable.glob("download.bin*")), [])


class ExitDuringUpdateTest(UpdateTest):
    def test_in_mid_update(self):
        self.publish("1.0.1")
        begun = stall(self, self.server, "notes.txt")
        self.server.listen()
        player = self.launch()
        self.assertTrue(begun.wait(PATIENCE), player.log)
        self.assertNotRegex(player.stop().log, "Sanitizer|runtime error")
        self.server.handlers.clear()
        self.assert_plays("1.0.1")
