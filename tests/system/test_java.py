"""The library inside a real Java VM that checks every JNI call. The Java side is under java/."""

import os
import zipfile

from harness import BUILD, NO_DRAWING, SystemTest, preloading, zipped

SDK_GAME = r"""
    from vantor2d import Director
    from tolmar.sdk import PemuSDK, ZQMobileSDK as SDK

    SMILE = "\xf0\x9f\x98\x80"

    def printing(name):
        def callback(*values):
            print "%s %r" % (name, values)
        return callback

    def on_login(*values):
        printing("login")(*values)
        raise KeyError("in the login callback")

    def __OnInterfaceResult__(code, text):
        printing("platform")(code, text)
        if text == "last":
            SDK.Destroy()
            SDK.CallPhone()
            Director.end()
        else:
            raise KeyError("left pending")

    def __GameMain__():
        SDK.SetLoginCallback(printing("replaced"))
        SDK.SetLoginCallback(on_login)
        SDK.SetLoginCallback(None)
        SDK.SetRechargeCallback(printing("payment"))
        SDK.SetNetWorkStatus(printing("network"))
        SDK.SetBackGame(printing("back"))
        SDK.SetSwitchAccount(printing("switch"))
        PemuSDK.SetLoginCallback(printing("role"))
        print [
            SDK.GameLogin("a" + SMILE, "secret"), SDK.GameLogin("thrower", "secret"), SDK.GameLogin("\xff", ""),
            SDK.ShareFriend("first"), SDK.GameRecharge(1, 6.5, 600, 2, "order", "b", "c"),
            SDK.SelectPic(printing("picture"), "x", "y", "z"), SDK.SwitchAccount(), PemuSDK.Login(None), PemuSDK.Login(),
            SDK.CallPhone(), SDK.GeTuiPushStatus(0), SDK.GeTuiPushStatus(9), SDK.TalkingData(3, 4, "event"),
            SDK.QuestionFeedback(), SDK.GetNetWorkStatus(), SDK.GetPackInfo(),
            SDK.ShareFriend("second"), SDK.ShareFriend("last")]
"""

INPUT_GAME = """
    from vantor2d import Color4B, Director, Scene, ui
    from vantor2d.vx import LayerColor

    class Stage(Scene):
        def enterBackground(self):
            print "background"

        def enterForeground(self):
            print "foreground"

    class Surface(LayerColor):
        def onEnter(self):
            self.AccelerometerEnabled = True

        def onTouchesEnded(self, touches):
            print "touch %r" % [(touch.StartLocation.x, touch.Location.x, touch.Location.y) for touch in touches]

        def onKeyPressed(self, key):
            print "key %d" % key

        def onAcceleration(self, sample):
            print "tilt %r" % [sample.x, sample.y, sample.z, sample.timestamp]

    def __OnInterfaceResult__(code, text):
        print "typed %r" % field.Text
        Director.end()

    def __GameMain__():
        global field
        field = ui.TextField()
        field.PlaceHolder = "A field to type into"
        field.x, field.y = 200, 200
        surface = Surface(Color4B(0, 0, 0, 255))
        surface.KeypadEnabled = True
        surface.addChild(field)
        stage = Stage()
        stage.addChild(surface)
        Director.replaceScene(stage)
"""

