/*
 * Runs the interpreter host on scripts that the tests write to a fresh folder, and judges it
 * mainly by the lines that reach the log. The host is a singleton that starts when first asked
 * for, so the folders must be set before that, and TearDown destroys it so that the next test
 * starts another. The last two tests end their process, so they run as death tests in a child.
 */
#include "host/CPythonImport.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "host/CIOUtils.h"
#include "host/binding/CPyModule.h"

namespace vantor2dpython {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class InterpreterHost : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mkdtemp(root_.data()));
        // Nothing in a path may be read as Python or as a list of paths.
        writable_ = root_ + "/it's: \"odd\"/";
        fs::create_directories(writable_ + "bin");
        FileUtils::getInstance().setPackageRoot(KESTAR_PACKAGE_DIR);
        FileUtils::getInstance().setWritablePath(writable_);
        setLogObserver([this](std::string_view entry) { log_.emplace_back(entry); });
    }

    void TearDown() override {
        // The host goes first, while its folder and the observer for its last output still exist.
        // The observer refers to this fixture and has to be gone before it is.
        Singleton<CPythonImport>::destroy();
        setLogObserver({});
        fs::remove_all(root_);
    }

    void write(const std::string& name, std::string_view text) { std::ofstream(writable_ + name) << text; }

    bool load(const char* module) {
        CPythonImport& host = Singleton<CPythonImport>::instance();
        // Cleared after the host has been fetched, so that the lines of its start are not taken
        // for those of the load.
        log_.clear();
        return host.load(module);
    }

    // mkdtemp() replaces the X's in place, so this is the real folder's name once SetUp has run.
    std::string root_ = fs::temp_directory_path() / "kestar-host-XXXXXX";
    std::string writable_;
    std::vector<std::string> log_;
};

TEST_F(InterpreterHost, RunsTheGameAndHandsItResultsOnlyOnceLoaded) {
    write("game.py", "def __GameMain__(): print 'main'\ndef __OnInterfaceResult__(*result): print result\n");
    Singleton<CPythonImport>::instance().onInterfaceResult(1, "early");
    // The last line is still a list of paths and not a result, so the early call reached no
    // script.
    EXPECT_THAT(log_.back(), testing::AllOf(StartsWith("[python] >>> ["), EndsWith("/bin/game.ppk']")));

    EXPECT_TRUE(load("game"));
    Singleton<CPythonImport>::instance().onInterfaceResult(2, "late");
    EXPECT_THAT(log_, ElementsAre("[python] >>> main", "[python] >>> (2, 'late')"));
}

TEST_F(InterpreterHost, ReportsWhyAGameDoesNotStart) {
    EXPECT_FALSE(load("absent"));
    EXPECT_THAT(log_,
                ElementsAre("Error Type:<type 'exceptions.ImportError'>", "Error Message:No module named absent"));
    EXPECT_FALSE(PyErr_Occurred());

    // A __GameMain__ that cannot be called fails the load without a line in the log.
    write("idle.py", "__GameMain__ = 5\n");
    EXPECT_FALSE(load("idle"));
    EXPECT_THAT(log_, IsEmpty());

    write("raising.py", "def __GameMain__():\n  inner()\ndef inner():\n  raise ValueError('no')\n");
    EXPECT_FALSE(load("raising"));
    EXPECT_THAT(log_, ElementsAre(HasSubstr("ValueError"), "Error Message:no",
                                  EndsWith("raising.py  func: __GameMain__ line: 2"), EndsWith("func: inner line: 4")));
    // The error is still set here, whereas after the failed import it was cleared.
    EXPECT_TRUE(PyErr_Occurred());
}

TEST_F(InterpreterHost, SurvivesCorruptArchives) {
    // Both archives are in place before load() starts the host, so it meets them while starting.
    // The failure must then be the ordinary one of a missing module.
    write("bin/system.ppk", "PK not an archive");
    write("bin/game.ppk", "");
    EXPECT_FALSE(load("game"));
    EXPECT_THAT(log_, Contains("Error Message:No module named game"));
}

TEST_F(InterpreterHost, LeavesNoCutOffArchiveWhenTheDiskIsFull) {
    // Writing past the file size limit raises this signal, which by default ends the process. When
    // it is ignored, the write fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered. The hard one stays, so that the old value can be set again.
    const rlimit small{4096, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    const bool copied = CIOUtils().CopyAssertFileToCwd("bin/system.ppk", (writable_ + "bin/system.ppk").c_str());
    // The limit holds for the whole process, so it is lifted before anything else writes a file.
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_FALSE(copied);
    EXPECT_TRUE(fs::is_empty(writable_ + "bin"));
}

TEST_F(InterpreterHost, AModuleWithoutItsParentStillExists) {
    Singleton<CPythonImport>::instance();
    // The parent cannot be imported, which leaves an ImportError set, yet the module itself must
    // be registered under its full name.
    CPyModule("nowhere.orphan", "").Embed("nowhere", "orphan");
    EXPECT_TRUE(PyErr_ExceptionMatches(PyExc_ImportError));
    EXPECT_TRUE(PyDict_GetItemString(PyImport_GetModuleDict(), "nowhere.orphan"));
}

TEST_F(InterpreterHost, AnExitWithoutShutdownFinalisesTheScriptsBeforeWhatTheyUse) {
    // The weak reference does not keep the callback alive, and the local name is gone once
    // __GameMain__ returns. "held: True" therefore means that the SDK still had the callback when
    // the interpreter ran sys.exitfunc while finalising.
    write("game.py", R"(
import sys, weakref, tolmar
def __GameMain__():
    callback = lambda code: None
    tolmar.sdk.ZQMobileSDK.SetBackGame(callback)
    sys.exitfunc = lambda held=weakref.ref(callback): sys.stdout.write('held: %s' % bool(held()))
)");
    const auto run = [this] {
        // A death test matches what the child writes to stderr, so stdout is sent there too.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        load("game");
        setLogObserver({});
        // Exit handlers and static destructors run, but TearDown does not, so nothing has
        // destroyed the host beforehand.
        std::exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "Py_Finalize.*held: True");
}

TEST_F(InterpreterHost, LogsAFatalErrorOfTheInterpreter) {
    Singleton<CPythonImport>::instance();
    const auto fail = [] {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        // Without a current thread state the next call is a fatal error, which prints its message
        // and aborts.
        PyThreadState_Swap(nullptr);
        PyThreadState_Get();
    };
    EXPECT_DEATH(fail(), "JNI_PYTHON: Fatal Python error: PyThreadState_Get");
}

}  // namespace
}  // namespace vantor2dpython
