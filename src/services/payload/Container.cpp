#include "services/payload/Container.h"

#include "services/payload/Dict.h"
#include "services/payload/List.h"

namespace vantor2dpython {
namespace {

bool isContainer(Tag tag) {
    return tag == Tag::Dict || tag == Tag::List;
}

}  // namespace

int32_t Container::CacheData(const void* bytes, int32_t length) {
    if (!bytes || length <= 0) return -1;
    const int32_t offset = cache_.GetDataSize();
    cache_.Append(bytes, length);
    return offset;
}

int32_t Container::beginLoad(CBufferReader& reader) {
    cache_.Reset(false);
    __DATA_HEADER header{};
    return reader.readInto(header) && header.tag == GetDataType() && header.length > 0 ? header.length : 0;
}

std::optional<__DATA_NODE> Container::cacheValue(Tag tag, const void* value, int32_t length) {
    const int32_t offset = cache_.GetDataSize();
    if (isContainer(tag)) {
        IData* nested = value ? *static_cast<IData* const*>(value) : nullptr;
        if (!nested) return std::nullopt;
        nested->Dump(cache_);
        return __DATA_NODE{{tag, cache_.GetDataSize() - offset}, nullptr, offset};
    }
    if (length < widthOf(tag)) return std::nullopt;
    if (value && (tag == Tag::TerminatedText || tag == Tag::OtherText)) value = *static_cast<const char* const*>(value);
    CacheData(value, length);
    return __DATA_NODE{{tag, length}, nullptr, value ? offset : -1};
}

IData* Container::makeChild(const __DATA_NODE& node, std::unique_ptr<Child>& child) {
    if (child) return child->data.get();
    const char* bytes = bytesOf(node);
    if (!isContainer(node.header.tag) || !bytes || node.header.length == 0) return nullptr;
    const auto kind = static_cast<Tag>(bytes[0]);
    if (!isContainer(kind)) return nullptr;

    auto made = std::make_unique<Child>();
    made->data = kind == Tag::Dict ? std::unique_ptr<IData>(std::make_unique<Dict>()) : std::make_unique<List>();
    if (node.cacheOffset >= 0) bytes = made->ownBytes.assign(bytes, node.header.length).data();
    CBufferReader reader(bytes, node.header.length);
    made->data->Load(reader);
    child = std::move(made);
    return child->data.get();
}

int32_t Container::dumpValue(IAutoExpandBuffer& buffer, const __DATA_NODE& node, const std::unique_ptr<Child>& child) {
    const int32_t start = buffer.GetDataSize();
    if (IData* nested = childOf(node, child)) {
        nested->Dump(buffer);
    } else {
        buffer.Append(bytesOf(node), node.header.length);
    }
    return buffer.GetDataSize() - start;
}

}  // namespace vantor2dpython
