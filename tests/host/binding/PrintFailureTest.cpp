// What a call that answers None whatever befalls it prints: no script can make the engine refuse a registration.

#include <gmock/gmock.h>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "host/CPythonImport.h"
#include "host/binding/Call.h"

namespace vantor2dpython {
namespace {

using testing::HasSubstr;
using testing::Not;

// Gathers what the interpreter prints while a test runs, for checks on the joined text of its
// error stream.
class PrintedFailure : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mkdtemp(writable_.data()));
        FileUtils::getInstance().setPackageRoot(KESTAR_PACKAGE_DIR);
        FileUtils::getInstance().setWritablePath(writable_);
        // Started before the observer is set, so log_ holds nothing from the start itself.
        Singleton<CPythonImport>::instance();
        setLogObserver([this](std::string_view entry) { log_.emplace_back(entry); });
    }

    void TearDown() override {
        // Taken off first, so that what is written while the interpreter ends does not reach log_.
        // The folder goes last, when no interpreter uses it any more.
        setLogObserver({});
        Singleton<CPythonImport>::destroy();
        std::filesystem::remove_all(writable_);
    }

    // The error printer writes a line in pieces.
    std::string printed() const {
        constexpr std::string_view kStream = "[python-error] >>> ";
        std::string text;
        for (const std::string& entry : log_) {
            // Entries of other streams are left out. Pieces such as "ValueError: " and the text
            // after it may be separate entries, and a search would miss them unless they were
            // joined.
            if (entry.starts_with(kStream)) text += entry.substr(kStream.size());
        }
        return text;
    }

    std::string writable_ = testing::TempDir() + "kestar-XXXXXX";
    std::vector<std::string> log_;
};

constexpr auto kText = "Failed to cast internal object to type UISlider addEventListener";

TEST_F(PrintedFailure, GivesTheTypesTextAndTheEngineReasonAsARaisedRefusalDoes) {
    // An ordinary C++ exception becomes a ValueError made of the given text, a colon and the
    // exception's own message. Printing must also clear the error, or it would surface in a later,
    // unrelated call.
    printFailure(kText, [] { throw std::out_of_range("the engine's reason"); });
    EXPECT_FALSE(PyErr_Occurred());
    EXPECT_THAT(printed(), HasSubstr(std::string("ValueError: ") + kText + ": the engine's reason"));
}

TEST_F(PrintedFailure, KeepsALackOfMemoryAndAScriptsOwnError) {
    printFailure(kText, [] { throw std::bad_alloc(); });
    // Here the Python error is already set when the exception arrives, so it has to be printed as
    // it is and not be replaced by a ValueError with kText.
    printFailure(kText, [] { throwPythonError(PyExc_KeyError, "the script's own"); });
    EXPECT_FALSE(PyErr_Occurred());
    EXPECT_THAT(printed(), HasSubstr("MemoryError"));
    // Python prints a KeyError's argument as its repr, hence the quotes, which are double because
    // the text has an apostrophe.
    EXPECT_THAT(printed(), HasSubstr("KeyError: \"the script's own\""));
    EXPECT_THAT(printed(), Not(HasSubstr("ValueError")));
}

}  // namespace
}  // namespace vantor2dpython
