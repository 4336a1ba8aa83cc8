#pragma once

#include <functional>

#include "engine/actions/FiniteTimeAction.h"

namespace vantor2d {

template <bool kVisible>
class SetVisible : public ActionInstant {
public:
    RefPtr<FiniteTimeAction> clone() const override { return makeRef<SetVisible>(); }
    RefPtr<FiniteTimeAction> reverse() const override { return makeRef<SetVisible<!kVisible>>(); }

private:
    void fire(Node& target) override { target.setVisible(kVisible); }
};

using Show = SetVisible<true>;
using Hide = SetVisible<false>;

class ToggleVisibility : public ActionInstant {
public:
    RefPtr<FiniteTimeAction> clone() const override { return makeRef<ToggleVisibility>(); }

private:
    void fire(Node& target) override { target.setVisible(!target.isVisible()); }
};

class RemoveSelf : public ActionInstant {
public:
    explicit RemoveSelf(bool cleanup = true) : cleanup_(cleanup) {}
    RefPtr<FiniteTimeAction> clone() const override { return makeRef<RemoveSelf>(cleanup_); }

private:
    void fire(Node& target) override { target.removeFromParentAndCleanup(cleanup_); }

    bool cleanup_;
};

class Place : public ActionInstant {
public:
    explicit Place(Vec2 position) : position_(position) {}
    RefPtr<FiniteTimeAction> clone() const override { return makeRef<Place>(position_); }

private:
    void fire(Node& target) override { target.setPosition(position_); }

    Vec2 position_;
};

class CallFunc : public ActionInstant {
public:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    RefPtr<FiniteTimeAction> clone() const override { return makeRef<CallFunc>(function_); }

private:
    void fire(Node& /*target*/) override {
        const RefPtr<CallFunc> held = this;
        function_();
    }

    const std::function<void()> function_;
};

}  // namespace vantor2d
