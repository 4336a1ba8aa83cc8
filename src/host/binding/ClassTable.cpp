/*
 * Keeps one row per bound class and turns it into a Python type when that is first asked for. The
 * Table constructor fills the rows from ClassTable.def, ClassBinding objects add the addMembers of
 * their class, and readyTypeOf runs that function and hands the resulting tables to the
 * interpreter. Bases are readied before the classes that derive from them. describeClass runs the
 * same function to collect facts and leaves the type untouched.
 */
#include "host/binding/ClassTable.h"

#include <stdexcept>
#include <string>

#include "engine/base/Shutdown.h"

namespace vantor2dpython {
namespace {

struct BoundClass {
    const char* record;
    const char* __name__;
    const char* __doc__;
    Py_ssize_t recordSize;
    std::vector<ClassId> __bases__;
    void (*addMembers)(ClassMembers&) = nullptr;
    ClassMembers members;
    const char* module = nullptr;
    // Assigning to __class__ makes the interpreter read heap-type fields even of a static type.
    PyHeapTypeObject storage{};
};

struct Table {
    Table() {
        using enum ClassId;
// Rows are added in the order of ClassTable.def, and rowOf uses the ClassId as index, so the
// enumerators must follow the same order.
#define KESTAR_CLASS(Record, name, doc, size, ...) add(#Record, name, doc, size, {__VA_ARGS__});
#include "host/binding/ClassTable.def"
#undef KESTAR_CLASS
    }

    [[gnu::noinline]] void add(const char* record, const char* name, const char* doc, int size,
                               std::initializer_list<ClassId> bases) {
        PyTypeObject& type = rows.emplace_back(BoundClass{record, name, doc, size, bases}).storage.ht_type;
        type.ob_refcnt = 1;
        type.ob_type = &PyType_Type;
        type.tp_name = name;
        type.tp_basicsize = size;
    }

    // Grows only in the constructor: the interpreter keeps pointers into the rows, and a later
    // reallocation would leave them dangling.
    std::vector<BoundClass> rows;
};

BoundClass& rowOf(ClassId id) {
    return immortal<Table>().rows[static_cast<size_t>(id)];
}

PyObject* makeBases(const std::vector<ClassId>& ids) {
    PyRef bases = PyRef::checked(PyTuple_New(std::ssize(ids)));
    for (Py_ssize_t i = 0; i < std::ssize(ids); ++i) {
        // The tuple takes over the reference, hence the detach.
        PyTuple_SET_ITEM(bases.get(), i, PyRef::borrow(reinterpret_cast<PyObject*>(readyTypeOf(ids[i]))).detach());
    }
    return bases.detach();
}

}  // namespace

ClassBinding::ClassBinding(ClassId id, void (*addMembers)(ClassMembers&)) {
    rowOf(id).addMembers = addMembers;
}

ClassDescription describeClass(ClassId id, ClassFacts& facts) {
    const BoundClass& row = rowOf(id);
    if (row.addMembers) {
        // A throwaway ClassMembers, so the tables of a type already in use stay as they are.
        ClassMembers members{.facts = &facts};
        row.addMembers(members);
    }
    std::vector<const char*> bases;
    for (const ClassId base : row.__bases__) bases.push_back(rowOf(base).record);
    return {row.record, row.__name__, row.__doc__, bases, row.module, row.addMembers != nullptr};
}

size_t classCount() {
    return immortal<Table>().rows.size();
}

void noteModuleOf(ClassId id, const char* module) {
    rowOf(id).module = module;
}

PyTypeObject* typeObjectOf(ClassId id) {
    return &rowOf(id).storage.ht_type;
}

PyTypeObject* readyTypeOf(ClassId id) {
    BoundClass& row = rowOf(id);
    PyTypeObject* type = typeObjectOf(id);
    if (type->tp_flags & Py_TPFLAGS_READY) return type;
    if (!row.addMembers) throw std::logic_error(std::string(row.__name__) + " has no binding");

    // The type will point into these vectors, so they live in the row. Starting from empty keeps a
    // second attempt after a failure from adding the entries twice.
    ClassMembers& members = row.members = {};
    row.addMembers(members);
    // The interpreter finds the end of each table by an empty entry. Both go in before data() is
    // read, since appending may move the vector.
    members.__methods__.emplace_back();
    members.__getsets__.emplace_back();

    // Without a version tag the interpreter never caches what an attribute's name finds on the type, nor on any script
    // class derived from it, and searches each class's dict at every access. Nothing changes the dict but
    // type_setattro, which drops the cached answers.
    // NOLINTNEXTLINE(misc-redundant-expression): the interpreter's default flags hold two zeros.
    type->tp_flags |= Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE | Py_TPFLAGS_HAVE_VERSION_TAG;
    type->tp_doc = row.__doc__;
    type->tp_new = members.__new__;
    type->tp_init = members.__init__;
    type->tp_dealloc = members.__del__;
    type->tp_methods = members.__methods__.data();
    type->tp_getset = members.__getsets__.data();
    if (!row.__bases__.empty()) type->tp_bases = makeBases(row.__bases__);
    if (PyType_Ready(type) < 0) throw PythonError{};
    Py_INCREF(type);
    return type;
}

PyRef allocateRecord(PyTypeObject* type) {
    return PyRef::checked(type->tp_alloc(type, 0));
}

}  // namespace vantor2dpython
