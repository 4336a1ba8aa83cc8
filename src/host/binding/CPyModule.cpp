/*
 * Builds a Python module from what a CPyModule has collected. The constructor makes the object
 * that all module functions get as self, the add methods gather types, functions and constants,
 * and Embed then creates the module and fills it. Whatever is added after Embed does not reach the
 * module.
 */
#include "host/binding/CPyModule.h"

#include <list>

#include "engine/base/Shutdown.h"

namespace vantor2dpython {
namespace {

// The interpreter's function objects point into these for the rest of the process.
struct FunctionTables : std::list<std::vector<PyMethodDef>> {};

// The type gets no flags and no constructor, so scripts can neither create nor subclass it.
PyObject* makeClassBase() {
    PyTypeObject* type = __CPyClassBase::GetTypeObject<__CPyClassBase>();
    type->tp_dealloc = [](PyObject* self) { PyObject_Del(self); };
    if (PyType_Ready(type) < 0) throw PythonError{};
    Py_INCREF(type);
    return PyRef::checked(_PyObject_New(type)).detach();
}

}  // namespace

CPyModule::CPyModule(const char* name, const char* doc) : m_szName(name), m_szDoc(doc) {
    if (!m_pClassBase) m_pClassBase = makeClassBase();
}

void CPyModule::addType(ClassId id) {
    PyTypeObject* type = readyTypeOf(id);
    noteModuleOf(id, m_szName);
    m_mapTypes.emplace(type->tp_name, PyRef::borrow(reinterpret_cast<PyObject*>(type)));
}

void CPyModule::Embed(const char* parent, const char* attribute) {
    if (!m_vecMethods.empty()) {
        // The builder is a local, so the table is copied to where it outlives it; the empty entry
        // ends it, and data() is taken last because appending may move the entries.
        std::vector<PyMethodDef>& table = immortal<FunctionTables>().emplace_back(m_vecMethods);
        table.emplace_back();
        m_pMethodTable = table.data();
    }
    PyObject* module = Py_InitModule4(m_szName, m_pMethodTable, m_szDoc, m_pClassBase, PYTHON_API_VERSION);
    if (!module) return;

    if (const PyRef parentModule = PyRef::steal(parent ? PyImport_ImportModule(parent) : nullptr)) {
        PyObject_SetAttrString(parentModule.get(), attribute, module);
    }
    for (const auto& [name, value] : m_mapIntConsts) PyModule_AddIntConstant(module, name, value);
    for (const auto& [name, value] : m_mapStrConsts) PyModule_AddStringConstant(module, name, value);
    // PyModule_AddObject takes over a reference, so it gets one of its own and the map keeps the
    // other.
    for (const auto& [name, type] : m_mapTypes) PyModule_AddObject(module, name, PyRef(type).detach());
}

void RegisterGLConst() {
    CPyModule("gl", "A python wrapper for gl const").Embed(nullptr, nullptr);
}

}  // namespace vantor2dpython
