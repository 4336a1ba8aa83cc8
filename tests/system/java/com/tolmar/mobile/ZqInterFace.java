package com.tolmar.mobile;

public final class ZqInterFace {
    public static native void onUpdateNetWorkStatus(int status);
}
