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


class JavaTest(SystemTest):
    def run_activity(self, scenario):
        # The VM uses segmentation faults itself, and frees little at its exit. The sanitizer looks for the C++
        # library as the process starts.
        activity = self.start(
            os.environ["KESTAR_JAVA"], "-Xcheck:jni", "-XX:+AllowUserSignalHandlers", "-XX:TieredStopAtLevel=1",
            f"-Djava.library.path={BUILD}", "-cp", BUILD / "kestar_test_activity.jar", "com.tolmar.mobile.TestActivity",
            self.package, self.writable, 1136, 640, scenario,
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
