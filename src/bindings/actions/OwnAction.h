#pragma once

#include <new>

#include "engine/base/Ref.h"

namespace vantor2dpython {

// What the `create` of each own action does: a new, initialised and autoreleased action, or null.
template <class T, class... Arguments>
T* createOwnAction(const Arguments&... arguments) {
    auto action = vantor2d::RefPtr<T>::adopt(new (std::nothrow) T);
    return action && action->initWithDuration(arguments...) ? std::move(action).autorelease() : nullptr;
}

}  // namespace vantor2dpython
