/*
 * Visits a tree nested far deeper than drawing allows and checks that the walk skips the part
 * beyond its limit, still draws a shallow sibling and logs the fact once. Eight trees of 500
 * levels are linked by portals, which visit the next tree from inside their own draw, so the depth
 * has to be counted across separate visits.
 */
#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace vantor2d {
namespace {

using testing::ElementsAre;

TEST(NodeVisit, ADrawingPassesByWhatLiesTooDeepAndDrawsTheRest) {
    struct Counted : Node {
        void draw(Renderer& /*renderer*/, const Mat4& /*transform*/) override { ++draws; }
        int draws = 0;
    };
    // Draws another tree beneath itself, as a batch sprite draws its batch, so that one walk leads through all.
    struct Portal : Counted {
        void draw(Renderer& renderer, const Mat4& transform) override {
            Counted::draw(renderer, transform);
            if (target) target->visit(renderer, transform);
        }
        RefPtr<Node> target;
    };
    std::vector<RefPtr<Portal>> portals;
    RefPtr<Node> top;
    for (int tree = 0; tree < 8; ++tree) {
        const auto portal = makeRef<Portal>();
        // The portal takes the tree built so far as its target and becomes the bottom of a new
        // one; the first gets no target.
        portal->target = std::exchange(top, portal);
        for (int level = 1; level < 500; ++level) {
            const auto above = makeRef<Node>();
            above->addChild(std::exchange(top, above));
        }
        // Trees are built from the innermost out, so inserting at the front lists the portals in
        // drawing order.
        portals.insert(portals.begin(), portal);
    }
    const auto root = makeRef<Node>();
    const auto after = makeRef<Counted>();
    root->addChild(top);
    root->addChild(after);

    std::vector<std::string> log;
    setLogObserver([&](std::string_view entry) { log.emplace_back(entry); });
    root->visit();
    // The second visit draws the same nodes again but must not repeat the log entry.
    root->visit();
    // The observer refers to a local vector and must be gone before that is.
    setLogObserver({});

    std::vector<int> draws;
    for (const auto& portal : portals) draws.push_back(portal->draws);
    // Counting the root as level 1, the sixth portal sits at level 3001 and is drawn, while the
    // seventh at 3501 is not.
    EXPECT_THAT(draws, ElementsAre(2, 2, 2, 2, 2, 2, 0, 0));
    EXPECT_EQ(after->draws, 2);
    EXPECT_THAT(log, ElementsAre("Nodes nested too deeply to draw were passed by"));
}

}  // namespace
}  // namespace vantor2d
