import array
import time

import harness
import video_clip
from harness import step, step_until
from peers import HttpPeer
from vantor2d import Size, Vec2, ui

RED, GREEN, BLUE, BLACK = (255, 0, 0), (0, 255, 0), (0, 0, 255), (0, 0, 0)
PLAYING, PAUSED, STOPPED, COMPLETED, ERROR = range(5)
TONE = 12345


def write_clip():
    return harness.write_file('clip.avi', video_clip.make((RED, GREEN, BLUE), TONE))


class ViewTestCase(harness.SceneTestCase):
    def serve(self):
        peer = HttpPeer('--root', harness.WRITABLE)
        self.addCleanup(peer.stop)
        return peer.url


class VideoTest(ViewTestCase):
    def setUp(self):
        ViewTestCase.setUp(self)
        self.events = []
        self.player = self.add(ui.VideoPlayer(), ContentSize=Size(200, 200), Position=Vec2(300, 300))
        self.player.addEventListener(lambda player, event: self.events.append(event))
        self.player.setFileName(write_clip())

    def wait_for(self, color):
        step_until(lambda: harness.pixel(300, 300) == color)

    def test_a_file_and_a_url_play_to_the_end(self):
        for url in (None, self.serve() + '/clip.avi'):
            if url:
                self.player.setURL(url)
            self.player.play()
            for color in (RED, GREEN, BLUE):
                self.wait_for(color)
                self.assertTrue(self.player.isPlaying)
            step_until(lambda: not self.player.isPlaying)
        self.assertEqual(self.events, [PLAYING, COMPLETED] * 2)

    def test_its_sound_reaches_the_device(self):
        self.player.play()
        self.wait_for(RED)
        deadline = time.time() + 30
        while TONE not in array.array('h', open('video-sound.raw', 'rb').read()):
            self.assertLess(time.time(), deadline)
            step(1, 0)

    def test_pause_seek_resume_and_stop(self):
        self.player.play()
        self.wait_for(RED)
        self.player.pause()
        step(60)
        self.assertPixel(300, 300, RED)
        self.player.seekTo(0.6)
        self.wait_for(BLUE)
        self.player.resume()
        self.player.stop()
        step()
        self.assertEqual((self.events, harness.pixel(300, 300)), ([PLAYING, PAUSED, PLAYING, STOPPED], BLACK))

    def test_aspect_ratio_and_full_screen(self):
        self.player.play()
        self.wait_for(RED)
        self.player.pause()
        for keep, full, expected in [(False, False, [RED, BLACK, BLACK]), (True, False, [BLACK] * 3),
                                     (True, True, [RED, RED, BLACK]), (False, True, [RED] * 3)]:
            self.player.KeepAspectRatioEnabled, self.player.FullScreenEnabled = keep, full
            step()
            self.assertEqual([harness.pixel(*point) for point in ((300, 390), (1100, 300), (10, 10))], expected)

    def test_what_cannot_be_played_gives_an_event_and_a_log_line(self):
        for name in (harness.write_file('noise.mp4', 'no video'), harness.WRITABLE + '/absent.mp4'):
            self.player.setFileName(name)
            self.player.play()
            step_until(lambda: not self.player.isPlaying)
            entry, = self.take_log()
            self.assertEqual((self.events[-1], name in entry), (ERROR, True))

    def test_a_stalled_stream_does_not_hold_up_its_removal(self):
        self.player.setURL(self.serve() + '/silent')
        self.player.play()
        step(5)
        self.player.removeFromParent()
        self.assertIsNone(self.player.isPlaying)


class WebTest(ViewTestCase):
    def setUp(self):
        ViewTestCase.setUp(self)
        self.url, self.events = self.serve(), []
        self.view = self.add(ui.WebView(), ContentSize=Size(400, 200), Position=Vec2(300, 300))
        self.view.OnShouldStartLoading(lambda view, url: self.note('vetoed', url) or 0 if 'veto' in url[-4:] else None)
        self.view.OnDidFinishLoading(lambda view, url: self.note('loaded', url))
        self.view.OnDidFailLoading(lambda view, url: self.note('failed', url))
        self.view.OnJSCallback(lambda view, url: self.note('called', url))

    def note(self, what, url):
        self.events.append((what, url.replace(self.url, '')))

    def outcome(self, operation, *arguments):
        operation(*arguments)
        step_until(lambda: self.events)
        return self.events.pop() + (self.view.canGoBack, self.view.canGoForward)

    def test_navigation_keeps_a_history(self):
        view, page = self.view, harness.write_file('a page#1.html', 'hello')
        view.setJavascriptInterfaceScheme('game')
        for operation, expected in [
                ((view.loadURL, self.url + '/bytes/1'), ('loaded', '/bytes/1', False, False)),
                ((view.loadURL, self.url + '/redirect?to=/bytes/2'), ('loaded', '/bytes/2', True, False)),
                ((view.goBack,), ('loaded', '/bytes/1', False, True)),
                ((view.loadURL, self.url + '/veto'), ('vetoed', '/veto', False, True)),
                ((view.loadURL, self.url + '/status/404'), ('failed', '/status/404', False, True)),
                ((view.loadURL, 'game://buy?item=3'), ('called', 'game://buy?item=3', False, True)),
                ((view.goForward,), ('loaded', '/bytes/2', True, False)),
                ((view.reload,), ('loaded', '/bytes/2', True, False)),
                ((view.goBack,), ('loaded', '/bytes/1', False, True)),
                ((view.loadHTMLString, '<p>', ''), ('loaded', 'about:blank', True, False)),
                ((view.loadFile, page), ('loaded', 'file://%s/a%%20page%%231.html' % harness.WRITABLE, True, False))]:
            self.assertEqual(self.outcome(*operation), expected)
        self.assertPixel(300, 220, (245, 245, 245))

    def test_a_new_load_overtakes_a_slow_one_and_a_callback_may_destroy_the_view(self):
        self.view.loadURL(self.url + '/silent')
        step(3)
        self.assertEqual(self.outcome(self.view.loadURL, self.url + '/bytes/1')[:2], ('loaded', '/bytes/1'))
        self.view.OnDidFinishLoading(lambda view, url: view.removeFromParent())
        self.view.reload()
        step_until(lambda: self.view.canGoBack is None)
