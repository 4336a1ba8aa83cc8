package com.tolmar.mobile;

import com.tolmar.mobile.sdk.Platform;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.concurrent.ConcurrentLinkedQueue;
import java.util.Arrays;
import java.util.Queue;

/**
 * Drives the library off screen as an activity would: TestActivity PACKAGE WRITABLE WIDTH HEIGHT SCENARIO.
 * It runs frames until the director ends.
 */
public final class TestActivity {
    private static final PrintStream OUTPUT = new PrintStream(System.out, true, StandardCharsets.UTF_8);
    private static final Queue<Runnable> DUE = new ConcurrentLinkedQueue<>();
    private static String scenario = "";
    private static int callsIn;
    private static volatile boolean callerDone;
    static volatile boolean viewsMade;
    /** Set by the script, through GeTuiPushStatus(-1). */
    public static boolean scriptReady;
    static boolean keyboardShown;

    private static native void openSurface(int width, int height);
    private static native void closeSurface();
    private static native int ignoredSignals();

    public static void report(Object... values) {
        OUTPUT.println("[java] " + Arrays.toString(values));
    }

    /**
     * Each method that the library calls starts here. In the scenario "inside" it calls every native method of the
     * library from there, each with a text and a number for this call; in "order:SEED" it may make numbered reports.
     */
    public static void called(String method) {
        if (scenario.equals("order")) {
            Order.inside();
        }
        if (!scenario.equals("inside")) {
            return;
        }
        int call = ++callsIn;
        report("enter", method, call);
        Entries.callAll(method + "#" + call, 1000 + call, true);
        report("leave", method, call);
    }

    /** Runs the step between two frames. In "order" the activity makes no reports but the numbered ones. */
    public static void later(Runnable step) {
        if (!scenario.equals("order")) {
            DUE.add(step);
        }
    }

    public static void main(String[] arguments) throws InterruptedException {
        System.loadLibrary("kestar");
        System.loadLibrary("kestar_test_surface");
        Thread renderer = new Thread(null, () -> play(arguments), "GL", 16 << 20);
        renderer.setUncaughtExceptionHandler((thread, error) -> {
            error.printStackTrace();
            System.exit(1);
        });
        renderer.start();
        renderer.join();
    }

    private static void play(String[] arguments) {
        int width = Integer.parseInt(arguments[2]);
        int height = Integer.parseInt(arguments[3]);
        report("context", Arrays.toString(Kestar.contextAttributes()));
        openSurface(width, height);
        if (!Kestar.start(arguments[0], arguments[1], width, height, false)) {
            throw new IllegalStateException("the game did not start");
        }
        scenario = arguments[4];
        if (scenario.startsWith("order:")) {
            Order.start(Long.parseLong(scenario.substring(6)));
            scenario = "order";
        }
        switch (scenario) {
            case "early-results" -> sendEarlyResults();
            case "input" -> playInput();
            case "threads" -> callFromAnotherThread();
            default -> { }
        }
        int shownFor = 0;
        while (runFrame()) {
            for (int count = DUE.size(); count > 0; --count) {
                DUE.remove().run();
            }
            boolean done = switch (scenario) {
                case "inside" -> keyboardShown ? ++shownFor >= 5 : touchTheField();
                case "threads" -> callerDone;
                case "order" -> {
                    Order.outside();
                    yield false;
                }
                case "texts" -> {
                    if (scriptReady) {
                        sendTexts();
                    }
                    yield false;
                }
                default -> false;
            };
            if (done) {
                Platform.onResult(0, "done");
            }
        }
        report("ignored signals", ignoredSignals());
        Kestar.shutdown();
        Platform.onResult(1, "too late");
        closeSurface();
    }

    private static boolean runFrame() {
        if (scenario.equals("inside")) {
            report("frame");
        }
        return Kestar.frame(Kestar.animationInterval());
    }

    /** Until the script's text field has opened the keyboard. */
    private static boolean touchTheField() {
        for (int phase : new int[] {0, 2}) {
            Kestar.touches(phase, new int[] {0}, new float[] {200}, new float[] {440});
        }
        return false;
    }

    /** Calls every native method from a thread of its own, many times, while the game's views are there. */
    private static void callFromAnotherThread() {
        Thread caller = new Thread(() -> {
            while (!viewsMade) {
                Thread.onSpinWait();
            }
            for (int round = 0; round < 200; ++round) {
                Entries.callAll("thread", round, false);
            }
            callerDone = true;
        }, "caller");
        caller.setDaemon(true);
        caller.start();
    }

    /** Every text that goes to the script, each with a NUL in it, and then -1. */
    private static void sendTexts() {
        String text = "\u0000x\u0000\ud83d\ude00";
        com.tolmar.mobile.platform.ZqInterFace.onLoginResult(text, 1, text);
        com.tolmar.mobile.platform.ZqInterFace.onRechargeResult(text, 2);
        com.tolmar.mobile.platform.ZqInterFace.onSelectPicResult(text);
        com.tolmar.mobile.platform.ZqInterFace.onPeMuLoginResult(text, 3, text);
        Platform.onResult(4, text);
        report("asked", WebViews.shouldStartLoading(1, text));
        WebViews.didFinishLoading(1, text);
        WebViews.didFailLoading(1, text);
        WebViews.didCallScript(1, text);
        scriptReady = false;
        Platform.onResult(-1, "");
    }

    private static void sendEarlyResults() {
        com.tolmar.mobile.platform.ZqInterFace.onLoginResult("too", 1, "early");
        com.tolmar.mobile.platform.ZqInterFace.onPeMuLoginResult("too", 1, "early");
        report("before the platform result");
        Platform.onResult(1, "too early");
        report("after the platform result");
    }

    private static void playInput() {
        while (Kestar.accelerometerInterval() < 0) {
            runFrame();
        }
        Kestar.resize(568, 320);
        Kestar.touches(0, null, null, null);
        for (int phase = 0; phase < 3; ++phase) {
            Kestar.touches(phase, new int[] {9}, new float[] {100 + phase, 0}, new float[] {20});
        }
        Kestar.key('a', true);
        Kestar.accelerate(0.5, -1, 0.25, 3);
        for (int phase : new int[] {0, 2}) {
            Kestar.touches(phase, new int[] {0}, new float[] {100}, new float[] {220});
        }
        Kestar.insertText("x\ud83d\ude00y");
        Kestar.deleteBackward();
        Kestar.closeKeyboard();
        Kestar.pause();
        Kestar.resume();
        Platform.onResult(0, "done");
    }
}
