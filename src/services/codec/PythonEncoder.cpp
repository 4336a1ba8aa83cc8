#include <algorithm>
#include <stdexcept>

#include "services/codec/PythonCodec.h"

namespace vantor2dpython {
namespace {

enum class Kind : uint8_t { Unwritten, Bool, Int, Long, Float, Str, Unicode, Dict, Sequence };

Kind kindOf(PyObject* value) {
    if (PyInt_Check(value)) return PyBool_Check(value) ? Kind::Bool : Kind::Int;
    if (PyString_Check(value)) return Kind::Str;
    if (PyFloat_CheckExact(value)) return Kind::Float;
    if (PyDict_Check(value)) return Kind::Dict;
    if (PyLong_Check(value)) return Kind::Long;
    if (PyUnicode_Check(value)) return Kind::Unicode;
    if (PyFloat_Check(value)) return Kind::Float;
    return PySequence_Check(value) ? Kind::Sequence : Kind::Unwritten;
}

// Writes one payload front to back. Each header is reserved first and filled in, by offset, once its value is written.
// It keeps a cursor of its own, which spares a virtual call for every few bytes.
class PayloadWriter {
public:
    explicit PayloadWriter(IAutoExpandBuffer& buffer) : buffer_(buffer) { takeCursor(); }

    // The outermost container, or nothing.
    bool writePayload(PyObject* container, Kind kind) {
        const auto start = static_cast<uint32_t>(size_);
        try {
            writeValue(container, kind);
            commit();
            return true;
        } catch (const PythonError&) {
            PyErr_Clear();
        } catch (const std::length_error&) {
        }
        buffer_.CopyFrom(buffer_.GetPtr(), start);
        return false;
    }

private:
    Tag writeValue(PyObject* value, Kind kind) {
        switch (kind) {
            case Kind::Bool: return writeNumber(Tag::Bool, value == Py_True);
            case Kind::Int: return writeInteger(PyInt_AS_LONG(value));
            case Kind::Long: return writeLong(value);
            case Kind::Float: return writeNumber(Tag::Double, PyFloat_AS_DOUBLE(value));
            case Kind::Str: return writeText(value);
            case Kind::Unicode: return writeText(PyRef::checked(PyUnicode_AsUTF8String(value)).get());
            default: return writeContainer(value, kind == Kind::Dict ? Tag::Dict : Tag::List);
        }
    }

    Tag writeContainer(PyObject* container, Tag tag) {
        // This also stops a container that holds itself.
        if (++level_ > kMaxNesting) throw std::length_error("nested too deeply");
        // A sequence of a script's own class runs code, which may change or drop anything that is being walked.
        const PyRef held = PyRef::borrow(container);
        const size_t header = reserve(sizeof(__DATA_HEADER));
        fillHeader(header, tag, tag == Tag::Dict ? writeEntries(container) : writeItems(container));
        --level_;
        return tag;
    }

    size_t writeEntries(PyObject* dict) {
        size_t count = 0;
        PyObject* key = nullptr;
        PyObject* value = nullptr;
        for (Py_ssize_t position = 0; PyDict_Next(dict, &position, &key, &value);) {
            if (!PyString_Check(key) && !PyInt_Check(key)) continue;
            const PyRef heldKey = PyRef::borrow(key);
            const PyRef heldValue = PyRef::borrow(value);
            const Kind kind = kindOf(value);
            if (kind == Kind::Unwritten) continue;
            const size_t header = reserve(sizeof(EntryHeader));
            writeKey(header, key);
            writeField(header + offsetof(EntryHeader, value), value, kind);
            ++count;
        }
        return count;
    }

    size_t writeItems(PyObject* sequence) {
        const Py_ssize_t length = PySequence_Size(sequence);
        if (length < 0) throw PythonError{};
        size_t count = 0;
        for (Py_ssize_t i = 0; i < length; ++i) {
            const PyRef item = PyRef::checked(PySequence_GetItem(sequence, i));
            const Kind kind = kindOf(item.get());
            if (kind == Kind::Unwritten) continue;
            writeField(reserve(sizeof(__DATA_HEADER)), item.get(), kind);
            ++count;
        }
        return count;
    }

