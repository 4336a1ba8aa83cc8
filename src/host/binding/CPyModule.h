#pragma once

#include <map>
#include <vector>

#include "host/binding/ClassTable.h"

namespace vantor2dpython {

// Collects the contents of one Python module and then creates it. A local of the registrar that builds the module;
// all texts handed to it are constants.
class CPyModule {
public:
    // The self object of all module functions. Null until the first builder is made.
    static inline PyObject* m_pClassBase = nullptr;

    CPyModule(const char* name, const char* doc);

    void addFunction(const PyMethodDef& function) { m_vecMethods.push_back(function); }
    void addConstants(std::initializer_list<std::pair<const char* const, int>> values) {
        m_mapIntConsts.insert(values);
    }
    void addConstant(const char* name, const char* value) { m_mapStrConsts.emplace(name, value); }

    template <class... Records>
    void addTypes() {
        for (ClassId id : {ClassRow<Records>::kId...}) addType(id);
    }

    // Creates the module and, unless the parent is null, makes it that attribute of the parent. A parent that cannot
    // be imported leaves its error set.
    void Embed(const char* parent, const char* attribute);

private:
    void addType(ClassId id);

    const char* m_szName;
    const char* m_szDoc;
    PyMethodDef* m_pMethodTable = nullptr;
    std::vector<PyMethodDef> m_vecMethods;
    std::map<const char*, int> m_mapIntConsts;
    std::map<const char*, const char*> m_mapStrConsts;
    std::map<const char*, PyRef> m_mapTypes;
};

// Builds the empty module "gl". It is not part of the start-up.
void RegisterGLConst();

}  // namespace vantor2dpython
