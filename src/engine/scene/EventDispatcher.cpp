/*
 * Keeps the listeners in a list and sorts them anew for each event, so nothing has to stay in
 * order between events. An event takes a snapshot through collect(), and notify() then checks each
 * listener again just before its callback, as an earlier callback may have removed, disabled or
 * paused it. A beginning touch is offered to the one-by-one listeners, and the claim that comes of
 * it steers the touch's later phases. Touches that nobody swallowed go on to the all-at-once
 * listeners. The list owns the listeners, while the map by node holds bare pointers and must
 * change together with it.
 */
#include "engine/scene/EventDispatcher.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Guarded.h"
#include "engine/scene/Node.h"

namespace vantor2d {
namespace {

using OneByOne = EventListenerTouchOneByOne;
using AllAtOnce = EventListenerTouchAllAtOnce;

// By TouchPhase. A beginning touch is offered, not told.
constexpr decltype(&OneByOne::onTouchMoved) kOneByOneSlots[] = {nullptr, &OneByOne::onTouchMoved,
                                                                &OneByOne::onTouchEnded, &OneByOne::onTouchCancelled};
// Indexed by the number of the TouchPhase, so the order has to match that enum.
constexpr decltype(&AllAtOnce::onTouchesMoved) kAllAtOnceSlots[] = {
    &AllAtOnce::onTouchesBegan, &AllAtOnce::onTouchesMoved, &AllAtOnce::onTouchesEnded, &AllAtOnce::onTouchesCancelled};

// The ranks from the root down to a node. Paths compare as their nodes are drawn.
using DrawPath = std::vector<std::pair<int64_t, uint64_t>>;

// The path ends in a zero rank that stands for the node itself among its children. With a parent
// ranked (2, 5), the path of the parent is (2, 5), (0, 0). A child ranked (-1, 7) compares lower
// and counts as behind it, a child ranked (1, 7) as in front. No node gives an empty path, which
// is lower than that of any node.
DrawPath getDrawPath(const Node* node) {
    if (!node) return {};
    DrawPath path(1);
    for (; node; node = node->getParent()) path.push_back(node->getDrawRank());
    std::ranges::reverse(path);
    return path;
}

}  // namespace

void EventDispatcher::add(EventListener* listener, Node* node, int priority) {
    if (!listener) throw std::invalid_argument("there is no listener to add");
    if (listener->added_) throw std::invalid_argument("the listener has been added already");
    // Iterators of a list stay valid while others come and go, so removal needs no search here.
    listener->place_ = listeners_.emplace(listeners_.end(), listener);
    if (node) byNode_.emplace(node, listener);
    listener->added_ = true;
    listener->node_ = node;
    listener->priority_ = priority;
    // Set on every add, so a listener that was paused with an earlier node does not stay silent
    // under a new one.
    listener->paused_ = node && node->isPaused();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) throw std::invalid_argument("there is no node to listen for");
    add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    add(listener, nullptr, priority);
}

// Counts from the next event that is collected. Adding sets the priority anew, so a value given
// before that is lost.
void EventDispatcher::setPriority(EventListener* listener, int priority) {
    if (listener) listener->priority_ = priority;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->added_) return;
    // The list may hold the last reference, and the listener must outlive its own removal.
    const RefPtr<EventListener> held(listener);
    listener->added_ = false;
    if (const Node* node = std::exchange(listener->node_, nullptr)) {
        const auto [first, last] = byNode_.equal_range(node);
        // A node can have several listeners, so only the entry of this one may go.
        byNode_.erase(std::find_if(first, last, [&](const auto& item) { return item.second == listener; }));
    }
    listeners_.erase(listener->place_);
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    // Searches afresh each round, because the removal erases the entry just found.
    for (auto found = byNode_.find(node); found != byNode_.end(); found = byNode_.find(node)) {
        removeEventListener(found->second);
    }
}

void EventDispatcher::removeAllEventListeners() {
    while (!listeners_.empty()) removeEventListener(listeners_.back().get());
    // Touches under way lose their claims, so their later phases reach no listener of either kind.
    claims_.clear();
}

// Reaches only the listeners the node has now. Later ones take their state from the node in add().
void EventDispatcher::setPaused(const Node* node, bool paused) {
    const auto [first, last] = byNode_.equal_range(node);
    std::for_each(first, last, [&](const auto& item) { item.second->paused_ = paused; });
}

bool EventDispatcher::hasAccelerationListener() const {
    return !collect<EventListenerAcceleration>().empty();
}

