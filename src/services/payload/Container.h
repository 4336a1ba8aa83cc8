#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/buffers/BufferReader.h"
#include "services/payload/Format.h"

namespace vantor2dpython {

// A dictionary or list of the tagged format. What Load() read stays in the reader's bytes, which must outlive its use.
class IData {
public:
    virtual ~IData() = default;

    virtual Tag GetDataType() const = 0;
    virtual void Load(CBufferReader& reader) = 0;
    virtual void Dump(IAutoExpandBuffer& buffer) = 0;
};

// A value as a container keeps it.
struct [[gnu::packed]] __DATA_NODE {
    __DATA_HEADER header;
    const char* bytes;    // null when they were cut off or lie in the cache
    int32_t cacheOffset;  // -1 when they do not lie in the cache
};

// What Dict and List share: a cache for the values that were put in by hand, and nested containers parsed on request.
class Container : public IData {
public:
    // The offset of the copy in the cache; -1 when there is nothing to copy.
    int32_t CacheData(const void* bytes, int32_t length);

protected:
    struct Child {
        std::string ownBytes;  // the cache moves as it grows, so a child of cached bytes reads a copy
        std::unique_ptr<IData> data;
    };

    // Empties the cache and reads the container header: the count, or 0 for anything but a container of this kind.
    int32_t beginLoad(CBufferReader& reader);
    // Steps over a value. Nothing when its length is negative or less than its tag's width.
    static std::optional<__DATA_NODE> readValue(CBufferReader& reader, __DATA_HEADER header) {
        const __DATA_NODE node{header, reader.read(header.length), -1};
        return header.length >= widthOf(header.tag) ? std::optional(node) : std::nullopt;
    }

    // `value` points at the bytes; for tags 3 and 11 at a `const char*`, for tags 7 and 8 at an `IData*`.
    std::optional<__DATA_NODE> cacheValue(Tag tag, const void* value, int32_t length);
    const char* bytesOf(const __DATA_NODE& node) {
        return node.cacheOffset >= 0 ? cache_.GetPtr() + node.cacheOffset : node.bytes;
    }
    IData* makeChild(const __DATA_NODE& node, std::unique_ptr<Child>& child);
    // The child, if there is one of the kind that the value's tag names.
    static IData* childOf(const __DATA_NODE& node, const std::unique_ptr<Child>& child) {
        return child && child->data->GetDataType() == node.header.tag ? child->data.get() : nullptr;
    }
    // A value whose bytes are missing is left out of a dump, where its header would claim its neighbours' bytes.
    bool isWhole(const __DATA_NODE& node) { return node.header.length == 0 || bytesOf(node); }
    // Writes a value's bytes and returns how many they are.
    int32_t dumpValue(IAutoExpandBuffer& buffer, const __DATA_NODE& node, const std::unique_ptr<Child>& child);

private:
    CAutoExpandBuffer<512> cache_;
};

}  // namespace vantor2dpython
