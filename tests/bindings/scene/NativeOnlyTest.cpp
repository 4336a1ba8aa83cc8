// Two bound pieces that no module offers to scripts.

#include <gtest/gtest.h>

#include <filesystem>

#include "bindings/scene/CallFuncDelegate.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Protocols.h"
#include "host/CPythonImport.h"
#include "host/binding/Call.h"

namespace vantor2dpython {
namespace {

// Gives every test an interpreter and a writable folder of its own; the interpreter is destroyed
// before the folder is removed.
class NativeOnly : public testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance().setPackageRoot(KESTAR_PACKAGE_DIR);
        ASSERT_TRUE(mkdtemp(writable_.data()));
        FileUtils::getInstance().setWritablePath(writable_);
        Singleton<CPythonImport>::instance();
        // note() records the type names of its arguments and then always raises, so one call shows
        // both what was passed and what becomes of an error.
        ASSERT_EQ(
            PyRun_SimpleString("from vantor2d import *\n"
                               "calls, layer = [], Layer()\n"
                               "def note(*arguments):\n"
                               "    calls.append([type(each).__name__ for each in arguments if each is not layer])\n"
                               "    1 / 0\n"),
            0);
    }

    void TearDown() override {
        Singleton<CPythonImport>::destroy();
        std::filesystem::remove_all(writable_);
    }

    // Both calls return borrowed references, so nothing is released here.
    static PyObject* globals() { return PyModule_GetDict(PyImport_AddModule("__main__")); }
    static PyRef evaluate(const char* code) {
        return PyRef::checked(PyRun_String(code, Py_eval_input, globals(), globals()));
    }
    static std::string textOf(const char* code) {
        // The characters belong to a temporary Python string, which lives just until the returned
        // std::string has copied them.
        return PyString_AsString(PyRef::checked(PyObject_Str(evaluate(code).get())).get());
    }

    std::string writable_ = testing::TempDir() + "kestar-XXXXXX";
};

TEST_F(NativeOnly, TheSharedDelegatePassesWhatItsRecordAsksForAndDropsErrors) {
    const PyRef note = evaluate("note"), argument = evaluate("7");
    const RefPtr<Node> layer = unwrap<Node>(evaluate("layer").get());
    // A null record must call nothing: the list checked at the end has four entries, all from the
    // loop below.
    CallFuncDelegate::share()->On_SEL_CallFuncND(layer.get(), nullptr);
    for (const bool passSender : {false, true}) {
        for (const bool hasArgument : {false, true}) {
            // The record holds plain pointers, so note and argument must outlive the call, as the
            // PyRefs above make sure.
            CallFuncNDParam call{note.get(), argument.get(), passSender, hasArgument};
            CallFuncDelegate::share()->On_SEL_CallFuncND(layer.get(), &call);
            // note() has just raised ZeroDivisionError, so a clear state here means that the
            // delegate dropped it.
            EXPECT_FALSE(PyErr_Occurred());
        }
    }
    // note() leaves out the script's own layer object, yet 'Layer' is listed, so the sender
    // arrived in another wrapper around the same node.
    EXPECT_EQ(textOf("calls"), "[[], ['int'], ['Layer'], ['Layer', 'int']]");
}

TEST_F(NativeOnly, ACreatedDelegateRunsOnceAndLeavesItsErrorSet) {
    const PyRef note = evaluate("note");
    const auto references = Py_REFCNT(note.get());
    // The copy's detached reference is handed over to the delegate, and the count taken above
    // shows later that it was given back. The weak pointer does not keep the delegate alive, so it
    // can tell when the delegate is gone.
    const WeakPtr<CallFuncDelegate> delegate = CallFuncDelegate::create(PyRef(note).detach());
    delegate.get()->On_SEL_CallFuncO(nullptr);

    EXPECT_TRUE(PyErr_ExceptionMatches(PyExc_ZeroDivisionError));
    // textOf() below runs Python code, which must not begin with an error pending.
    PyErr_Clear();
    EXPECT_FALSE(delegate);
    EXPECT_EQ(Py_REFCNT(note.get()), references);
    // The null sender reached the function as an object of type Ref.
    EXPECT_EQ(textOf("calls"), "[['Ref']]");
}

TEST_F(NativeOnly, TheLabelProtocolTakesAnyValueAsText) {
    // A node that also implements the protocol natively, so the script's assignment can be
    // followed into C++.
    struct Caption : Node, LabelProtocol {
        const std::string& getString() const override { return text; }
        void setString(const std::string& value) override { text = value; }
        std::string text;
    };
    const auto caption = makeRef<Caption>();
    auto* protocol = reinterpret_cast<PyObject*>(__CPyClassBase::GetType<CPyLabelProtocol>());
    // The type is put into __main__ by hand so that the script below can name it.
    PyDict_SetItemString(globals(), "LabelProtocol", protocol);
    PyDict_SetItemString(globals(), "node", bare<CPyNode>(caption.get()).get());
    // typeto views the existing node as a class with both bases; without it the plain Node wrapper
    // would not offer String.
    ASSERT_EQ(PyRun_SimpleString("label = node.typeto(type('Label', (Node, LabelProtocol), {}))\nlabel.String = 12"),
              0);

    // The integer 12 arrives as text, and a LabelProtocol with no native object behind it reads as
    // None.
    EXPECT_EQ(caption->text, "12");
    EXPECT_EQ(textOf("label.String, LabelProtocol().String"), "('12', None)");
}

}  // namespace
}  // namespace vantor2dpython
