/*
 * Keeps per-frame updates and timed callbacks in two queues and runs both from update(). The
 * queues own the entries, while byTarget_ lists those still scheduled and serves the lookups by
 * target. Unscheduling takes an entry out of byTarget_ and clears its callback; tidy() erases it
 * from its queue at the start of a later update(). Callbacks can therefore schedule and unschedule
 * freely while the queues are being walked.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Guarded.h"

namespace vantor2d {

template <class Predicate>
Scheduler::Entry* Scheduler::find(Target target, Predicate matches) const {
    const auto [first, last] = byTarget_.equal_range(target);
    const auto found = std::find_if(first, last, [&](const auto& item) { return matches(*item.second); });
    return found == last ? nullptr : found->second;
}

Scheduler::Entry* Scheduler::findTimed(const std::string& key, Target target) const {
    return find(target, [&](const Entry& entry) { return !entry.isUpdate && entry.key == key; });
}

Scheduler::Entry* Scheduler::findUpdate(Target target) const {
    return find(target, [](const Entry& entry) { return entry.isUpdate; });
}

void Scheduler::add(Queue& queue, Entry entry) {
    // Each entry has its own allocation, so the pointers in byTarget_ stay valid when the vector
    // grows.
    Entry* added = queue.emplace_back(std::make_unique<Entry>(std::move(entry))).get();
    byTarget_.emplace(added->target, added);
}

// The entry stays in its queue, which may be being walked, until the next frame tidies it away.
void Scheduler::remove(Entry* entry) {
    if (!entry) return;
    const auto [first, last] = byTarget_.equal_range(entry->target);
    // The entry must still be listed under its target, because erase() needs an iterator to a real
    // item.
    byTarget_.erase(std::find_if(first, last, [&](const auto& item) { return item.second == entry; }));
    entry->callback.reset();
}

void Scheduler::schedule(Callback callback, Target target, float interval, uint32_t repeat, float delay, bool paused,
                         const std::string& key) {
    const Cadence cadence(interval, repeat, delay);
    if (Entry* existing = findTimed(key, target)) {
        existing->cadence = cadence;
        return;
    }
    add(timed_, {target, std::make_shared<Callback>(std::move(callback)), paused, false, 0, key, cadence});
}

void Scheduler::unschedule(const std::string& key, Target target) {
    remove(findTimed(key, target));
}

void Scheduler::scheduleUpdate(Callback callback, Target target, int priority, bool paused) {
    Entry* existing = findUpdate(target);
    if (existing && existing->priority == priority) return;
    remove(existing);
    // Only a priority below the last one calls for a sort: after 0 and 5, adding 3 clears the flag
    // and adding 5 does not.
    if (!updates_.empty() && priority < updates_.back()->priority) updatesSorted_ = false;
    add(updates_, {target, std::make_shared<Callback>(std::move(callback)), paused, true, priority});
}

void Scheduler::unscheduleUpdate(Target target) {
    remove(findUpdate(target));
}

void Scheduler::unscheduleAllForTarget(Target target) {
    while (Entry* entry = find(target, [](const Entry&) { return true; })) remove(entry);
}

void Scheduler::unscheduleAll() {
    while (!byTarget_.empty()) remove(byTarget_.begin()->second);
}

void Scheduler::setTargetPaused(Target target, bool paused) {
    const auto [first, last] = byTarget_.equal_range(target);
    std::for_each(first, last, [&](const auto& item) { item.second->paused = paused; });
}

float Scheduler::scale(float delta) const {
    const float scaled = delta * timeScale_;
    // An infinite or NaN step would spoil the running times of the cadences, so it counts as no
    // time.
    return std::isfinite(scaled) ? scaled : 0;
}

void Scheduler::tidy() {
    for (Queue* queue : {&updates_, &timed_}) std::erase_if(*queue, [](const auto& entry) { return !entry->callback; });
    // The sort is stable, so updates of equal priority keep the order in which they were
    // scheduled.
    if (!std::exchange(updatesSorted_, true)) std::ranges::stable_sort(updates_, {}, &Entry::priority);
}

void Scheduler::update(float delta) {
    if (updating_) return;
    const ScopedFlag updating(updating_);
    tidy();
    delta = scale(delta);

    // A nested update() returns before tidy(), so during the walk the queues can only grow and
    // indices below these counts stay valid.
    const size_t updateCount = updates_.size();
    const size_t timedCount = timed_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        if (updates_[i]->paused) continue;
        // The copied pointer keeps the function alive when it unschedules itself while running.
        if (const auto callback = updates_[i]->callback) runGuarded([&] { (*callback)(delta); });
    }
    for (size_t i = 0; i < timedCount; ++i) {
        Entry& entry = *timed_[i];
        if (entry.paused || !entry.callback) continue;
        const auto elapsed = entry.cadence.advance(delta);
        if (!elapsed) continue;
        const auto callback = entry.callback;
        // The key is free before the last call, which may then schedule it again.
        if (entry.cadence.isSpent()) remove(&entry);
        runGuarded([&] { (*callback)(*elapsed); });
    }
}

}  // namespace vantor2d
