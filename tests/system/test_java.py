"""The library inside a real Java VM that checks every JNI call. The Java side is under java/."""

import os
import zipfile

from harness import BUILD, NO_DRAWING, SANITIZER_RUNTIME, SystemTest, preloading, zipped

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

# The end of a game that runs one of its STEPS each frame, on a scene of its own.
STEPPING = r"""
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
""" + STEPPING

EVERY_REPORT_GAME = r"""
    from vantor2d import Color4B, Director, Scene, Size, Vec2, ui
    from vantor2d.vx import LayerColor
    from tolmar.sdk import PemuSDK, ZQMobileSDK as SDK

    def say(*words):
        print " ".join(map(str, words))

    def saying(name):
        return lambda *values: say(name, *values)

    def about_view(name):
        return lambda view, value: say(name, value)

    class Stage(Scene):
        def enterBackground(self):
            say("background")

        def enterForeground(self):
            say("foreground")

    class Surface(LayerColor):
        def onEnter(self):
            self.AccelerometerEnabled = True

        def onTouchesEnded(self, touches):
            for touch in touches:
                say("touch", int(touch.Location.x) + 500)

        def onKeyPressed(self, key):
            say("key", key)

        def onAcceleration(self, sample):
            say("tilt", int(sample.x))

    def __OnInterfaceResult__(code, text):
        global done
        if text == "done":
            done = True
        else:
            say("platform", code, text)

    def placed(widget, x, parent):
        widget.AnchorPoint, widget.Position, widget.ContentSize = Vec2(0, 0), Vec2(x, 40), Size(200, 100)
        parent.addChild(widget)
        return widget

    def set_up():
        global web, video
        SDK.SetLoginCallback(saying("login"))
        SDK.SetRechargeCallback(saying("payment"))
        SDK.SetSelectPicCallback(saying("picture"))
        SDK.SetBackGame(saying("back"))
        SDK.SetSwitchAccount(saying("switch"))
        SDK.SetNetWorkStatus(saying("network"))
        PemuSDK.SetLoginCallback(saying("role"))
        surface = Surface(Color4B(0, 0, 0, 255))
        surface.KeypadEnabled = True
        field = ui.TextField()
        field.PlaceHolder = "A field to type into"
        field.x, field.y = 200, 200
        surface.addChild(field)
        stage.addChild(surface)
        web = placed(ui.WebView(), 600, stage)
        web.OnShouldStartLoading(lambda view, url: True)
        web.OnDidFinishLoading(about_view("finished"))
        web.OnDidFailLoading(about_view("failed"))
        web.OnJSCallback(about_view("called"))
        video = placed(ui.VideoPlayer(), 850, stage)
        video.addEventListener(about_view("video"))

    def call_java():
        web.loadURL("http://a.test/page")
        web.loadHTMLString("<p>page</p>", "http://a.test/base")
        web.stopLoading()
        web.reload()
        web.goBack()
        web.goForward()
        web.evaluateJS("go()")
        web.setJavascriptInterfaceScheme("game")
        web.ScalesPageToFit = True
        video.setFileName("short.mp4")
        video.setURL("http://v.test/clip.mp4")
        video.seekTo(1)
        video.play()
        video.pause()
        video.resume()
        video.stop()
        video.KeepAspectRatioEnabled = True
        video.FullScreenEnabled = True
        say("asked", web.canGoBack, web.canGoForward, video.isPlaying)
        say("sdk", SDK.GameLogin("a", "b"), SDK.GameRecharge(1, 6.5, 600, 2, "o", "b", "c"),
            SDK.SelectPic(saying("picture"), "x", "y", "z"), SDK.ShareFriend("s"), SDK.GeTuiPushStatus(1),
            SDK.TalkingData(3, 4, "e"), SDK.CallPhone(), SDK.SwitchAccount(), PemuSDK.Login(None),
            SDK.GetNetWorkStatus(), SDK.GetPackInfo())

    # The game ends once the activity is done, and its steps too.
    STEPS = [set_up, call_java, None, None]
    done = False

    def run_step(seconds):
        if STEPS:
            step = STEPS.pop(0)
            if step:
                step()
        elif done:
            Director.end()

    def __GameMain__():
        global stage
        stage = Stage()
        Director.replaceScene(stage)
        Director.getScheduler().schedule(run_step, "steps", 0)
"""

