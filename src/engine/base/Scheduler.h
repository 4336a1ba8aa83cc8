#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Timer.h"

namespace vantor2d {

// Calls callbacks from the frame loop: first the per-frame updates by rising priority, then the timed ones in the order
// they were scheduled. What is scheduled during a frame starts with the next. The director owns it.
//
// A target only names a registration, and is never used as an object. It unschedules itself before it dies.
class Scheduler : public Ref {
public:
    using Callback = std::function<void(float elapsed)>;
    using Target = const void*;

    // Under a key that the target already uses, the first callback stays and only its timing starts anew.
    void schedule(Callback callback, Target target, float interval, uint32_t repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, Target target);
    bool isScheduled(const std::string& key, Target target) const { return findTimed(key, target) != nullptr; }

    // A target has one update. Scheduling it again with the same priority changes nothing.
    void scheduleUpdate(Callback callback, Target target, int priority, bool paused);
    void unscheduleUpdate(Target target);

    void unscheduleAllForTarget(Target target);
    void unscheduleAll();
    void setTargetPaused(Target target, bool paused);

    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }
    // How far the game's time moves during `delta` real seconds. Always finite.
    float scale(float delta) const;

    void update(float delta);

private:
    struct Entry {
        Target target;
        // Null once unscheduled. Shared with a call in progress.
        std::shared_ptr<Callback> callback;
        bool paused;
        bool isUpdate;
        int priority = 0;
        std::string key;
        Cadence cadence;
    };
    using Queue = std::vector<std::unique_ptr<Entry>>;

    void add(Queue& queue, Entry entry);
    void remove(Entry* entry);
    Entry* findTimed(const std::string& key, Target target) const;
    Entry* findUpdate(Target target) const;
    template <class Predicate>
    Entry* find(Target target, Predicate matches) const;
    void tidy();

    Queue updates_;
    Queue timed_;
    std::unordered_multimap<Target, Entry*> byTarget_;
    float timeScale_ = 1;
    bool updatesSorted_ = true;
    bool updating_ = false;
};

}  // namespace vantor2d
