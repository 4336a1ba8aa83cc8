/*
 * Checks the life cycle of reference-counted objects: when strong pointers let an object die, what
 * weak pointers see then, how the autorelease pool drains and how a cast between unrelated bases
 * answers. Link is the common test object; chained through its strong pointer it makes one release
 * set off many deaths, and its destructor runs a hook in which a test can act on the dying object.
 * Several tests compare Ref::getLiveCount() with a value taken at their start, so a leak or a
 * missed release shows as a difference.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace vantor2d {
namespace {

struct Link : Ref {
    ~Link() override {
        if (onDestroy) onDestroy();
    }
    RefPtr<Link> next;
    std::function<void()> onDestroy;
};

struct Named {
    virtual ~Named() = default;
    int name = 7;
};

struct NamedLink : Link, Named {};

// Its Ref lies past the start of its storage.
struct Padding {
    virtual ~Padding() = default;
    char bytes[40] = {};
};
struct PaddedLink : Padding, Link {};

TEST(Ref, ADyingObjectIsOutOfReachAndDiesOnce) {
    auto link = makeRef<Link>();
    Link* raw = link.get();
    const WeakPtr<Link> weak = raw;
    int deaths = 0;
    link->onDestroy = [&] {
        ++deaths;
        EXPECT_FALSE(weak);
        // A strong pointer made during destruction raises and drops the count again; that second
        // drop must not start another destruction, which the count of deaths would reveal.
        const RefPtr<Link> passing = raw;
    };
    link.reset();
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, AVeryLongChainDiesWithoutOverflowingTheStack) {
    const size_t before = Ref::getLiveCount();
    RefPtr<Link> head;
    for (int i = 0; i < 500'000; ++i) {
        auto link = makeRef<Link>();
        link->next = std::move(head);
        head = std::move(link);
    }
    // Each link holds the sole reference to the next, so plain nested destructors would recurse
    // 500,000 deep here.
    head.reset();
    EXPECT_EQ(Ref::getLiveCount(), before);
}

// Chains deeper than destruction nests, of objects whose destructors make, copy and drop weak pointers to themselves,
// with some weak pointers kept past the end. The sanitizers see each storage given back once, when its last weak
// pointer goes.
TEST(Ref, WeakPointersOutliveTheirObjectsHoweverTheyDie) {
    std::minstd_rand random(25);
    for (int round = 0; round < 40; ++round) {
        const size_t before = Ref::getLiveCount();
        std::vector<WeakPtr<Link>> kept;
        RefPtr<Link> head;
        for (int i = 0, length = 1 + static_cast<int>(random() % 300); i < length; ++i) {
            // In a PaddedLink the Link pointer is not the address that was allocated, so giving
            // the storage back must work from the real start.
            const RefPtr<Link> link = random() % 3 == 0 ? RefPtr<Link>(makeRef<PaddedLink>()) : makeRef<Link>();
            Link* raw = link.get();
            if (random() % 2 == 0) kept.emplace_back(raw);
            if (random() % 3 == 0) {
                link->onDestroy = [raw, &kept] {
                    kept.emplace_back(raw);
                    EXPECT_FALSE(kept.back());
                };
            } else if (random() % 2 == 0) {
                auto own = std::make_shared<WeakPtr<Link>>(raw);
                link->onDestroy = [own] { EXPECT_FALSE(*own); };
            }
            link->next = std::move(head);
            head = link;
        }
        head.reset();
        EXPECT_EQ(Ref::getLiveCount(), before);
        for (const WeakPtr<Link>& weak : kept) EXPECT_FALSE(weak);
        while (!kept.empty()) {
            kept.erase(kept.begin() + static_cast<ptrdiff_t>(random() % kept.size()));
        }
    }
}

TEST(Ref, ThePoolAlsoReleasesWhatItsReleasesAutorelease) {
    const size_t before = Ref::getLiveCount();
    // The inner link enters the pool only while the drain destroys the outer one, and a single
    // drain has to take both.
    makeRef<Link>().autorelease()->onDestroy = [] { makeRef<Link>().autorelease(); };
    EXPECT_EQ(Ref::getLiveCount(), before + 1);
    drainAutoreleasePool();
    EXPECT_EQ(Ref::getLiveCount(), before);
}

TEST(Ref, TheRememberedCastAgreesWithDynamicCast) {
    const auto plain = makeRef<Link>();
    const auto named = makeRef<NamedLink>();
    // The second pass repeats the casts once answers can be remembered. The null found for a Link
    // must not be given for a NamedLink, whose Named part also needs a pointer adjustment.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(refCast<Named>(plain.get()), nullptr);
        EXPECT_EQ(refCast<Named>(named.get()), static_cast<Named*>(named.get()));
    }
}

}  // namespace
}  // namespace vantor2d
