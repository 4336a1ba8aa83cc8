"""The SDK modules where there is no Java side, as in the player. tests/system/test_java.py has the round trips."""

import weakref

import harness
from tolmar.sdk import PemuSDK, ZQMobileSDK as SDK

SETTERS = [SDK.SetLoginCallback, SDK.SetRechargeCallback, SDK.SetSelectPicCallback, SDK.SetNetWorkStatus,
           SDK.SetBackGame, SDK.SetSwitchAccount]


def watched_callback():
    callback = lambda *values: None
    return callback, weakref.ref(callback)


class SdkWithoutJavaTest(harness.TestCase):
    def test_each_call_gives_its_failure_result(self):
        calls = [(SDK.CallPhone, "ignored"), (SDK.GameLogin, "a", "b"), (SDK.GameRecharge, 1, 6.0, 600, 1, "a", "b", "c"),
                 (SDK.ShareFriend, "a"), (SDK.SelectPic, len, "a", "b", "c"), (SDK.GeTuiPushStatus, 1),
                 (SDK.TalkingData, 1, 2, "a"), (SDK.SwitchAccount,), (SDK.QuestionFeedback,), (PemuSDK.Login, None),
                 (PemuSDK.isIOSPlatform, 1), (SDK.GameLogin, 1), (SDK.GeTuiPushStatus, 2 ** 40), (SDK.ShareFriend, "\0")]
        for call in calls:
            self.assertIs(call[0](*call[1:]), False, call)
        self.assertEqual((SDK.GetNetWorkStatus(), SDK.GetPackInfo()), (1, ""))

    def test_a_setter_takes_exactly_one_callable_and_holds_it_until_the_next(self):
        for setter in SETTERS + [PemuSDK.SetLoginCallback]:
            callback, alive = watched_callback()
            self.assertIs(setter(callback), True)
            del callback
            self.assertEqual([setter(), setter(None), setter(len, len)], [False] * 3)
            self.assertIsNotNone(alive())
            setter(len)
            self.assertIsNone(alive())

    def test_destroy_releases_every_callback(self):
        for setter in SETTERS + [lambda callback: SDK.SelectPic(callback, "", "", "")]:
            callback, alive = watched_callback()
            setter(callback)
            del callback
            self.assertIsNotNone(alive())
            self.assertIs(SDK.Destroy(), True)
            self.assertIsNone(alive())

    def test_doc_texts_are_framed(self):
        self.assertEqual(SDK.QuestionFeedback.__doc__, "\n%s\n question feedback \n%s" % ("=" * 30, "=" * 30))
