/*
 * Checks the life of a CThreadBase, both called directly and on a thread of its own: on_init, then
 * run until it returns false or the thread is told to quit, then on_destroy. Each hook adds a
 * letter to the diary, so its text shows their order and number.
 */
#include "services/threads/ThreadBase.h"

#include <gtest/gtest.h>

#include "services/threads/LockObject.h"

namespace vantor2dpython {
namespace {

struct Diary : CThreadBase, CLockObject {
    using CThreadBase::join_thread;

    void on_init() override { write('<'); }
    bool run() override { return write('.') != lastStep; }
    void on_destroy() override { write('>'); }

    size_t write(char letter) {
        const std::lock_guard lock(*this);
        text += letter;
        return text.size() - 1;
    }

    // An index into text. At 0 it matches no step, since on_init has taken that place, and run
    // goes on until quit_thread.
    size_t lastStep = 0;
    std::string text;
};

TEST(ThreadBaseTest, RunsUntilAStepSaysStop) {
    Diary diary;
    diary.lastStep = 3;
    CThreadBase::entry(&diary);
    CThreadBase::entry(nullptr);
    EXPECT_EQ(diary.text, "<...>");
}

TEST(ThreadBaseTest, RunsOnItsOwnThreadUntilToldToQuit) {
    Diary diary;
    ASSERT_TRUE(diary.create_thread());
    const auto hasStepped = [&] {
        const std::lock_guard lock(diary);
        return diary.text.starts_with("<..");
    };
    while (!hasStepped()) std::this_thread::yield();
    diary.quit_thread();
    diary.join_thread();
    // After the join nothing else writes, so text is read without the lock.
    EXPECT_TRUE(diary.text.ends_with(".>"));
}

}  // namespace
}  // namespace vantor2dpython
