#include "host/binding/Bind.h"

namespace vantor2dpython {

struct CPyRef : EngineRecord<Ref> {
    static constexpr auto kCastError = "Failed to cast internal object to type Ref *";

    // The engine class is not compared with the type: each member of the new object checks it when called.
    static PyRef typeto_Callable(CPyRef& self, PyObject* target) {
        auto* type = reinterpret_cast<PyTypeObject*>(target);
        if (!PyType_Check(target) || !PyType_IsSubtype(type, GetTypeObject<CPyRef>())) {
            throwPythonError(PyExc_TypeError, "typeto() takes a type derived from Ref");
        }
        return makeBare(type, self.getObject());
    }

    static void release_Callable(Ref& object) { takeScriptReference(object, "release"); }
    static constexpr auto retain_Callable = &retainForScript;

    static PyRef autorelease_Callable(Ref& object) {
        takeScriptReference(object, "autorelease").autorelease();
        return bare<CPyRef>(&object);
    }

    static void update_Callable(CPyRef&, float) {}
};

KESTAR_BIND(CPyRef) {
    KESTAR_METHODS(typeto, release, retain, autorelease, update);
}

}  // namespace vantor2dpython