VIEWS_GAME = r"""
    from vantor2d import Director, Node, Scene, Size, Vec2, ui, vx

    ANSWERS = {"no": False, "zero": 0, "none": None, "yes": True, "one": 1, "raise": KeyError}

    def printing(name):
        def callback(widget, value):
            print "%s %s %r" % (name, type(widget).__name__, value)
        return callback

    def should_start(view, url):
        answer = ANSWERS.get(url.rsplit("/", 1)[-1], True)
        print "asked %s" % url
        if answer is KeyError:
            raise KeyError("in the load filter")
        return answer

    def placed(widget, position, size, parent):
        widget.AnchorPoint, widget.Position, widget.ContentSize = Vec2(0, 0), position, size
        parent.addChild(widget)
        return widget

    def set_up():
        global holder, other, web, video
        holder, other = Node(), Node()
        other.Position = Vec2(50, 50)
        for node in (holder, other):
            stage.addChild(node)
        web = placed(ui.WebView(), Vec2(100, 200), Size(400, 200), holder)
        web.OnShouldStartLoading(should_start)
        web.OnDidFinishLoading(printing("finished"))
        web.OnDidFailLoading(printing("failed"))
        web.OnJSCallback(printing("called"))
        video = placed(ui.VideoPlayer(), Vec2(600, 400), Size(200, 100), stage)
        video.addEventListener(printing("video"))

    def load_and_ask():
        for answer in ("no", "zero", "none", "yes", "one", "raise"):
            web.loadURL("http://a.test/" + answer)
        video.setFileName("absent.mp4")
        video.play()

    def script_and_failures():
        web.setJavascriptInterfaceScheme("game")
        web.loadURL("game://buy?item=3")
        web.loadURL("http://a.test/missing")
        web.loadHTMLString("<p>\xf0\x9f\x98\x80</p>", "http://a.test/base")
        web.loadHTMLString("throw", "http://a.test/thrown")
        web.evaluateJS("go()")
        web.evaluateJS("throw")
        web.ScalesPageToFit = True
        web.ScalesPageToFit = 1
        video.setURL("http://v.test/clip.mp4")
        video.seekTo(2.5)
        video.KeepAspectRatioEnabled = True
        video.FullScreenEnabled = 1
        video.play()

    def back():
        print "history %r" % [web.canGoBack, web.canGoForward, video.isPlaying]
        web.goBack()
        video.pause()

    def forward():
        print "history %r" % [web.canGoBack, web.canGoForward, video.isPlaying]
        web.goForward()
        web.reload()
        web.stopLoading()
        video.resume()
        video.stop()

    def short_and_broken():
        video.setFileName("short.mp4")
        video.play()

    def broken():
        video.setURL("http://v.test/broken")
        video.play()

    def snapshot():
        picture = vx.RenderTexture(284, 160)
        picture.begin()
        stage.visit()
        picture.end()

    def change_parent():
        web.retain()
        web.removeFromParent()
        other.addChild(web)
        web.release()

    STEPS = [set_up, load_and_ask, None, script_and_failures, None, back, None, forward, None, short_and_broken, None,
             None, broken, None, lambda: setattr(web, "Position", Vec2(300, 100)),
             lambda: setattr(web, "ContentSize", Size(200, 100)), lambda: setattr(holder, "Scale", 2),
             lambda: setattr(holder, "Visible", False), lambda: setattr(holder, "Visible", True),
             lambda: setattr(video, "Visible", False), lambda: setattr(video, "Visible", True), snapshot, change_parent,
             lambda: Director.replaceScene(Scene()), None, None, Director.end]

    def run_step(seconds):
        step = STEPS.pop(0)
        if step:
            step()

    def __GameMain__():
        global stage
        stage = Scene()
        Director.replaceScene(stage)
        Director.getScheduler().schedule(run_step, "steps", 0)
"""