    void writeKey(size_t header, PyObject* key) {
        if (PyString_Check(key)) {
            const size_t lengthWithZero = PyString_GET_SIZE(key) + 1;
            writeBytes(PyString_AS_STRING(key), lengthWithZero);
            fillHeader(header, Tag::TerminatedText, lengthWithZero);
        } else {
            fillHeader(header, writeNumber(Tag::Int32, static_cast<int32_t>(PyInt_AS_LONG(key))), sizeof(int32_t));
        }
    }

    void writeField(size_t header, PyObject* value, Kind kind) {
        const size_t start = size_;
        const Tag tag = writeValue(value, kind);
        fillHeader(header, tag, size_ - start);
    }

    Tag writeLong(PyObject* value) {
        const int64_t number = PyLong_AsLongLong(value);
        if (number == -1 && PyErr_Occurred()) throw PythonError{};
        return writeInteger(number);
    }

    Tag writeInteger(int64_t number) {
        if (!std::in_range<int32_t>(number)) return writeNumber(Tag::Int64, number);
        return writeNumber(Tag::Int32, static_cast<int32_t>(number));
    }

    template <class Number>
    Tag writeNumber(Tag tag, Number number) {
        writeBytes(&number, sizeof number);
        return tag;
    }

    Tag writeText(PyObject* text) {
        writeBytes(PyString_AS_STRING(text), PyString_GET_SIZE(text));
        return Tag::Text;
    }

    void writeBytes(const void* bytes, size_t count) {
        const size_t offset = reserve(count);
        std::memcpy(data_ + offset, bytes, count);
    }

    void fillHeader(size_t offset, Tag tag, size_t length) {
        const auto narrow = static_cast<int32_t>(length);
        data_[offset] = static_cast<char>(tag);
        std::memcpy(data_ + offset + offsetof(__DATA_HEADER, length), &narrow, sizeof narrow);
    }

    size_t reserve(size_t count) {
        if (count > capacity_ - size_) [[unlikely]] {
            grow(size_ + count);
        }
        return std::exchange(size_, size_ + count);
    }

    void grow(size_t needed) {
        if (needed > IAutoExpandBuffer::kMaxSize) throw std::length_error("payload too large");
        commit();
        buffer_.Expand(std::bit_ceil(static_cast<uint32_t>(needed)));
        takeCursor();
    }

    void commit() { buffer_.SetOffset(static_cast<uint32_t>(size_) - buffer_.GetDataSize()); }

    void takeCursor() {
        data_ = buffer_.GetPtr();
        size_ = buffer_.GetDataSize();
        capacity_ = buffer_.GetSize();
    }

    IAutoExpandBuffer& buffer_;
    char* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
    int level_ = 0;
};

}  // namespace

bool CPythonEncoder::Encode(IAutoExpandBuffer& buffer, void* object) {
    auto* container = static_cast<PyObject*>(object);
    if (!container) return false;
    if (PyDict_Check(container)) return EncodeMapData(buffer, container);
    return PySequence_Check(container) && EncodeListData(buffer, container);
}

bool CPythonEncoder::Encode(IData& container, void* object) {
    buffer_.Reset(false);
    if (!Encode(buffer_, object)) return false;
    CBufferReader reader(buffer_.GetPtr(), buffer_.GetDataSize());
    container.Load(reader);
    return true;
}

bool CPythonEncoder::EncodeMapData(IAutoExpandBuffer& buffer, PyObject* dict) {
    return PayloadWriter(buffer).writePayload(dict, Kind::Dict);
}

bool CPythonEncoder::EncodeListData(IAutoExpandBuffer& buffer, PyObject* sequence) {
    return PayloadWriter(buffer).writePayload(sequence, Kind::Sequence);
}

}  // namespace vantor2dpython
