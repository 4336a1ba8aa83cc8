#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <functional>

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

TEST(Ref, ADyingObjectIsOutOfReachAndDiesOnce) {
    auto link = makeRef<Link>();
    Link* raw = link.get();
    const WeakPtr<Link> weak = raw;
    int deaths = 0;
    link->onDestroy = [&] {
        ++deaths;
        EXPECT_FALSE(weak);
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
    head.reset();
    EXPECT_EQ(Ref::getLiveCount(), before);
}

TEST(Ref, ThePoolAlsoReleasesWhatItsReleasesAutorelease) {
    const size_t before = Ref::getLiveCount();
    makeRef<Link>().autorelease()->onDestroy = [] { makeRef<Link>().autorelease(); };
    EXPECT_EQ(Ref::getLiveCount(), before + 1);
    drainAutoreleasePool();
    EXPECT_EQ(Ref::getLiveCount(), before);
}

TEST(Ref, TheRememberedCastAgreesWithDynamicCast) {
    const auto plain = makeRef<Link>();
    const auto named = makeRef<NamedLink>();
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(refCast<Named>(plain.get()), nullptr);
        EXPECT_EQ(refCast<Named>(named.get()), static_cast<Named*>(named.get()));
    }
}

}  // namespace
}  // namespace vantor2d