REPLACED_GAME = r"""
    from vantor2d import Director, Scene, Size, Vec2, ui

    def say(*words):
        print " ".join(map(str, words))

    def set_up():
        global web, video
        web = ui.WebView()
        web.OnDidFailLoading(lambda view, url: say("failed", url, "in frame", Director.getTotalFrames()))
        video = ui.VideoPlayer()
        video.addEventListener(lambda view, event: say("video", event))
        for widget in (web, video):
            widget.ContentSize = Size(100, 100)
            stage.addChild(widget)

    # A video plays, and then one that the player never gets replaces it, and is played.
    def replacing(first, then):
        def start():
            first()
            video.play()

        def replace():
            say("playing", video.isPlaying)
            then()
            say("replaced", video.isPlaying)
            video.play()
            say("played", video.isPlaying)
        return [start, replace]

    def refuse():
        web.loadHTMLString("throw", "http://a.test/thrown")
        say("refused in frame", Director.getTotalFrames())

    STEPS = ([set_up] + replacing(lambda: video.setFileName("short.mp4"), lambda: video.setFileName("missing.mp4")) +
             replacing(lambda: video.setURL("http://v.test/long"), lambda: video.setURL("http://v.test/refused")) +
             [refuse, None, None, None, Director.end])
""" + STEPPING

TEXTS_GAME = r"""
    from vantor2d import Director, Scene, Size, ui
    from tolmar.sdk import PemuSDK, ZQMobileSDK as SDK

    def printing(name):
        def callback(*values):
            print "%s %r" % (name, values)
        return callback

    def about_view(name):
        return lambda view, url: printing(name)(url)

    def should_start(view, url):
        printing("asked")(url)
        return True

    def __OnInterfaceResult__(code, text):
        if code == -1:
            Director.end()
        else:
            printing("platform")(code, text)

    def __GameMain__():
        global web
        SDK.SetLoginCallback(printing("login"))
        SDK.SetRechargeCallback(printing("payment"))
        SDK.SetSelectPicCallback(printing("picture"))
        PemuSDK.SetLoginCallback(printing("role"))
        stage = Scene()
        web = ui.WebView()
        web.ContentSize = Size(100, 100)
        web.OnShouldStartLoading(should_start)
        web.OnDidFinishLoading(about_view("finished"))
        web.OnDidFailLoading(about_view("failed"))
        web.OnJSCallback(about_view("called"))
        stage.addChild(web)
        Director.replaceScene(stage)
        printing("pack")(SDK.GetPackInfo())
        SDK.GeTuiPushStatus(-1)
"""

# Hears the activity's numbered reports of every kind, each of which calls Java while it is delivered, as does each
# frame. The activity starts to report once the script says that it is ready.
ORDER_GAME = r"""
    from vantor2d import Color4B, Director, Scene, Size, ui
    from vantor2d.vx import LayerColor
    from tolmar.sdk import PemuSDK, ZQMobileSDK as SDK

    READY = -1

    def heard(number):
        print number
        SDK.GeTuiPushStatus(int(number))

    class Surface(LayerColor):
        def onEnter(self):
            global ready
            ready = True

        def onKeyPressed(self, key):
            heard(key)

    def __OnInterfaceResult__(code, text):
        if code == -1:
            Director.end()
        else:
            heard(code)

    def should_start(view, url):
        heard(url)
        return True

    def each_frame(seconds):
        SDK.GeTuiPushStatus(READY if ready else -2)

    def __GameMain__():
        global web, ready
        ready = False
        SDK.SetLoginCallback(lambda code, first, second: heard(code))
        SDK.SetRechargeCallback(lambda text, code: heard(code))
        SDK.SetSelectPicCallback(heard)
        SDK.SetSwitchAccount(heard)
        SDK.SetBackGame(heard)
        SDK.SetNetWorkStatus(heard)
        PemuSDK.SetLoginCallback(lambda code, first, second: heard(code))
        surface = Surface(Color4B(0, 0, 0, 255))
        surface.KeypadEnabled = True
        stage = Scene()
        stage.addChild(surface)
        web = ui.WebView()
        web.ContentSize = Size(100, 100)
        web.OnShouldStartLoading(should_start)
        web.OnDidFinishLoading(lambda view, url: url.isdigit() and heard(url))
        stage.addChild(web)
        Director.replaceScene(stage)
        Director.getScheduler().schedule(each_frame, "frames", 0)
"""

