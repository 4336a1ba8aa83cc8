// The web view and the video player.

#include "bindings/ui/Listener.h"
#include "bindings/ui/WidgetWrapper.h"
#include "engine/views/VideoPlayer.h"
#include "engine/views/WebView.h"
#include "host/binding/Bind.h"

namespace vantor2dpython {

using ui::VideoPlayer;
using ui::WebView;

using __WebViewWrapper = WidgetWrapper<WebView, CPyUIWebView>;

struct CPyUIWebView : WrappedRecord<__WebViewWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type WebView *";

    static constexpr auto getter_canGoBack = &WebView::canGoBack;
    static constexpr auto getter_canGoForward = &WebView::canGoForward;
    static constexpr auto setter_ScalesPageToFit = &WebView::setScalesPageToFit;

    static constexpr auto loadURL_Callable = &WebView::loadURL;
    static constexpr auto loadFile_Callable = &WebView::loadFile;
    static constexpr auto loadHTMLString_Callable = &WebView::loadHTMLString;
    static constexpr auto loadData_Callable = &doNothing;
    static constexpr auto setJavascriptInterfaceScheme_Callable = &WebView::setJavascriptInterfaceScheme;
    static constexpr auto evaluateJS_Callable = &WebView::evaluateJS;
    static constexpr auto stopLoading_Callable = &WebView::stopLoading;
    static constexpr auto reload_Callable = &WebView::reload;
    static constexpr auto goBack_Callable = &WebView::goBack;
    static constexpr auto goForward_Callable = &WebView::goForward;

    // Only an answer that reads as the integer 0 stops the load.
    static void OnShouldStartLoading_Callable(This<WebView> view, const PyRef& callable) {
        view->setOnShouldStartLoading([ask = makeListener(view.record, callable)](const std::string& url) {
            const PyRef answer = ask(nullptr, url);
            const bool stops = answer && PyInt_AsLong(answer.get()) == 0;
            DiscardPythonError();
            return !stops;
        });
    }

    template <auto kSetter>
    static void listen(This<WebView> view, const PyRef& callable) {
        (view.object.*kSetter)(makeListener(view.record, callable));
    }
    static constexpr auto OnDidFinishLoading_Callable = &listen<&WebView::setOnDidFinishLoading>;
    static constexpr auto OnDidFailLoading_Callable = &listen<&WebView::setOnDidFailLoading>;
    static constexpr auto OnJSCallback_Callable = &listen<&WebView::setOnJSCallback>;
};

KESTAR_BIND(CPyUIWebView) {
    KESTAR_PROPERTIES(canGoBack, canGoForward, ScalesPageToFit);
    KESTAR_METHODS(loadURL, loadFile, loadHTMLString, loadData, setJavascriptInterfaceScheme, evaluateJS, stopLoading,
                   reload, goBack, goForward, OnJSCallback);
    KESTAR_METHOD(OnShouldStartLoading,
                  .error = "Failed to cast internal object to type UIWebView OnShouldStartLoading");
    KESTAR_METHOD(OnDidFinishLoading, .error = "Failed to cast internal object to type UIWebView OnDidFinishLoading");
    KESTAR_METHOD(OnDidFailLoading, .error = "Failed to cast internal object to type UIWebView OnDidFailLoading");
}

// It forwards no lifecycle event.
using UIVideoPlayer = Wrapper<VideoPlayer, CPyUIVideoPlayer>;

struct CPyUIVideoPlayer : WrappedRecord<UIVideoPlayer, Construction::Deferred> {
    static constexpr auto kCastError = "Failed to cast internal object to type UIVideoPlayer *";
    static constexpr auto kPlaybackError = "Failed to cast internal object to type UIVideoPlayer*";

    static constexpr auto getter_KeepAspectRatioEnabled = &VideoPlayer::isKeepAspectRatioEnabled;
    static constexpr auto setter_KeepAspectRatioEnabled = &VideoPlayer::setKeepAspectRatioEnabled;
    static constexpr auto getter_FullScreenEnabled = &VideoPlayer::isFullScreenEnabled;
    static constexpr auto setter_FullScreenEnabled = &VideoPlayer::setFullScreenEnabled;
    static constexpr auto getter_isPlaying = &VideoPlayer::isPlaying;
    static constexpr auto setter_Visible = &VideoPlayer::setVisible;

    static constexpr auto setFileName_Callable = &VideoPlayer::setFileName;
    static constexpr auto setURL_Callable = &VideoPlayer::setURL;
    static constexpr auto play_Callable = &VideoPlayer::play;
    static constexpr auto pause_Callable = &VideoPlayer::pausePlayback;
    static constexpr auto resume_Callable = &VideoPlayer::resumePlayback;
    static constexpr auto stop_Callable = &VideoPlayer::stop;
    static constexpr auto seekTo_Callable = &VideoPlayer::seekTo;

    static void addEventListener_Callable(This<VideoPlayer> player, const PyRef& callable) {
        player->addEventListener(makeListener(player.record, callable));
    }
};

KESTAR_BIND(CPyUIVideoPlayer) {
    KESTAR_PROPERTIES(KeepAspectRatioEnabled, FullScreenEnabled, isPlaying, Visible);
    KESTAR_METHODS(setFileName);
    KESTAR_METHOD(setURL, .error = Self::kPlaybackError);
    KESTAR_METHOD(play, .error = Self::kPlaybackError);
    KESTAR_METHOD(pause, .error = Self::kPlaybackError);
    KESTAR_METHOD(resume, .error = Self::kPlaybackError);
    KESTAR_METHOD(stop, .error = Self::kPlaybackError);
    KESTAR_METHOD(seekTo, .error = Self::kPlaybackError);
    KESTAR_METHOD(addEventListener, .error = "Failed to cast internal object to type UIVideoPlayer addEventListener");
}

}  // namespace vantor2dpython
