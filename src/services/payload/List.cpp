#include "services/payload/List.h"

#include <algorithm>

namespace vantor2dpython {

void List::Load(CBufferReader& reader) {
    items_.clear();
    int32_t count = beginLoad(reader);
    items_.reserve(std::min<size_t>(count, reader.getRemaining() / sizeof(__DATA_HEADER)));
    for (__DATA_HEADER header{}; count > 0 && reader.readInto(header); --count) {
        if (const auto node = readValue(reader, header)) items_.push_back({*node});
    }
}

void List::Dump(IAutoExpandBuffer& buffer) {
    const int32_t start = __write_header(buffer, Tag::List);
    int32_t count = 0;
    for (const auto& [node, child] : items_) {
        if (!isWhole(node)) continue;
        const int32_t itemStart = __write_header(buffer, node.header.tag);
        patchLength(buffer, itemStart, dumpValue(buffer, node, child));
        ++count;
    }
    patchLength(buffer, start, count);
}

int32_t List::Each(Callback callback, void* userData) {
    const auto count = static_cast<int32_t>(items_.size());
    int32_t calls = 0;
    int32_t accepted = 0;
    for (const auto& [node, child] : items_) {
        IData* nested = childOf(node, child);
        const char* bytes = nested ? nullptr : bytesOf(node);
        if ((nested || bytes) && callback(calls++, count, node, bytes, nested, userData)) ++accepted;
    }
    return accepted;
}

void List::__Add(Tag tag, const void* value, int32_t length) {
    if (const auto node = cacheValue(tag, value, length)) items_.push_back({*node});
}

const char* List::__Get(size_t index, int32_t& length, const __DATA_NODE*& item) {
    item = index < items_.size() ? &items_[index].node : nullptr;
    length = item ? item->header.length : 0;
    return item ? bytesOf(*item) : nullptr;
}

IData* List::__GetData(size_t index) {
    return index < items_.size() ? makeChild(items_[index].node, items_[index].child) : nullptr;
}

void List::__Remove(size_t index) {
    if (index < items_.size()) items_.erase(items_.begin() + static_cast<ptrdiff_t>(index));
}

}  // namespace vantor2dpython
