package com.tolmar.mobile;

import com.tolmar.mobile.platform.ZqInterFace;
import com.tolmar.mobile.sdk.Platform;
import java.util.Random;

/**
 * Reports numbered in the order that the activity makes them, as a seed decides: from outside between frames, and
 * from inside the library's calls into Java, among them those that the script's callbacks make while they are being
 * delivered. The script prints each number that it hears, and must hear every one once, in order.
 */
public final class Order {
    /** Then the activity ends the game with a report of its own, -1, which comes after all of them. */
    static final int REPORTS = 1500;
    private static final int VIEW = 1;

    private static Random random;
    private static int made;
    private static boolean ended;

    private Order() {}

    static void start(long seed) {
        random = new Random(seed);
    }

    /** In one of the library's calls into Java: mostly nothing, else a few reports, which wait for the call. */
    static void inside() {
        if (random.nextInt(5) < 2) {
            makeSome(1 + random.nextInt(3), false);
        }
    }

    /** Between two frames. */
    static void outside() {
        makeSome(random.nextInt(5), true);
        if (made >= REPORTS && !ended) {
            ended = true;
            TestActivity.report("made", made);
            Platform.onResult(-1, "end");
        }
    }

    private static void makeSome(int count, boolean fromOutside) {
        for (; TestActivity.scriptReady && count > 0 && made < REPORTS; --count) {
            int number = made++;
            String text = String.valueOf(number);
            // A question cannot be asked from inside a call: the script would not hear it.
            switch (random.nextInt(fromOutside ? 11 : 10)) {
                case 0 -> Platform.onResult(number, text);
                case 1 -> ZqInterFace.onLoginResult(text, number, "");
                case 2 -> ZqInterFace.onRechargeResult(text, number);
                case 3 -> ZqInterFace.onSelectPicResult(text);
                case 4 -> ZqInterFace.onSwitchAccount(number);
                case 5 -> ZqInterFace.onPeMuLoginResult(text, number, "");
                case 6 -> com.tolmar.mobile.ZqInterFace.onUpdateNetWorkStatus(number);
                case 7 -> com.tolmar.mobile.kestra.ZqInterFace.onBackGame(number);
                case 8 -> Kestar.key(number, true);
                case 9 -> WebViews.didFinishLoading(VIEW, text);
                default -> {
                    if (!WebViews.shouldStartLoading(VIEW, text)) {
                        TestActivity.report("wrong answer", "WebViews.shouldStartLoading", number);
                    }
                }
            }
        }
    }
}
