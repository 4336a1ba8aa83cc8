/*
 * Runs the whole application on an offscreen surface and judges the upgrade screen by the texts
 * its visible nodes show. A test calls launch() first, since the helpers that look at nodes need a
 * running scene, then drives time with kestar::frame() and input with touches. A false result from
 * frame() is how the tests see that the application wants to end. Every test has a temporary
 * writable folder of its own, where it can place a manifest or a script for the application to
 * find.
 */
#include <gmock/gmock.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "app/GameUpgrade.h"
#include "app/Runtime.h"
#include "desktop/OffscreenSurface.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

using namespace vantor2d;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

class Launch : public testing::Test {
protected:
    // mkdtemp replaces the XXXXXX inside the string itself, so from here on writable_ names the
    // real folder.
    Launch() { EXPECT_NE(mkdtemp(writable_.data()), nullptr); }

    // The library starts once in a process, so a test that comes after another runs again in a process of its own.
    void SetUp() override {
        static bool started = false;
        // The first test in a process gets false back and goes on here. The child is started with
        // a filter for a single test, so it takes this way out as well and starts no child of its
        // own.
        if (!std::exchange(started, true)) return;
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        // The link is resolved here because popen runs a shell, in which /proc/self would mean the
        // shell. Joining stderr to stdout brings the child's whole report through the one pipe.
        const std::string command = "'" + std::filesystem::read_symlink("/proc/self/exe").string() +
                                    "' --gtest_filter='" + test.test_suite_name() + "." + test.name() + "' 2>&1";
        FILE* child = popen(command.c_str(), "r");
        ASSERT_NE(child, nullptr);
        std::string output;
        // The pipe is read to its end before pclose waits for the child; a child blocked on a full
        // pipe would never exit.
        for (std::array<char, 4096> piece{}; const size_t length = fread(piece.data(), 1, piece.size(), child);) {
            output.append(piece.data(), length);
        }
        const int status = pclose(child);
        // A child that was killed by a signal has no exit code, so WIFEXITED has to be asked
        // first.
        const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ASSERT_TRUE(passed) << "in a process of its own:\n" << output;
        // A skip in SetUp keeps the test's body from running in this process too.
        GTEST_SKIP() << "passed in a process of its own";
    }

    // The shutdown comes before the folder is removed, and surface_ outlives both because members
    // are destroyed after this body. It also runs for tests that were skipped and launched
    // nothing.
    ~Launch() override {
        kestar::shutdown();
        std::filesystem::remove_all(writable_);
    }

    // A failed ASSERT leaves only this function, so the calling test still goes on.
    void launch(int width = 1136, int height = 640) {
        ASSERT_TRUE(kestar::prepare({KESTAR_PACKAGE_DIR, writable_, width, height, false}));
        ASSERT_TRUE(kestar::launch());
        kestar::frame(0);
    }

    static GameUpgrade& layer() {
        return *refCast<GameUpgrade>(Director::getInstance().getRunningScene()->getChildren().at(0).get());
    }

    // Walks depth first, with a node's own text ahead of its children's. An invisible node hides
    // everything below it, whatever the children's own flags say. The default argument is
    // evaluated at each call, so it follows the scene that is running then.
    static std::vector<std::string> shownTexts(Node& node = layer()) {
        std::vector<std::string> texts;
        if (!node.isVisible()) return texts;
        if (const auto* label = refCast<Label>(&node)) texts.push_back(label->getString());
        if (const auto* button = refCast<ui::Button>(&node)) texts.push_back(button->getTitleText());
        for (const auto& child : node.getChildren()) std::ranges::move(shownTexts(*child), std::back_inserter(texts));
        return texts;
    }

    // Exactly one visible text must match; the same text shown twice counts as a failure.
    static bool shows(const char* key) {
        return std::ranges::count(shownTexts(), GameUpgrade::getXmlConfigValue(key)) == 1;
    }

    // Advances the application by a tenth of a second at a time. The condition is tested before
    // the first frame, and apart from it only a frame that returns false ends the loop.
    template <class Condition>
    static void runUntil(Condition condition) {
        while (!condition()) ASSERT_TRUE(kestar::frame(0.1f));
    }

    // The panel's buttons stand 215 points above the bottom.
    static void pressButtonAt(float x) {
        // Touches count y from the top, so 215 above the bottom of a 640 high frame is 425. This
        // holds for the default launch size, where frame and design size are equal.
        const kestar::TouchPoint finger{0, x, 640 - 215};
        kestar::touches(kestar::TouchPhase::Began, {&finger, 1});
        kestar::touches(kestar::TouchPhase::Ended, {&finger, 1});
    }

    // Installs the package, and then damages or changes its manifest before the version check.
    void launchWithLocalManifest(const std::string& text) {
        launch();
        layer().copyFileToWritePath();
        ASSERT_TRUE(FileUtils::writeFileAtomically(writable_ + "/project.manifest", text));
    }

    // The tests read the frame size given to prepare() and the nodes, not pixels, so a tiny
    // surface is enough.
    kestar::OffscreenSurface surface_{16, 16};
    std::string writable_ = testing::TempDir() + "kestar-XXXXXX";
};

struct FrameCase {
    int width;
    int height;
    ResolutionPolicy policy;
};

// GoogleTest finds this by argument-dependent lookup and prints a case as 1900x1000 instead of as
// raw bytes.
void PrintTo(const FrameCase& frame, std::ostream* output) {
    *output << frame.width << 'x' << frame.height;
}

class LaunchInFrame : public Launch, public testing::WithParamInterface<FrameCase> {};

}  // namespace