class JavaTest(SystemTest):
    def run_activity(self, scenario, width=1136, height=640):
        # The VM uses segmentation faults itself, and frees little at its exit. The sanitizer looks for the C++
        # library as the process starts.
        activity = self.start(
            os.environ["KESTAR_JAVA"], "-Xcheck:jni", "-XX:+AllowUserSignalHandlers", "-XX:TieredStopAtLevel=1",
            f"-Djava.library.path={BUILD}", "-cp", BUILD / "kestar_test_activity.jar", "com.tolmar.mobile.TestActivity",
            self.package, self.writable, width, height, scenario,
            ASAN_OPTIONS="handle_segv=0:detect_leaks=0", **preloading("libstdc++.so.6"), **NO_DRAWING).finish()
        self.assertNotIn("WARNING", activity.log)
        self.assertEqual(activity.log.count("Py_Finalize"), 1)
        return activity

    def test_round_trips_through_the_sdks(self):
        self.make_package(SDK_GAME)
        activity = self.run_activity("early-results")
        answers = [True, False, True, False, True, True, True, True, False, True, False, True, True, False, 0]
        self.assertEqual(activity.printed, [
            "back (4,)",
            repr(answers)[:-1] + r", 'pack \xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80', False, False]",
            "network (3,)",
            r"login (200, 'a\xf0\x9f\x98\x80', '')",
            r"login (200, '\xef\xbf\xbd', '')",
            "platform (7, 'first')",
            "payment ('order', 1)",
            "picture ('xyz',)",
            "switch (5,)",
            "role (6, 'role', 'token')",
            "platform (7, 'second')",
            "platform (7, 'last')",
        ], activity.log)
        for expected in ["[context, [8, 8, 8, 8, 24, 8, 0]]", "[doLogin, a\U0001f600, 3]",
                         "[doRecharge, 1, 6.5, 600, 2, order, b, c]", "[SetTalkingData, 3, 4, event]"]:
            self.assertIn(f"[java] {expected}", activity.lines)
        self.assertEqual(activity.log.count("'in the login callback'"), 2)
        self.assertEqual(activity.log.count("'left pending'"), 2)
        self.assertNotIn("secret", activity.log)
        self.assertRegex(activity.log, r"before the platform result.\n=+Initialize=+\n(.*\n)+.*after the platform result")

    def test_an_interpreter_that_started_early_reads_the_updated_library(self):
        newer = self.folder / "newer"
        self.make_package("", address=newer.as_uri())
        with zipfile.ZipFile(BUILD / "package/bin/system.ppk") as archive:
            library = {"added.py": "", **{name: archive.read(name) for name in archive.namelist()}}
        script = "import added, colorsys, vantor2d; __GameMain__ = vantor2d.Director.end; print 'imported'"
        self.make_package(script, {"bin/system.ppk": zipped(library)}, "1.0.1", folder=newer)
        (newer / "1.0.1").symlink_to(newer)
        self.assertEqual(self.run_activity("early-results").printed, ["imported"])

    def test_input_and_lifecycle_reach_the_script(self):
        self.make_package(INPUT_GAME)
        activity = self.run_activity("input")
        self.assertEqual(activity.printed, ["touch [(200.0, 204.0, 600.0)]", "key 97", "tilt [0.5, -1.0, 0.25, 3.0]",
                                            "background", "foreground", r"typed 'x\xf0\x9f\x98\x80'"], activity.log)
        self.assertRegex(activity.log, r"(?s)showKeyboard, true.*showKeyboard, false")

    def test_native_views_follow_their_widgets_and_answer_the_scripts(self):
        self.make_package(VIEWS_GAME, {"images/short.mp4": b"a short video"})
        # The game's 1136 by 640 points show at half size, 16 pixels in from the left.
        activity = self.run_activity("views", 600, 320)
        calls = [line[8:-1] for line in activity.lines if line.startswith(("[java] [web.", "[java] [video."))]
        placements = [call for call in calls if call.split(",")[0].endswith(("place", "create", "destroy", "late"))]
        self.assertEqual(placements, [
            "web.create, 1", "video.create, 1",
            "web.place, 1, 66, 120, 200, 100, true", "video.place, 1, 316, 70, 100, 50, true",
            "web.place, 1, 166, 170, 200, 100, true",  # moved
            "web.place, 1, 166, 220, 100, 50, true",  # resized
            "web.place, 1, 316, 120, 200, 100, true",  # its parent scaled
            "web.place, 1, 316, 120, 200, 100, false", "web.place, 1, 316, 120, 200, 100, true",  # the parent hidden
            "video.place, 1, 316, 70, 100, 50, false", "video.place, 1, 316, 70, 100, 50, true",  # itself hidden
            "web.place, 1, 316, 120, 200, 100, false", "web.place, 1, 191, 195, 100, 50, true",  # another parent
            "web.place, 1, 191, 195, 100, 50, false", "video.place, 1, 316, 70, 100, 50, false",  # the scene left
            "web.destroy, 1", "video.destroy, 1",
            "web.late, 1, false",
        ], activity.log)
        self.assertEqual([call for call in calls if call not in placements], [
            *(f"web.loadURL, 1, http://a.test/{name}" for name in ("no", "zero", "none", "yes", "one", "raise")),
            "web.setJavascriptInterfaceScheme, 1, game", "web.loadURL, 1, game://buy?item=3",
            "web.loadURL, 1, http://a.test/missing", "web.loadHTMLString, 1, <p>\U0001f600</p>, http://a.test/base",
            "web.evaluateJS, 1, go()", "web.setScalesPageToFit, 1, true", "web.setScalesPageToFit, 1, false",
            "video.setURL, 1, http://v.test/clip.mp4", "video.seekTo, 1, 2.5", "video.setKeepAspectRatio, 1, true",
            "video.setFullScreen, 1, false", "video.play, 1",
            "web.goBack, 1", "video.pause, 1",
            "web.goForward, 1", "web.reload, 1", "web.stopLoading, 1", "video.resume, 1", "video.stop, 1",
            "video.setFileName, 1, short.mp4", "video.play, 1",
            "video.setURL, 1, http://v.test/broken", "video.play, 1",
        ], activity.log)
        self.assertEqual(activity.printed, [
            "video VideoPlayer 4",
            "asked http://a.test/no", "asked http://a.test/zero",
            *(line for name in ("none", "yes", "one", "raise")
              for line in (f"asked http://a.test/{name}", f"finished WebView 'http://a.test/{name}'")),
            "failed WebView 'http://a.test/thrown'",
            "called WebView 'game://buy?item=3'",
            "asked http://a.test/missing", "failed WebView 'http://a.test/missing'",
            "asked http://a.test/base", "finished WebView 'http://a.test/base'",
            "video VideoPlayer 0",
            "history [True, False, True]",
            "asked http://a.test/raise", "finished WebView 'http://a.test/raise'",
            "video VideoPlayer 1",
            "history [True, True, False]",
            "asked http://a.test/base", "finished WebView 'http://a.test/base'",
            "asked http://a.test/raise", "finished WebView 'http://a.test/raise'",
            "video VideoPlayer 0", "video VideoPlayer 2",
            "video VideoPlayer 0", "video VideoPlayer 3",
            "video VideoPlayer 4",
        ], activity.log)
        self.assertEqual(activity.log.count("'in the load filter'"), 3)
        # From inside create and inside the first place.
        self.assertEqual(activity.log.count("A view reported while the library was calling it: the report is dropped"),
                         2)
        for expected in ["The video absent.mp4 does not play: there is no such file",
                         "WebViews.loadHTMLString threw an exception",
                         "WebViews.evaluateJS threw an exception\nevaluateJS does nothing"]:
            self.assertIn(expected, activity.log)
