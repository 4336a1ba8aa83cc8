package com.tolmar.mobile;

import static com.tolmar.mobile.TestActivity.called;
import static com.tolmar.mobile.TestActivity.later;
import static com.tolmar.mobile.TestActivity.report;

import java.util.HashMap;
import java.util.Map;

/**
 * Stands in for the activity's video players: reports what it is asked and tells what happens between two frames.
 * A source with "broken" in it fails, one with "short" in it ends a frame after it starts, and an address with
 * "refused" in it is not taken.
 */
public final class VideoViews {
    private static final int PLAYING = 0;
    private static final int PAUSED = 1;
    private static final int STOPPED = 2;
    private static final int COMPLETED = 3;
    private static final int FAILED = 4;

    public static native void didChange(int id, int event);

    private static final class Player {
        String source = "";
        boolean started;
        boolean paused;
    }

    private static final Map<Integer, Player> PLAYERS = new HashMap<>();

    public static void create(int id) {
        called("video.create");
        TestActivity.viewsMade = true;
        report("video.create", id);
        PLAYERS.put(id, new Player());
    }

    public static void destroy(int id) {
        called("video.destroy");
        report("video.destroy", id);
        PLAYERS.remove(id);
        later(() -> didChange(id, PLAYING));
    }

    public static void place(int id, int x, int y, int width, int height, boolean shown) {
        called("video.place");
        report("video.place", id, x, y, width, height, shown);
    }

    public static void setFileName(int id, String path) {
        called("video.setFileName");
        report("video.setFileName", id, path.substring(path.lastIndexOf('/') + 1));
        PLAYERS.get(id).source = path;
        PLAYERS.get(id).started = false;
    }

    public static void setURL(int id, String url) {
        called("video.setURL");
        report("video.setURL", id, url);
        if (url.contains("refused")) {
            throw new IllegalArgumentException(url);
        }
        PLAYERS.get(id).source = url;
        PLAYERS.get(id).started = false;
    }

    public static void play(int id) {
        called("video.play");
        report("video.play", id);
        Player player = PLAYERS.get(id);
        if (player.source.contains("broken")) {
            later(() -> didChange(id, FAILED));
            return;
        }
        player.started = true;
        player.paused = false;
        later(() -> {
            didChange(id, PLAYING);
            if (player.source.contains("short")) {
                later(() -> {
                    player.started = false;
                    didChange(id, COMPLETED);
                });
            }
        });
    }

    public static void pause(int id) {
        called("video.pause");
        report("video.pause", id);
        PLAYERS.get(id).paused = true;
        later(() -> didChange(id, PAUSED));
    }

    public static void resume(int id) {
        called("video.resume");
        report("video.resume", id);
        PLAYERS.get(id).paused = false;
        later(() -> didChange(id, PLAYING));
    }

    public static void stop(int id) {
        called("video.stop");
        report("video.stop", id);
        PLAYERS.get(id).started = false;
        later(() -> didChange(id, STOPPED));
    }

    public static void seekTo(int id, float seconds) {
        called("video.seekTo");
        report("video.seekTo", id, seconds);
    }

    public static boolean isPlaying(int id) {
        called("video.isPlaying");
        Player player = PLAYERS.get(id);
        return player != null && player.started && !player.paused;
    }

    public static void setKeepAspectRatio(int id, boolean keeps) {
        called("video.setKeepAspectRatio");
        report("video.setKeepAspectRatio", id, keeps);
    }

    public static void setFullScreen(int id, boolean fullScreen) {
        called("video.setFullScreen");
        report("video.setFullScreen", id, fullScreen);
    }
}