# Every method of the test activity that the library calls. QuestionFeedback is missing from it on purpose.
JAVA_METHODS = {
    *(f"web.{name}" for name in ("create", "destroy", "place", "loadURL", "loadHTMLString", "stopLoading", "reload",
                                 "goBack", "goForward", "canGoBack", "canGoForward", "evaluateJS",
                                 "setJavascriptInterfaceScheme", "setScalesPageToFit")),
    *(f"video.{name}" for name in ("create", "destroy", "place", "setFileName", "setURL", "play", "pause", "resume",
                                   "stop", "seekTo", "isPlaying", "setKeepAspectRatio", "setFullScreen")),
    "doLogin", "doRecharge", "SelectPic", "OpenNetWorkStatusListener", "SwitchAccount", "RoleLogin", "callPhone",
    "ShareFriend", "GeTuiPushStatus", "SetTalkingData", "getNetWorkStatus", "GetPackInfo", "showKeyboard",
}

# What the script prints for each report that the activity makes from inside the call with that number, in the order
# of the activity's calls.
HELD_REPORTS = ["touch {tag}", "key {tag}", "tilt {tag}", "finished {text}", "failed {text}", "called {text}",
                "login {tag} {text} {text}", "payment {text} {tag}", "picture {text}", "switch {tag}",
                "role {tag} {text} {text}", "network {tag}", "back {tag}", "platform {tag} {text}"]


