package com.tolmar.mobile.kestra;

public final class ZqInterFace {
    public static native void onBackGame(int code);
}