TEST_P(LaunchInFrame, StretchesOnlyALargeOne) {
    launch(GetParam().width, GetParam().height);
    const GLView* view = Director::getInstance().getOpenGLView();
    EXPECT_EQ(view->getResolutionPolicy(), GetParam().policy);
    EXPECT_EQ(view->getDesignResolutionSize(), (Size{1136, 640}));
    EXPECT_EQ(view->getFrameSize().width, GetParam().width);
}

// Both limits are needed for ExactFit: 1900x1000 just meets them, while one pixel less in height,
// or in width at an ample height, gives ShowAll.
INSTANTIATE_TEST_SUITE_P(, LaunchInFrame,
                         testing::Values(FrameCase{1900, 1000, ResolutionPolicy::ExactFit},
                                         FrameCase{1900, 999, ResolutionPolicy::ShowAll},
                                         FrameCase{1899, 1200, ResolutionPolicy::ShowAll}));

TEST_F(Launch, SearchesTheWritableFolderBeforeThePackage) {
    launch();
    std::vector<std::string> expected;
    for (const char* name : {"images/", "audio/", "ui/", "audio/", "font/", "bin/", ""}) {
        expected.push_back(writable_ + "/" + name);
    }
    // The package's folders come in the reverse order of the writable ones, so its root is
    // searched first and the writable root last of its group. "audio/" stands twice in each group
    // and is not merged.
    for (const char* name : {"", "bin/", "font/", "audio/", "ui/", "audio/", "images/"}) {
        expected.push_back(FileUtils::getInstance().getPackageRoot() + name);
    }
    EXPECT_EQ(FileUtils::getInstance().getSearchPaths(), expected);
}

TEST_F(Launch, CountsDelaysInWholeMilliseconds) {
    launch();
    int frames = 0;
    // The folder is empty at first, so its first entry marks the end of the delay. A step of 16.6
    // ms is no whole number, so the count depends on what becomes of the fraction.
    for (; std::filesystem::is_empty(writable_); ++frames) kestar::frame(0.0166f);
    EXPECT_EQ(frames, 19);
}

TEST_F(Launch, ShowsTheProgressInPlaceOfTheStatusLine) {
    launch();
    const auto text = GameUpgrade::getXmlConfigValue;
    EXPECT_THAT(shownTexts(), ElementsAre(text("loadMuisc"), "V1.0.0"));
    layer().updateVersion();
    // 99.6 is rounded up to 100%. 5242880 bytes are 5 * 1024 * 1024 and read as 5M, while 1048575,
    // one byte short of a megabyte, is still given in KB, as 1024KB.
    layer().updateProgressLbl(99.6f, 5242880, 0, 1048575);
    EXPECT_THAT(shownTexts(), UnorderedElementsAre("100%", text("loadInfo"), ". . .", "V1.0.0"));
    layer().updateProgressLbl(100, 0, 0, 0);
    EXPECT_TRUE(shows("unZipResource"));

    // The transfer label is kept up to date, though the scene never shows it.
    for (const auto& node : layer().getChildren()) {
        for (const auto& label : node->getChildren()) label->setVisible(true);
    }
    // These figures come from the first progress call; the later one with zeros has not replaced
    // them.
    EXPECT_THAT(shownTexts(), testing::Contains("1024KB/5M (1KB/s)"));
}

TEST_F(Launch, AFailureOffersAnotherTryOrTheExit) {
    launchWithLocalManifest("damaged");
    runUntil([] { return shows("updateFailInfo"); });
    EXPECT_TRUE(shows("Ok") && shows("Cancel"));

    // The two buttons stand 90 points to either side of the middle, 1136 / 2 = 568. The right one
    // tries again, which fails once more because the damaged manifest is still there; the left one
    // quits.
    pressButtonAt(568 + 90);
    EXPECT_FALSE(shows("updateFailInfo"));
    runUntil([] { return shows("updateFailInfo"); });
    pressButtonAt(568 - 90);
    EXPECT_FALSE(kestar::frame(0));
}

TEST_F(Launch, AVersionThatNeedsANewPackageOffersOnlyTheExit) {
    // Starting from the package's own manifest leaves the version as the only thing that differs.
    Manifest older = Manifest::read(KESTAR_PACKAGE_DIR "/project.manifest");
    older.version = "0.9.0";
    launchWithLocalManifest(older.formatVersionManifest());
    runUntil([] { return shows("packInfo"); });
    EXPECT_FALSE(shows("Cancel"));

    // With a single button the panel has it in the middle, so a press where the left one of two
    // would stand must do nothing.
    pressButtonAt(568 - 90);
    EXPECT_TRUE(kestar::frame(1));
    pressButtonAt(568);
    EXPECT_FALSE(kestar::frame(0));
}

TEST_F(Launch, ItsButtonsAreInertOnceTheScriptsOwnTheScreen) {
    // The writable folder is searched before the package, so this script is the one that runs. It
    // has to be there before the launch, and the tag it sets tells the test that scripts have
    // taken over.
    ASSERT_TRUE(FileUtils::writeFileAtomically(writable_ + "/game.py", R"(
from vantor2d import Director
def __GameMain__():
    Director.getRunningScene().Children[0].Tag = 7
)"));
    launch();
    runUntil([] { return layer().getTag() == 7; });
    // The panel is forced into view so that the press lands on a visible button, and the
    // application must still keep running.
    layer().setTipsPanelVisible(true);
    pressButtonAt(568 - 90);
    EXPECT_TRUE(kestar::frame(0));
}
