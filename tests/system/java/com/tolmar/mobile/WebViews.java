package com.tolmar.mobile;

import static com.tolmar.mobile.TestActivity.called;
import static com.tolmar.mobile.TestActivity.later;
import static com.tolmar.mobile.TestActivity.report;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Stands in for the activity's web views: reports what it is asked and answers between two frames, as a view would.
 * An address with "missing" in it fails to load, and an HTML text or a script that says "throw" throws.
 */
public final class WebViews {
    public static native boolean shouldStartLoading(int id, String url);
    public static native void didFinishLoading(int id, String url);
    public static native void didFailLoading(int id, String url);
    public static native void didCallScript(int id, String url);

    private static final class Page {
        final List<String> history = new ArrayList<>();
        int current = -1;
        String scheme = "";
    }

    private static final Map<Integer, Page> PAGES = new HashMap<>();
    private static boolean placed;

    /** Reports at once, while the library is still making the widget. */
    public static void create(int id) {
        called("web.create");
        report("web.create", id);
        PAGES.put(id, new Page());
        didFinishLoading(id, "http://a.test/too-soon");
    }

    /** Then reports twice more about the view, as a view whose news was on its way might. */
    public static void destroy(int id) {
        called("web.destroy");
        report("web.destroy", id);
        PAGES.remove(id);
        later(() -> {
            report("web.late", id, shouldStartLoading(id, "http://a.test/late"));
            didFinishLoading(id, "http://a.test/late");
        });
    }

    /** The first time, it reports at once, in the middle of the frame's drawing. */
    public static void place(int id, int x, int y, int width, int height, boolean shown) {
        called("web.place");
        report("web.place", id, x, y, width, height, shown);
        if (!placed) {
            placed = true;
            didFinishLoading(id, "http://a.test/too-soon");
        }
    }

    public static void loadURL(int id, String url) {
        called("web.loadURL");
        report("web.loadURL", id, url);
        visit(id, url, null);
    }

    public static void loadHTMLString(int id, String html, String baseURL) {
        called("web.loadHTMLString");
        if (html.equals("throw")) {
            throw new IllegalArgumentException(html);
        }
        report("web.loadHTMLString", id, html, baseURL);
        visit(id, baseURL.isEmpty() ? "about:blank" : baseURL, null);
    }

    public static void reload(int id) {
        called("web.reload");
        report("web.reload", id);
        revisit(id, 0);
    }

    public static void goBack(int id) {
        called("web.goBack");
        report("web.goBack", id);
        revisit(id, -1);
    }

    public static void goForward(int id) {
        called("web.goForward");
        report("web.goForward", id);
        revisit(id, 1);
    }

    public static void stopLoading(int id) {
        called("web.stopLoading");
        report("web.stopLoading", id);
    }

    public static boolean canGoBack(int id) {
        called("web.canGoBack");
        Page page = PAGES.get(id);
        return page != null && page.current > 0;
    }

    public static boolean canGoForward(int id) {
        called("web.canGoForward");
        Page page = PAGES.get(id);
        return page != null && page.current + 1 < page.history.size();
    }

    public static void setJavascriptInterfaceScheme(int id, String scheme) {
        called("web.setJavascriptInterfaceScheme");
        report("web.setJavascriptInterfaceScheme", id, scheme);
        PAGES.get(id).scheme = scheme;
    }

    public static void evaluateJS(int id, String source) {
        called("web.evaluateJS");
        if (source.equals("throw")) {
            throw new IllegalStateException(source);
        }
        report("web.evaluateJS", id, source);
    }

    public static void setScalesPageToFit(int id, boolean scales) {
        called("web.setScalesPageToFit");
        report("web.setScalesPageToFit", id, scales);
    }

    private static void revisit(int id, int step) {
        Page page = PAGES.get(id);
        int place = page.current + step;
        if (place >= 0 && place < page.history.size()) {
            visit(id, page.history.get(place), place);
        }
    }

    private static void visit(int id, String url, Integer place) {
        later(() -> {
            Page page = PAGES.get(id);
            if (!page.scheme.isEmpty() && url.startsWith(page.scheme + ":")) {
                didCallScript(id, url);
                return;
            }
            if (!shouldStartLoading(id, url) || PAGES.get(id) != page) {
                return;
            }
            if (url.contains("missing")) {
                didFailLoading(id, url);
                return;
            }
            if (place == null) {
                page.history.subList(page.current + 1, page.history.size()).clear();
                page.history.add(url);
                page.current = page.history.size() - 1;
            } else {
                page.current = place;
            }
            didFinishLoading(id, url);
        });
    }
}