// The listeners of one kind that are listening now, in the order in which they hear an event.
template <class Listener>
std::vector<RefPtr<Listener>> EventDispatcher::collect() const {
    std::vector<std::pair<Listener*, DrawPath>> ranked;
    for (const RefPtr<EventListener>& listener : listeners_) {
        auto* match = listener->isListening() ? refCast<Listener>(listener.get()) : nullptr;
        if (match) ranked.emplace_back(match, getDrawPath(listener->node_));
    }
    // Priority -1 comes before 0, and 0 before 1. Within one priority the frontmost node leads,
    // and listeners without a node come last, as their path is empty. Being stable, the sort
    // leaves listeners of the same node in the order they were added.
    std::ranges::stable_sort(ranked, [](const auto& a, const auto& b) {
        return a.first->priority_ != b.first->priority_ ? a.first->priority_ < b.first->priority_ : a.second > b.second;
    });
    // These references keep a listener alive until the event is over, even if a callback removes
    // it.
    std::vector<RefPtr<Listener>> listeners;
    listeners.reserve(ranked.size());
    for (const auto& item : ranked) listeners.emplace_back(item.first);
    return listeners;
}

// Returns the callback's answer, or false if it was not called, returns nothing or did not finish.
template <class Listener, class Callback, class... Args>
bool EventDispatcher::notify(Listener& listener, Callback Listener::*slot, const Args&... args) {
    if (!listener.isListening() || !(listener.*slot)) return false;
    const RefPtr<Node> node(listener.node_);
    // A copy, so that the callback may replace or clear its own slot while it runs.
    const Callback callback = listener.*slot;
    bool answer = false;
    runGuarded([&] {
        if constexpr (std::is_void_v<typename Callback::result_type>) {
            callback(args...);
        } else {
            answer = callback(args...);
        }
    });
    return answer;
}

// Several listeners can claim one touch. If A claims without swallowing and B claims and swallows,
// the claim lists both, and C after them is not asked.
EventDispatcher::Claim EventDispatcher::offerTouch(Touch* touch) {
    Claim claim{touch};
    for (const RefPtr<OneByOne>& listener : collect<OneByOne>()) {
        if (!notify(*listener, &OneByOne::onTouchBegan, touch)) continue;
        claim.listeners.push_back(listener);
        // Read after the callback, which may have just changed it.
        claim.swallowed = listener->isSwallowTouches();
        if (claim.swallowed) break;
    }
    return claim;
}

bool EventDispatcher::dispatchOneByOne(TouchPhase phase, Touch* touch) {
    // A claim is stored even if nobody claimed the touch. Without it the later phases would not be
    // found below and would be kept from the all-at-once listeners.
    if (phase == TouchPhase::Began) return inputEnabled_ && !claims_.emplace_back(offerTouch(touch)).swallowed;

    const auto found = std::ranges::find_if(claims_, [&](const Claim& claim) { return claim.touch == touch; });
    if (found == claims_.end()) return false;
    // Callbacks may change the claims, so the loop works on a copy, and a finished touch is
    // dropped before they run.
    const Claim claim = *found;
    if (phase != TouchPhase::Moved) claims_.erase(found);
    for (const RefPtr<OneByOne>& listener : claim.listeners) {
        notify(*listener, kOneByOneSlots[static_cast<size_t>(phase)], touch);
    }
    return !claim.swallowed;
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<RefPtr<Touch>>& touches) {
    // Collected before any one-by-one callback runs, so that a listener added by one of them waits
    // for the next event.
    const auto listeners = collect<AllAtOnce>();
    std::vector<Touch*> unswallowed;
    for (const RefPtr<Touch>& touch : touches) {
        if (dispatchOneByOne(phase, touch.get())) unswallowed.push_back(touch.get());
    }
    if (unswallowed.empty()) return;
    for (const auto& listener : listeners) notify(*listener, kAllAtOnceSlots[static_cast<size_t>(phase)], unswallowed);
}

// The new listener takes the old one's place in the claim without being asked through
// onTouchBegan. Whether the touch is swallowed stays as it was.
void EventDispatcher::handOverTouch(Touch* touch, OneByOne* from, OneByOne* to) {
    for (Claim& claim : claims_) {
        if (claim.touch == touch) std::ranges::replace(claim.listeners, RefPtr(from), RefPtr(to));
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    // A release passes even while input is off, so a key that went down before can still come up.
    if (pressed && !inputEnabled_) return;
    const auto slot = pressed ? &EventListenerKeyboard::onKeyPressed : &EventListenerKeyboard::onKeyReleased;
    for (const auto& listener : collect<EventListenerKeyboard>()) notify(*listener, slot, key);
}

void EventDispatcher::dispatchAcceleration(Acceleration sample) {
    if (!inputEnabled_) return;
    for (const auto& listener : collect<EventListenerAcceleration>()) {
        // All listeners get the same local copy. The pointer is good only during the call, and a
        // change by one is seen by the next.
        notify(*listener, &EventListenerAcceleration::onAcceleration, &sample);
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, Ref* payload) {
    const RefPtr<Ref> held(payload);
    for (const auto& listener : collect<EventListenerCustom>()) {
        if (listener->eventName == name) notify(*listener, &EventListenerCustom::onEvent, payload);
    }
}

}  // namespace vantor2d
