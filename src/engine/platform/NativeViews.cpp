/*
 * Hands out one shared, mutable set of view factories for the whole program.
 */
#include "engine/platform/NativeViews.h"

#include "engine/base/Shutdown.h"

namespace vantor2d {

NativeViews& getNativeViews() {
    return immortal<NativeViews>();
}

}  // namespace vantor2d
