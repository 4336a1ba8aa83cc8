#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/binding/PyRef.h"

namespace vantor2dpython {

// Makes many dicts that hold the same str keys, such as the rows of a table. Each comes out slot for slot as if its
// keys had been set one by one in their order into a dict made by makeDictFor, so it iterates in the same order, but
// its slots are copied from a first such dict rather than looked up and filled again. Owned by whoever reads the rows,
// who keeps the keys alive as long.
class DictShape {
public:
    explicit DictShape(std::span<const PyRef> keys);

    // A new dict that maps each key to the value at its index. Takes the values; each must be set.
    PyRef make(std::span<PyRef> values) const;

private:
    struct Slot {
        uint32_t slot;
        uint32_t key;
    };

    std::span<const PyRef> keys_;
    PyRef model_;
    // Empty when keys repeat or are not all str: then make sets them one by one.
    std::vector<Slot> slots_;
};

}  // namespace vantor2dpython
