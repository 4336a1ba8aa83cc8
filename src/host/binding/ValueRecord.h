#pragma once

#include <optional>

#include "engine/base/Vertex.h"
#include "host/binding/ClassTable.h"

namespace vantor2dpython {

// The bound class of an engine value type.
template <class T>
struct ValueClass;

#define KESTAR_VALUE_CLASS(T)  \
    template <>                \
    struct ValueClass<T> {     \
        using Record = CPy##T; \
    }
KESTAR_VALUE_CLASS(Vec2);
KESTAR_VALUE_CLASS(Vec3);
KESTAR_VALUE_CLASS(Size);
KESTAR_VALUE_CLASS(Rect);
KESTAR_VALUE_CLASS(Color3B);
KESTAR_VALUE_CLASS(Color4B);
KESTAR_VALUE_CLASS(Color4F);
KESTAR_VALUE_CLASS(Tex2F);
KESTAR_VALUE_CLASS(BlendFunc);
KESTAR_VALUE_CLASS(TexParams);
KESTAR_VALUE_CLASS(Quad2);
KESTAR_VALUE_CLASS(Quad3);
KESTAR_VALUE_CLASS(T2F_Quad);
KESTAR_VALUE_CLASS(V2F_C4B_T2F);
KESTAR_VALUE_CLASS(V2F_C4F_T2F);
KESTAR_VALUE_CLASS(V3F_C4B_T2F);
KESTAR_VALUE_CLASS(V2F_C4B_T2F_Quad);
KESTAR_VALUE_CLASS(V2F_C4F_T2F_Quad);
KESTAR_VALUE_CLASS(V3F_C4B_T2F_Quad);
#undef KESTAR_VALUE_CLASS

template <class T>
concept BoundValue = requires {
    typename ValueClass<T>::Record;
};

// A view keeps the record that it points into alive.
void holdOwnerOfView(PyObject* view, PyObject* owner);
void releaseOwnerOfView(PyObject* view);

// A record that holds a value, or views one inside another record.
template <class T>
struct ValueRecord : __CPyClassBase {
    static void __new__(ValueRecord& self) { self.m_pObject = &self.m_Value; }

    ~ValueRecord() {
        if (m_pObject != &m_Value) releaseOwnerOfView(this);
    }

    T& value() { return *m_pObject; }

    T* m_pObject;
    T m_Value;
    bool m_bCopy;  // filled by a binding as a copy of an engine value
};

// A point is always a copy, never a view.
template <>
struct ValueRecord<Vec2> : __CPyClassBase {
    Vec2& value() { return m_Value; }

    Vec2 m_Value;
};

// The value of a Python object of T's bound type; nothing for any other object, and for null.
template <BoundValue T>
std::optional<T> valueOf(PyObject* object) {
    if (!isInstance<typename ValueClass<T>::Record>(object)) return std::nullopt;
    return static_cast<ValueRecord<T>*>(object)->value();
}

template <BoundValue T>
PyRef makeCopy(const T& value) {
    PyRef object = allocateRecord(__CPyClassBase::GetType<typename ValueClass<T>::Record>());
    auto& record = *static_cast<ValueRecord<T>*>(object.get());
    record.m_Value = value;
    if constexpr (!std::is_same_v<T, Vec2>) {
        record.m_pObject = &record.m_Value;
        record.m_bCopy = true;
    }
    return object;
}

template <BoundValue T>
PyRef makeView(T& value, PyObject* owner) {
    PyRef object = makeCopy(value);
    if constexpr (!std::is_same_v<T, Vec2>) {
        holdOwnerOfView(object.get(), owner);
        auto& record = *static_cast<ValueRecord<T>*>(object.get());
        record.m_pObject = &value;
        record.m_bCopy = false;
    }
    return object;
}

}  // namespace vantor2dpython
