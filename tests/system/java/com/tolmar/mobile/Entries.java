package com.tolmar.mobile;

import com.tolmar.mobile.sdk.Platform;
import java.util.List;
import java.util.Objects;
import java.util.function.BiConsumer;
import java.util.function.BiFunction;

/**
 * Every native method of the library, each called with a text and a number that tell the script where the call came
 * from. What a method answers is checked against what it should answer there: inside a call of the library's into
 * Java, or on another thread than the library's.
 */
final class Entries {
    /** The first web view and the first video player. */
    private static final int VIEW = 1;
    /** Whatever it answers. */
    private static final Object ANY = new Object();
    /** Not called there. */
    private static final Object SKIPPED = new Object();

    private record Entry(String name, BiFunction<String, Integer, Object> call, Object inside, Object elsewhere) {}

    /** A method that answers nothing. */
    private static Entry report(String name, BiConsumer<String, Integer> call) {
        return new Entry(name, (text, tag) -> {
            call.accept(text, tag);
            return null;
        }, null, null);
    }

    private static final List<Entry> ALL = List.of(
        new Entry("Kestar.contextAttributes", (text, tag) -> Kestar.contextAttributes() != null, true, false),
        new Entry("Kestar.start", (text, tag) -> Kestar.start(text, text, 1136, 640, false), false, false),
        new Entry("Kestar.frame", (text, tag) -> Kestar.frame(0), true, false),
        new Entry("Kestar.animationInterval", (text, tag) -> Kestar.animationInterval() > 0, true, false),
        new Entry("Kestar.accelerometerInterval", (text, tag) -> Kestar.accelerometerInterval(), ANY, -1.0),
        report("Kestar.resize", (text, tag) -> Kestar.resize(1136, 640)),
        // Along the top edge, where the script's layer adds 500 to the x that it is touched at.
        report("Kestar.touches", (text, tag) -> {
            for (int phase : new int[] {0, 2}) {
                Kestar.touches(phase, new int[] {tag}, new float[] {tag - 500}, new float[] {10});
            }
        }),
        report("Kestar.key", (text, tag) -> Kestar.key(tag, true)),
        report("Kestar.insertText", (text, tag) -> Kestar.insertText(text)),
        report("Kestar.deleteBackward", (text, tag) -> Kestar.deleteBackward()),
        report("Kestar.closeKeyboard", (text, tag) -> Kestar.closeKeyboard()),
        report("Kestar.accelerate", (text, tag) -> Kestar.accelerate(tag, 0, 0, 1)),
        report("Kestar.pause", (text, tag) -> Kestar.pause()),
        report("Kestar.resume", (text, tag) -> Kestar.resume()),
        new Entry("WebViews.shouldStartLoading", (text, tag) -> WebViews.shouldStartLoading(VIEW, text), false, false),
        report("WebViews.didFinishLoading", (text, tag) -> WebViews.didFinishLoading(VIEW, text)),
        report("WebViews.didFailLoading", (text, tag) -> WebViews.didFailLoading(VIEW, text)),
        report("WebViews.didCallScript", (text, tag) -> WebViews.didCallScript(VIEW, text)),
        report("VideoViews.didChange", (text, tag) -> VideoViews.didChange(VIEW, 1)),
        report("platform.ZqInterFace.onLoginResult",
               (text, tag) -> com.tolmar.mobile.platform.ZqInterFace.onLoginResult(text, tag, text)),
        report("platform.ZqInterFace.onRechargeResult",
               (text, tag) -> com.tolmar.mobile.platform.ZqInterFace.onRechargeResult(text, tag)),
        report("platform.ZqInterFace.onSelectPicResult",
               (text, tag) -> com.tolmar.mobile.platform.ZqInterFace.onSelectPicResult(text)),
        report("platform.ZqInterFace.onSwitchAccount",
               (text, tag) -> com.tolmar.mobile.platform.ZqInterFace.onSwitchAccount(tag)),
        report("platform.ZqInterFace.onPeMuLoginResult",
               (text, tag) -> com.tolmar.mobile.platform.ZqInterFace.onPeMuLoginResult(text, tag, text)),
        report("ZqInterFace.onUpdateNetWorkStatus", (text, tag) -> ZqInterFace.onUpdateNetWorkStatus(tag)),
        report("kestra.ZqInterFace.onBackGame", (text, tag) -> com.tolmar.mobile.kestra.ZqInterFace.onBackGame(tag)),
        report("sdk.Platform.onResult", (text, tag) -> Platform.onResult(tag, text)),
        // Inside a call it would end the game, as it does from inside a frame.
        new Entry("Kestar.shutdown", (text, tag) -> {
            Kestar.shutdown();
            return null;
        }, SKIPPED, null));

    private Entries() {}

    /** Calls each method, from inside a call of the library's or from another thread. */
    static void callAll(String text, int tag, boolean inside) {
        for (Entry entry : ALL) {
            Object expected = inside ? entry.inside : entry.elsewhere;
            if (expected == SKIPPED) {
                continue;
            }
            Object answer = entry.call.apply(text, tag);
            if (expected != ANY && !Objects.equals(answer, expected)) {
                TestActivity.report("wrong answer", entry.name, answer);
            }
        }
    }
}
