#include "host/binding/Reference.h"

#include "host/binding/Bind.h"
#include "host/binding/Dicts.h"

namespace vantor2dpython {
namespace {

PyRef dictOf(std::initializer_list<std::pair<const char*, PyRef>> entries) {
    PyRef dict = makeDictFor(entries.size());
    for (const auto& [key, value] : entries) setItem(dict, toPython(key), value);
    return dict;
}

const char* kindOf(MemberFacts::Kind kind) {
    switch (kind) {
        case MemberFacts::Kind::Method: return "method";
        case MemberFacts::Kind::StaticMethod: return "static method";
        case MemberFacts::Kind::Property: return "property";
        case MemberFacts::Kind::Constructor: return "constructor";
    }
    return "";
}

PyRef describe(const MemberFacts& member) {
    return dictOf({{"name", toPython(member.name)},
                   {"kind", toPython(kindOf(member.kind))},
                   {"parameters", makeList(member.parameters)},
                   {"required", toPython(member.required)},
                   {"keywords", makeList(member.keywords)},
                   {"form", toPython(member.form)},
                   {"result", toPython(member.result)},
                   {"readable", toPython(member.readable)},
                   {"writable", toPython(member.writable)}});
}

PyRef describe(ClassId id) {
    ClassFacts facts;
    const ClassDescription row = describeClass(id, facts);
    std::vector<PyRef> members;
    for (const MemberFacts& member : facts.members) members.push_back(describe(member));
    return dictOf({{"record", toPython(row.record)},
                   {"name", toPython(row.name)},
                   {"doc", toPython(row.doc)},
                   {"module", toPython(row.module)},
                   {"bases", makeList(row.bases)},
                   {"bound", toPython(row.bound)},
                   {"engine", facts.engine ? toPython(detail::demangled(*facts.engine)) : PyRef::none()},
                   {"instantiable", toPython(row.bound && facts.instantiable)},
                   {"has_init", toPython(facts.hasInit)},
                   {"members", makeList(members)}});
}

}  // namespace

namespace detail {

std::string demangled(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           std::free);
    return status == 0 ? name.get() : type.name();
}

void describeCall(ClassFacts& facts, const char* name, MemberFacts::Kind kind, const MemberOptions& options,
                  const CallTypes& types) {
    MemberFacts& member = facts.members.emplace_back(MemberFacts{.name = name, .kind = kind});
    if (types.readsArguments) {
        member.form = options.form ? options.form : "";
    } else {
        for (size_t index = 0; index < types.count; ++index) member.parameters.push_back(types.parameters[index]());
        member.required = types.required;
    }
    for (const char* keyword : options.keywords) {
        if (keyword) member.keywords.emplace_back(keyword);
    }
    member.result = types.result();
}

void describeProperty(ClassFacts& facts, const char* name, bool readable, bool writable, TypeTextOf type) {
    facts.members.push_back({.name = name,
                             .kind = MemberFacts::Kind::Property,
                             .result = type(),
                             .readable = readable,
                             .writable = writable});
}

}  // namespace detail
}  // namespace vantor2dpython

PyObject* kestar::bindingReference() noexcept {
    using namespace vantor2dpython;
    return detail::guarded(nullptr, [] {
        std::vector<PyRef> rows;
        for (size_t id = 0; id < classCount(); ++id) rows.push_back(describe(static_cast<ClassId>(id)));
        return makeList(rows);
    });
}
