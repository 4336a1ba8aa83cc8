#include "engine/scene/NodeGrid.h"
#include "engine/scene/Scene.h"
#include "host/binding/Bind.h"
#include "host/binding/Wrapper.h"

namespace vantor2dpython {

// Few scenes define these two methods, so a missing one is no error.
class __SceneWrapper : public NodeWrapper<Scene, CPyScene> {
public:
    void enterBackground() override { callIfDefined("enterBackground"); }
    void enterForeground() override { callIfDefined("enterForeground"); }

private:
    void callIfDefined(const char* method) {
        const RefPtr<Ref> held = this;
        call(findMethod(GetPythonObject(), method));
    }
};

struct CPyScene : WrappedRecord<__SceneWrapper> {};

KESTAR_BIND(CPyScene) {}

using __NodeGridWrapper = NodeWrapper<NodeGrid, CPyNodeGrid>;

struct CPyNodeGrid : WrappedRecord<__NodeGridWrapper> {
    static constexpr MemberOptions kInitOptions{.keywords = {"rect"}};

    static void __init__(NodeGrid& node, std::optional<Rect> rect) {
        if (rect) node.setGridRect(*rect);
    }
};

KESTAR_BIND(CPyNodeGrid) {}

}  // namespace vantor2dpython
