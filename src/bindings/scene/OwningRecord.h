#pragma once

#include "engine/scene/Touch.h"
#include "host/binding/EngineRecord.h"

namespace vantor2dpython {

// A record that stands for an engine touch of its own when a script makes it. That reference is the record's, so no
// "release" can take it away.
template <class T>
struct OwningRecord : EngineRecord<T> {
    static void __init__(OwningRecord& self) {
        if (!self.own) self.own = makeRef<Touch>();
        self.setObject(self.own.get());
    }

    RefPtr<Touch> own;
};

}  // namespace vantor2dpython
