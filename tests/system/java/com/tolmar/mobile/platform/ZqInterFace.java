package com.tolmar.mobile.platform;

import static com.tolmar.mobile.TestActivity.called;
import static com.tolmar.mobile.TestActivity.later;
import static com.tolmar.mobile.TestActivity.report;

import com.tolmar.mobile.TestActivity;

/** Stands in for the SDKs: reports each call and answers in a later frame. "QuestionFeedback" is missing on purpose. */
public final class ZqInterFace {
    public static native void onLoginResult(String first, int code, String second);
    public static native void onRechargeResult(String text, int code);
    public static native void onSelectPicResult(String text);
    public static native void onSwitchAccount(int code);
    public static native void onPeMuLoginResult(String first, int code, String second);

    public static int doLogin(String name, String password) {
        called("doLogin");
        if (name.equals("thrower")) {
            throw new IllegalStateException("wrong password " + password);
        }
        report("doLogin", name, name.length());
        later(() -> onLoginResult(name, 200, null));
        return 1;
    }

    public static int doRecharge(int a, float price, int b, int c, String d, String e, String f) {
        called("doRecharge");
        report("doRecharge", a, price, b, c, d, e, f);
        later(() -> onRechargeResult(d, a));
        return 2;
    }

    public static int SelectPic(String a, String b, String c) {
        called("SelectPic");
        later(() -> onSelectPicResult(a + b + c));
        return 1;
    }

    public static int OpenNetWorkStatusListener() {
        called("OpenNetWorkStatusListener");
        later(() -> com.tolmar.mobile.ZqInterFace.onUpdateNetWorkStatus(3));
        return 0;
    }

    public static int SwitchAccount() {
        called("SwitchAccount");
        later(() -> onSwitchAccount(5));
        return 1;
    }

    public static int RoleLogin() {
        called("RoleLogin");
        later(() -> onPeMuLoginResult("role", 6, "token"));
        return -1;
    }

    /** Answers before it returns, while the script that called it is still running. */
    public static int callPhone() {
        called("callPhone");
        com.tolmar.mobile.kestra.ZqInterFace.onBackGame(4);
        return 1;
    }

    public static int ShareFriend(String text) {
        called("ShareFriend");
        later(() -> com.tolmar.mobile.sdk.Platform.onResult(7, text));
        return 0;
    }

    /** The status -1 tells that the script is ready for what the scenario sends it. */
    public static int GeTuiPushStatus(int status) {
        if (status == -1) {
            TestActivity.scriptReady = true;
        }
        called("GeTuiPushStatus");
        return status;
    }

    public static int SetTalkingData(int a, int b, String text) {
        called("SetTalkingData");
        report("SetTalkingData", a, b, text);
        return 1;
    }

    public static int getNetWorkStatus() {
        called("getNetWorkStatus");
        return 0;
    }

    public static String GetPackInfo() {
        called("GetPackInfo");
        return "pack \u00e9\u4e2d\ud83d\ude00\u0000";
    }
}
