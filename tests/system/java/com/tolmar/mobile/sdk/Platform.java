package com.tolmar.mobile.sdk;

public final class Platform {
    public static native void onResult(int code, String text);
}