class JavaTest(SystemTest):
    def run_activity(self, scenario, width=1136, height=640):
        # The VM uses segmentation faults itself, and frees little at its exit. The sanitizer looks for the C++
        # library as the process starts, and has signal handlers of its own; without it the VM checks that its own
        # handlers stay in place.
        sanitizing = ["-XX:+AllowUserSignalHandlers"] if SANITIZER_RUNTIME else []
        activity = self.start(
            os.environ["KESTAR_JAVA"], "-Xcheck:jni", *sanitizing, "-XX:TieredStopAtLevel=1",
            f"-Djava.library.path={BUILD}", "-cp", BUILD / "kestar_test_activity.jar", "com.tolmar.mobile.TestActivity",
            self.package, self.writable, width, height, scenario,
            ASAN_OPTIONS="handle_segv=0:detect_leaks=0", **preloading("libstdc++.so.6"), **NO_DRAWING).finish()
        self.assertEqual([line for line in activity.lines if "warning" in line.lower()], [])
        self.assertIn("[java] [ignored signals, 0]", activity.lines)
        self.assertEqual(activity.log.count("Py_Finalize"), 1)
        return activity

    def test_round_trips_through_the_sdks(self):
        self.make_package(SDK_GAME)
        activity = self.run_activity("early-results")
        answers = [True, False, True, False, True, True, True, True, False, True, False, True, True, False, 0]
        # What callPhone reports before it returns waits until the script is done, and goes before what came after it.
        # The second time the callbacks have been destroyed.
        self.assertEqual(activity.printed, [
            repr(answers)[:-1] + r", 'pack \xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\x00', False, False]",
            "back (4,)",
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
            # Reported from inside create and inside the first place, and so in the frame after.
            "finished WebView 'http://a.test/too-soon'", "finished WebView 'http://a.test/too-soon'",
            "video VideoPlayer 4",
            "asked http://a.test/no", "asked http://a.test/zero",
            *(line for name in ("none", "yes", "one", "raise")
              for line in (f"asked http://a.test/{name}", f"finished WebView 'http://a.test/{name}'")),
            # Refused in the frame before the activity's reports of the frame's calls.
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
        for expected in ["The video absent.mp4 does not play: there is no such file",
                         "WebViews.loadHTMLString threw an exception",
                         "WebViews.evaluateJS threw an exception\nevaluateJS does nothing"]:
            self.assertIn(expected, activity.log)

    def test_what_comes_inside_a_call_into_java_waits_for_the_call_and_keeps_its_order(self):
        self.make_package(EVERY_REPORT_GAME, {"images/short.mp4": b"a short video"})
        activity = self.run_activity("inside")
        self.assertEqual([line for line in activity.lines if "wrong answer" in line], [])
        calls, inside, frames, printed = {}, None, 0, []
        for line in activity.lines:
            if line.startswith("[java] [enter, "):
                method, number = line[15:-1].split(", ")
                inside = calls[number] = (method, frames)
            elif line.startswith("[java] [leave, "):
                inside = None
            elif line == "[java] [frame]":
                frames += 1
            elif line.startswith(("[python] >>> ", "[python-error] >>> ")):
                self.assertIsNone(inside, f"{line} inside a call")
                printed.append((frames, line.split(" >>> ", 1)[1]))
        self.assertEqual({method for method, _ in calls.values()}, JAVA_METHODS)
        delivered = set()
        for number, (method, frame) in calls.items():
            if frame == frames or method.endswith(".destroy"):  # the view has gone, or no frame follows
                continue
            expected = [report.format(text=f"{method}#{number}", tag=1000 + int(number)) for report in HELD_REPORTS]
            came = [(at, text) for at, text in printed if text in expected]
            # Each once, in order, and by the start of the next frame at the latest.
            self.assertEqual([text for _, text in came], expected, activity.log)
            self.assertLessEqual(max(at for at, _ in came), frame + 1, expected)
            delivered.add(method)
        self.assertEqual(delivered, {method for method in JAVA_METHODS if not method.endswith(".destroy")})
        self.assertEqual(activity.log.count("WebViews.shouldStartLoading came while the library was calling Java"),
                         len(calls))
        self.assertEqual(activity.log.count("Kestar.frame came while the library was calling Java"), len(calls))

    def test_every_text_from_java_reaches_the_script_whole(self):
        self.make_package(TEXTS_GAME)
        activity = self.run_activity("texts")
        text = r"'\x00x\x00\xf0\x9f\x98\x80'"
        # The view's own report as it is made is none of the activity's texts.
        self.assertEqual([line for line in activity.printed if "too-soon" not in line], [
            r"pack ('pack \xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\x00',)",
            f"login (1, {text}, {text})", f"payment ({text}, 2)", f"picture ({text},)", f"role (3, {text}, {text})",
            f"platform (4, {text})", f"asked ({text},)", f"finished ({text},)", f"failed ({text},)",
            f"called ({text},)",
        ], activity.log)
        self.assertIn("[java] [asked, true]", activity.lines)

    def test_the_script_hears_every_report_once_in_the_order_that_the_activity_made_them(self):
        self.make_package(ORDER_GAME)
        for seed in range(3):
            with self.subTest(seed=seed):
                activity = self.run_activity(f"order:{seed}")
                self.assertEqual([line for line in activity.lines if "wrong answer" in line], [])
                made = int(next(line for line in activity.lines if line.startswith("[java] [made, "))[14:-1])
                self.assertEqual(activity.printed, [str(number) for number in range(made)], activity.log[-3000:])

    def test_calls_from_another_thread_are_dropped(self):
        self.make_package(EVERY_REPORT_GAME, {"images/short.mp4": b"a short video"})
        activity = self.run_activity("threads")
        self.assertEqual([line for line in activity.lines if "wrong answer" in line], [])
        self.assertEqual([line for line in activity.printed if "thread" in line], [])
        # 200 rounds of the 28 methods, and touches is called twice in each.
        self.assertEqual(activity.log.count("on a thread that is not the library's: the call is dropped"), 200 * 29)
        self.assertIn("sdk True", activity.log)

    def test_a_video_that_the_player_does_not_get_ends_the_one_before_and_a_refused_load_fails_in_the_next_frame(self):
        self.make_package(REPLACED_GAME, {"images/short.mp4": b"a short video"})
        activity = self.run_activity("")
        self.assertEqual(activity.lines.count("[java] [video.stop, 1]"), 2)
        # The activity still tells that the videos that went have completed or stopped: none of it reaches the script.
        printed = activity.printed
        refused = int(printed[-2].rsplit(" ", 1)[1])
        self.assertEqual(printed, [
            *["video 0", "playing True", "replaced False", "video 4", "played False"] * 2,
            f"refused in frame {refused}", f"failed http://a.test/thrown in frame {refused + 1}",
        ], activity.log)
        for expected in ["The video missing.mp4 does not play: there is no such file",
                         "VideoViews.setURL threw an exception",
                         "The video http://v.test/refused does not play: the player did not take it"]:
            self.assertIn(expected, activity.log)
