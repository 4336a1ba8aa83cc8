package com.tolmar.mobile;

/** The engine's entry points. All are called on the thread whose GL context the game draws in. */
public final class Kestar {
    public static native int[] contextAttributes();
    public static native boolean start(String packageDir, String writableDir, int width, int height, boolean sound);
    public static native boolean frame(float seconds);
    public static native float animationInterval();
    public static native void resize(int width, int height);
    public static native void touches(int phase, int[] ids, float[] xs, float[] ys);
    public static native void key(int code, boolean pressed);
    public static native void insertText(String text);
    public static native void deleteBackward();
    public static native void closeKeyboard();
    public static native void accelerate(double x, double y, double z, double timestamp);
    public static native double accelerometerInterval();
    public static native void pause();
    public static native void resume();
    public static native void shutdown();

    public static void showKeyboard(boolean shown, int mode, int flag, int returnType) {
        TestActivity.called("showKeyboard");
        TestActivity.report("showKeyboard", shown);
        TestActivity.keyboardShown |= shown;
    }
}
