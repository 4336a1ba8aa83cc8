#pragma once

#include "engine/base/Ref.h"
#include "host/binding/ClassTable.h"

namespace vantor2d {
class Node;
}

namespace vantor2dpython {

// A record over an engine object. It does not keep the object alive, and is emptied when the object dies.
struct ObjectRecord : __CPyClassBase {
    static constexpr OnDelete kOnDelete = OnDelete::Ignore;

    ~ObjectRecord() { setObject(nullptr); }

    Ref* getObject() const { return m_pObject; }
    void setObject(Ref* object);

    // Stands for a new object, which lives until the frame ends unless the script hands it to the engine.
    void setNewObject(RefPtr<Ref> object) { setObject(std::move(object).autorelease()); }

private:
    friend class Watchers;

    Ref* m_pObject;
};

// Base of a binding whose members act on the engine class T.
template <class T>
struct EngineRecord : ObjectRecord {
    using Engine = T;
};

// The engine object of a "Ref" object. Null for any other Python object, and for null.
inline Ref* engineObjectOf(PyObject* object) {
    return isInstance<CPyRef>(object) ? static_cast<ObjectRecord*>(object)->getObject() : nullptr;
}

// The engine object of a Python object, when the one is a T and the other of the bound type Record.
template <class T, class Record = CPyRef>
RefPtr<T> unwrap(PyObject* object) {
    return isInstance<Record>(object) ? refCast<T>(static_cast<ObjectRecord*>(object)->getObject()) : nullptr;
}

// A new record over an engine object, or over nothing. Neither __new__ nor __init__ runs.
PyRef makeBare(PyTypeObject* type, Ref* object);

template <class Record>
PyRef bare(Ref* object) {
    return makeBare(__CPyClassBase::GetType<Record>(), object);
}

// The same for an object that was just made: the autorelease pool keeps it until the frame ends.
template <class Record>
PyRef bareNew(RefPtr<Ref> object) {
    return bare<Record>(std::move(object).autorelease());
}

template <class Record>
PyRef bareOrNone(Ref* object) {
    return object ? bare<Record>(object) : PyRef::none();
}

// A bare record handed to a callback. It goes empty when the loan ends, even if the script keeps it.
class Loan {
public:
    explicit Loan(PyRef record) : record_(std::move(record)) {}
    Loan(Loan&&) = default;
    ~Loan() {
        if (record_) static_cast<ObjectRecord*>(record_.get())->setObject(nullptr);
    }

    PyObject* get() const { return record_.get(); }

private:
    PyRef record_;
};

// A wrapper's own Python object, or else a new bare one of the wrapper's type. Null when the object is no wrapper.
PyRef wrapperObjectOf(Ref* object);

// The same, but a bare Record over whatever is no wrapper, null included.
template <class Record>
PyRef peerOrBare(Ref* object) {
    PyRef peer = wrapperObjectOf(object);
    return peer ? peer : bare<Record>(object);
}

// The one way from an engine node to Python: wrapperObjectOf, or else createWidgetObject.
PyRef GetOrCreatePythonObject(Node& node);

// A new bare object whose type is chosen from the node's description.
PyRef createWidgetObject(Node& node);

// Takes one engine reference that the script owns and may give back.
void retainForScript(Ref& object);

// Takes one such reference away from the script. Null, with a log line, when it owns none.
RefPtr<Ref> takeScriptReference(Ref& object, const char* operation);

// Gives back all that scripts still own, at shutdown.
void releaseScriptReferences();

}  // namespace vantor2dpython
