#pragma once

#include <cstdint>
#include <vector>

#include "host/binding/PyRef.h"

namespace vantor2dpython {

// Every bound class is declared here, so that any floor can name a type without including its binding.
#define KESTAR_CLASS(Record, ...) struct Record;
#include "host/binding/ClassTable.def"
#undef KESTAR_CLASS

enum class ClassId : uint8_t {
#define KESTAR_CLASS(Record, ...) Record,
#include "host/binding/ClassTable.def"
#undef KESTAR_CLASS
};

template <class Record>
struct ClassRow;

#define KESTAR_CLASS(Record, name, doc, size, ...)      \
    template <>                                         \
    struct ClassRow<Record> {                           \
        static constexpr ClassId kId = ClassId::Record; \
        static constexpr size_t kSize = size;           \
        static constexpr const char* kName = name;      \
    };
#include "host/binding/ClassTable.def"
#undef KESTAR_CLASS

struct ClassFacts;

// What a binding adds to its row of the table.
struct ClassMembers {
    ClassFacts* facts = nullptr;  // filled as well, when the reference asks for them
    newfunc __new__ = nullptr;
    initproc __init__ = nullptr;
    destructor __del__ = nullptr;
    std::vector<PyMethodDef> __methods__;
    std::vector<PyGetSetDef> __getsets__;
};

// Ties a binding to its row while the library loads. KESTAR_BIND makes these.
struct ClassBinding {
    ClassBinding(ClassId id, void (*addMembers)(ClassMembers&));
};

// A row as the reference shows it. The facts are read from the binding's table each time.
struct ClassDescription {
    const char* record;
    const char* name;
    const char* doc;
    std::vector<const char*> bases;  // their records' names
    const char* module;              // null for a type that no module holds
    bool bound;                      // false for a row that has no binding
};
ClassDescription describeClass(ClassId id, ClassFacts& facts);
size_t classCount();

// Which module holds a type. The module builder tells.
void noteModuleOf(ClassId id, const char* module);

// The type object as an identity, with only its head filled.
PyTypeObject* typeObjectOf(ClassId id);

// The type object, readied after its bases on first use.
PyTypeObject* readyTypeOf(ClassId id);

// The head of every record. Records are allocated zero-filled and no constructor runs over them, so every field must
// be valid as zeros; their destructors do run.
struct __CPyClassBase : PyObject {
    template <class Record>
    static PyTypeObject* GetTypeObject() {
        static PyTypeObject* const typeinfo = typeObjectOf(ClassRow<Record>::kId);
        return typeinfo;
    }

    template <class Record>
    static PyTypeObject* GetType() {
        PyTypeObject* type = GetTypeObject<Record>();
        return (type->tp_flags & Py_TPFLAGS_READY) ? type : readyTypeOf(ClassRow<Record>::kId);
    }

    // What deleting a property does.
    enum class OnDelete : uint8_t {
        Raise,   // TypeError
        Ignore,  // nothing
        ByKind,  // a number raises, a flag goes off, anything else stays
    };

    // Defaults that a binding hides with its own.
    static constexpr OnDelete kOnDelete = OnDelete::Raise;
    static constexpr const char* kCastError = nullptr;  // the text of the ValueError that an engine exception becomes
    static constexpr bool kInstantiable = true;         // when false, calling the type gives None
};

// Whether an object is of a bound type or of a type derived from it.
template <class Record>
bool isInstance(PyObject* object) {
    return object && PyObject_TypeCheck(object, __CPyClassBase::GetTypeObject<Record>());
}

// A zero-filled record; neither __new__ nor __init__ runs.
PyRef allocateRecord(PyTypeObject* type);

}  // namespace vantor2dpython
