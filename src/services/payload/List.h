#pragma once

#include <vector>

#include "services/payload/Container.h"

namespace vantor2dpython {

// A list of the tagged format. It owns its children, and the bytes of the items that were added to it.
class List final : public Container {
public:
    // Gets either `bytes` or `child`, and must not change the list.
    using Callback = bool (*)(int32_t callsSoFar, int32_t itemCount, const __DATA_NODE& item, const char* bytes,
                              IData* child, void* userData);

    Tag GetDataType() const override { return Tag::List; }
    void Load(CBufferReader& reader) override;
    void Dump(IAutoExpandBuffer& buffer) override;

    // Visits the items that have their bytes, in order. Returns how many calls answered true.
    int32_t Each(Callback callback, void* userData);

    void __Add(Tag tag, const void* value, int32_t length);
    const char* __Get(size_t index, int32_t& length, const __DATA_NODE*& item);
    IData* __GetData(size_t index);
    void __Remove(size_t index);

private:
    struct Item {
        __DATA_NODE node;
        std::unique_ptr<Child> child;
    };

    std::vector<Item> items_;
};

}  // namespace vantor2dpython
