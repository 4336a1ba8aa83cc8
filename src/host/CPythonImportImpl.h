#pragma once

namespace vantor2dpython {

// Builds the tree of modules that scripts import. Each registrar needs the modules of those above it.
class CPythonImportImpl {
public:
    void RegisterObjects();
    void RegisterVxObjects();
    void RegisterPlatform();
    void RegisterUiObjects();
    void RegisterSonaraObjects();
    void RegisterExtensionObjects();
    void RegisterTransitionObjects();
};

}  // namespace vantor2dpython
