#pragma once

#include "engine/ui/Widget.h"
#include "host/binding/Call.h"
#include "host/binding/HoldForever.h"

namespace vantor2dpython {

// A widget's listener that calls f(self, values...). It keeps alive self, the Python object that it was registered on,
// which does not keep the widget alive.
inline auto makeListener(ObjectRecord& record, const PyRef& callable) {
    holdForever(callable);
    return [self = PyRef::borrow(&record), callable](Ref* /*sender*/, const auto&... values) {
        return call(callable, self, values...);
    };
}

// The same for an event whose number scripts expect as a long.
inline auto makeLongEventListener(ObjectRecord& record, const PyRef& callable) {
    return [listener = makeListener(record, callable)](ui::Widget* widget, auto event) {
        listener(widget, Long{static_cast<long>(event)});
    };
}

}  // namespace vantor2dpython
