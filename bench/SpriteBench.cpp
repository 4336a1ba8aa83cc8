// Run with: GALLIUM_NOOP=0
// Run with: GALLIUM_NOOP=1
//
// With arguments it draws one scene for a given number of frames and prints what the frames leave, for a profiler:
//   SpriteBench SPRITES directly|actions|bare in-order|waves FRAMES

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "desktop/OffscreenSurface.h"
#include "engine/base/Shutdown.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "sprites/SpriteScenes.h"
#include "support/BareLoop.h"
#include "support/Measure.h"

using namespace vantor2d;
using namespace kestar::bench;

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
// What 10,000 sprites, each with its endless action, took before the liveness record moved into its object.
constexpr size_t kHeapBytesASprite = 1103;

// Needs the surface to exist already, since it makes a texture. View and texture take their size
// and pixels from the bare loop, so that both sides draw the same picture at the same scale.
RefPtr<Texture2D> setUpDirector() {
    const auto view = makeRef<GLView>("bench");
    view->setFrameSize(BareLoop::kWidth, BareLoop::kHeight);
    Director::getInstance().setOpenGLView(view.get());
    const auto texture = makeRef<Texture2D>();
    texture->initWithData(BareLoop::makePicture(), PixelFormat::RGBA8888, BareLoop::kSide, BareLoop::kSide,
                          {BareLoop::kSide, BareLoop::kSide}, true);
    return texture;
}

// The scene that was shown before goes in this frame.
void show(Scene* scene) {
    Director::getInstance().replaceScene(scene);
    Director::getInstance().mainLoop(kFrameSeconds);
}

// The comparison is fair only if both sides draw the same. Rounding may move an edge across a pixel's centre.
size_t countUnlikePixels(const Work& frame, const Work& bareFrame) {
    const auto draw = [](const Work& work) {
        work();
        return Renderer::getInstance().readPixels({0, 0, BareLoop::kWidth, BareLoop::kHeight});
    };
    // Each side's pixels are read before the other side draws.
    const std::vector<uint8_t> own = draw(frame);
    const std::vector<uint8_t> bare = draw(bareFrame);
    size_t unlike = 0;
    // Looks at one byte in four, the red one. The bytes widen to int before the subtraction, so
    // the difference may be negative: 100 against 104 passes, 100 against 105 counts.
    for (size_t red = 0; red < own.size(); red += 4) unlike += std::abs(own[red] - bare[red]) > 4;
    return unlike;
}

std::string describe(int sprites, Turning turning, Heap heap) {
    std::string count = std::to_string(sprites);
    // Puts one comma before the last three digits, so 30000 becomes 30,000. That is enough below a
    // million.
    if (sprites >= 1000) count.insert(count.size() - 3, ",");
    return count + " sprites" + (heap == Heap::Waves ? " in waves" : "") + " turned " +
           (turning == Turning::Directly ? "directly" : "by actions");
}

// Holds what the measurements share: the surface, the picture's texture and whether pixels are
// really drawn. Making a Bench sets up the director through the initializer of texture_, so the
// surface has to be there first, and it must outlive the Bench because only a reference is kept.
class Bench {
public:
    Bench(kestar::OffscreenSurface& surface, bool rasterises) : surface_(surface), rasterises_(rasterises) {}

    // Answers the best time of a frame over the number of sprites.
    double measure(int sprites, Turning turning, Heap heap, double atMost) {
        // Made before the heap is read, so that its own vectors don't count towards the scene. Its
        // placements are copied into the sprites before either side has turned them.
        BareLoop bare(sprites);
        const size_t heapBefore = getHeapInUse();
        const RefPtr<Scene> scene = makeSpriteScene(texture_.get(), bare.getPlacements(), turning, heap);
        // The limit was taken from 10,000 sprites with actions, so only that case, made in order,
        // is held to it.
        if (turning == Turning::ByActions && heap == Heap::InOrder && sprites == BareLoop::kSprites) {
            reportCount("heap bytes a sprite with its action", (getHeapInUse() - heapBefore) / sprites,
                        kHeapBytesASprite);
        }
        show(scene.get());
        // Both works end with finish(), so that the two times span the same steps.
        const Work bareFrame = [&] {
            bare.drawFrame();
            surface_.finish();
        };
        // Sprites turned directly are set before the director's frame. Those with actions turn
        // within mainLoop(), by the fixed step that it is given.
        const Work frame = [&] {
            if (turning == Turning::Directly) turnDirectly(*scene);
            Director::getInstance().mainLoop(kFrameSeconds);
            surface_.finish();
        };
        const std::string title = describe(sprites, turning, heap);
        if (rasterises_) {
            if (turning == Turning::Directly) {
                // Has to come before compare(). Here both sides still stand at the same angles,
                // and one frame turns each by one degree. Timing runs each side as often as it
                // needs, after which their angles no longer match. The limit is half a percent of
                // the pixels: 727,040 / 200 gives 3,635.
                reportCount("pixels where the sprites differ from the bare loop's", countUnlikePixels(frame, bareFrame),
                            BareLoop::kWidth * BareLoop::kHeight / 200);
            }
            return compare(title, frame, "bare OpenGL ES loop", bareFrame, 1.05).seconds / sprites;
        }
        // Without rasterising, what is left is the engine's own cost, which a phone's slower processor multiplies.
        const Timing timing = compare(title + ", not rasterised", frame, "bare OpenGL ES loop", bareFrame, atMost);
        // Counted after the timing, whose many frames have warmed the scene up.
        reportCount("  allocations in a steady frame", countAllocations(frame), 0);
        // Rounds up to whole batches: 10,000 sprites need (10,000 + 16,383) / 16,384 = 1 call, and
        // 30,000 need 2.
        reportCount("  draw calls", Renderer::getInstance().getStatistics().drawCalls,
                    (sprites + BareLoop::kSpritesPerDraw - 1) / BareLoop::kSpritesPerDraw);
        return timing.seconds / sprites;
    }

private:
    kestar::OffscreenSurface& surface_;
    bool rasterises_;
    RefPtr<Texture2D> texture_ = setUpDirector();
};

