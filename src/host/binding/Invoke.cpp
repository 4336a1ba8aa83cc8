#include "host/binding/Invoke.h"

namespace vantor2dpython::detail {

PyRef answer(Answer answer) {
    switch (answer) {
        case Answer::False: return toPython(false);
        case Answer::Zero: return toPython(0);
        case Answer::None: break;
    }
    return PyRef::none();
}

void collectArguments(const Arguments& arguments, const MemberOptions& options, size_t required,
                      std::span<PyRef> into) {
    const bool usesKeywords = options.keywords[0] && arguments.keywords;
    if (!usesKeywords && required <= arguments.size() && arguments.size() <= into.size()) {
        for (size_t i = 0; i < arguments.size(); ++i) into[i] = PyRef::borrow(arguments[i]);
        return;
    }

    std::string format(into.size(), 'O');
    if (required < into.size()) format.insert(required, "|");
    std::array<PyObject*, kMaxParameters> objects{};
    const auto parse = [&](auto&... slots) {
        if (!options.keywords[0]) return PyArg_ParseTuple(arguments.positional, format.c_str(), &slots...);
        return PyArg_ParseTupleAndKeywords(arguments.positional, arguments.keywords, format.c_str(),
                                           const_cast<char**>(options.keywords.data()), &slots...);
    };
    if (!std::apply(parse, objects)) throw PythonError{};
    for (size_t i = 0; i < into.size(); ++i) into[i] = PyRef::borrow(objects[i]);
}

}  // namespace vantor2dpython::detail
