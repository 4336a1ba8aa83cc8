// Run with: GALLIUM_NOOP=1

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "support/Measure.h"
#include "support/Stage.h"

namespace {

using namespace vantor2d;
using namespace kestar::bench;

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr float kRow = 64;

RefPtr<ui::ScrollView> makeScrollView(int rows) {
    const auto view = makeRef<ui::ScrollView>();
    view->setContentSize({600, 640});
    view->setInnerContainerSize({600, rows * kRow});
    for (int number = 0; number < rows; ++number) {
        const auto row = makeRef<ui::Layout>();
        row->setContentSize({600, kRow});
        // The container's y grows upwards, so row 0 gets the highest place: of 1,000 rows it lies
        // at 999 * 64 = 63,936 and the last at 0.
        row->setPosition({0, static_cast<float>(rows - 1 - number) * kRow});
        const auto text = makeRef<ui::Text>();
        text->setString("Hero " + std::to_string(number));
        text->setPosition({200, kRow / 2});
        row->addChild(text);
        view->addChild(row);
    }
    return view;
}

}  // namespace

// What a script sees of the figures is timed by bench_text.py and bench_scroll.py; this counts what they cannot.
int main() {
    // Declared first and so destroyed last: the labels and the scroll view are let go before the
    // stage shuts the engine down.
    Stage stage(kWidth, kHeight);
    Scene& scene = stage.scene();
    const auto frame = [&] { stage.frame(); };

    std::vector<RefPtr<ui::Text>> labels;
    for (int number = 0; number < 1000; ++number) {
        labels.push_back(makeRef<ui::Text>());
        // Scatters the labels without chance and keeps their positions within the view, x from 40
        // to 1,099 and y from 20 to 619. Label 100 lands at 560, 120.
        labels.back()->setPosition({40.0f + number * 37 % 1060, 20.0f + number * 13 % 600});
        scene.addChild(labels.back());
    }
    int count = 1000;
    const Work changing = [&] {
        // Each call gives a text not shown before, so no frame can get by with the last one's. The
        // counter is shared with changingRows below and stays at four digits throughout, from 1001
        // to 1302.
        const std::string text = std::to_string(++count);
        for (const auto& label : labels) label->setString(text);
        frame();
    };
    // Until every pair of digits has been kerned once, and so remembered.
    for (int warm = 0; warm < 150; ++warm) changing();
    reportCount("allocations in a steady frame of 1,000 labels whose text changes", countAllocations(changing), 0);
    // Takes the labels out of the scene, so that the frames below draw the scroll view alone.
    for (const auto& label : labels) label->removeFromParent();

    const auto scrolling = makeScrollView(1000);
    scene.addChild(scrolling);
    // Until every row has been drawn once.
    for (int percent = 0; percent <= 100; ++percent) {
        // One percent of the way is (64,000 - 640) / 100 = 633.6, less than the view's height of
        // 640, so no row is jumped over.
        scrolling->jumpToPercent({.y = static_cast<float>(percent)});
        frame();
    }
    scrolling->scrollToPercent({.y = 0}, 10, false);
    for (int warm = 0; warm < 10; ++warm) frame();
    const Work scrolled = frame;
    reportCount("allocations in a steady frame of a scroll view of 1,000 rows", countAllocations(scrolled), 0);

    // The rows in view change, and so are drawn and measured again, each frame.
    std::vector<ui::Text*> shown;
    for (const RefPtr<Node>& row : scrolling->getInnerContainer()->getChildren()) {
        // Keeps rows at 63,360 or higher. These are the ten numbered 0 to 9, the last of them at
        // exactly 63,360.
        if (row->getPositionY() < 1000 * kRow - 640) continue;
        // The cast holds because makeScrollView() gives each row a single child, a ui::Text. The
        // plain pointers stay good while `scrolling` keeps its rows.
        shown.push_back(static_cast<ui::Text*>(row->getChildren().front().get()));
    }
    const Work changingRows = [&] {
        const std::string text = std::to_string(++count);
        for (ui::Text* label : shown) label->setString(text);
        frame();
    };
    for (int warm = 0; warm < 150; ++warm) changingRows();
    reportCount("allocations in a steady frame of a scroll view whose rows in view change",
                countAllocations(changingRows), 0);
}