// A sprite should cost as much in a large scene as in a small one, wherever its parts lie in the heap.
void measureGrowth(Bench& bench, Turning turning, double atMost) {
    const double small = bench.measure(1'000, turning, Heap::InOrder, atMost);
    bench.measure(10'000, turning, Heap::InOrder, atMost);
    for (const Heap heap : {Heap::InOrder, Heap::Waves}) {
        const double large = bench.measure(30'000, turning, heap, atMost);
        reportTimes("  a sprite's cost among " + describe(30'000, turning, heap), large, "among 1,000", small, 1.5);
    }
}

// Draws one scene for the given number of frames. The words are matched loosely: anything but
// "actions" turns directly, and anything but "waves" is made in order. SPRITES must be above zero,
// because the summary divides by it.
int profile(char** arguments) {
    const int sprites = std::atoi(arguments[1]);
    const Turning turning = std::string_view(arguments[2]) == "actions" ? Turning::ByActions : Turning::Directly;
    const Heap heap = std::string_view(arguments[3]) == "waves" ? Heap::Waves : Heap::InOrder;
    const int frames = std::atoi(arguments[4]);
    kestar::OffscreenSurface surface(BareLoop::kWidth, BareLoop::kHeight);
    const RefPtr<Texture2D> texture = setUpDirector();
    // Needed for the engine's scenes too, as the source of their placements, and made before the
    // heap is read.
    BareLoop bare(sprites);
    if (std::string_view(arguments[2]) == "bare") {
        for (int frame = 0; frame < frames; ++frame) {
            bare.drawFrame();
            surface.finish();
        }
        return 0;
    }
    const std::vector<BareLoop::Placement>& placements = bare.getPlacements();

    const size_t heapBefore = getHeapInUse();
    const RefPtr<Scene> scene = makeSpriteScene(texture.get(), placements, turning, heap);
    const size_t heapAfter = getHeapInUse();
    show(scene.get());
    // Starts at the longest duration, so the first frame always replaces it.
    auto best = std::chrono::steady_clock::duration::max();
    for (int frame = 0; frame < frames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        if (turning == Turning::Directly) turnDirectly(*scene);
        Director::getInstance().mainLoop(kFrameSeconds);
        surface.finish();
        best = std::min(best, std::chrono::steady_clock::now() - start);
    }
    // The placements and waves come from generators with a fixed seed and each frame passes the
    // same step, so the hash of two runs with the same arguments can be compared to see whether
    // the sprites turned alike.
    std::printf("%s, %d frames: rotation hash %016" PRIx64 ", %.1f heap bytes a sprite, best frame %.1f ns a sprite\n",
                describe(sprites, turning, heap).c_str(), frames, hashRotations(*scene),
                static_cast<double>(heapAfter - heapBefore) / sprites,
                std::chrono::duration<double, std::nano>(best).count() / sprites);
    runShutdownSteps();
    return 0;
}

}  // namespace

int main(int count, char** arguments) {
    // The program's name and four arguments make five. With any other number the benchmark itself
    // runs.
    if (count == 5) return profile(arguments);
    const char* noop = std::getenv("GALLIUM_NOOP");
    // Only the exact value "1" turns drawing off. An unset variable counts as drawing.
    const bool rasterises = !noop || std::string_view(noop) != "1";
    kestar::OffscreenSurface surface(BareLoop::kWidth, BareLoop::kHeight);
    Bench bench(surface, rasterises);
    if (rasterises) {
        bench.measure(BareLoop::kSprites, Turning::Directly, Heap::InOrder, 1.05);
        bench.measure(BareLoop::kSprites, Turning::ByActions, Heap::InOrder, 1.05);
    } else {
        // Without pixels to fill, the bare loop has little left to do, so the engine is allowed a
        // larger multiple of its time.
        measureGrowth(bench, Turning::Directly, 3);
        measureGrowth(bench, Turning::ByActions, 4);
    }
    // The surface is a local of main() and so still exists while these steps run.
    runShutdownSteps();
}
