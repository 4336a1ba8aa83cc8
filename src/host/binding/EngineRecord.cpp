#include "host/binding/EngineRecord.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/base/Shutdown.h"
#include "engine/scene/Node.h"
#include "host/binding/IWrapper.h"

namespace vantor2dpython {

// The records over one engine object. It hangs on that object and empties them when it dies.
class Watchers : public RefAttachment {
public:
    static Watchers& of(Ref& object) {
        if (!object.getAttachment()) object.setAttachment(std::make_unique<Watchers>());
        return *static_cast<Watchers*>(object.getAttachment());
    }

    ~Watchers() override {
        if (first_) first_->m_pObject = nullptr;
        if (!others_) return;
        for (ObjectRecord* record : *others_) record->m_pObject = nullptr;
    }

    void add(ObjectRecord* record) {
        if (!first_) {
            first_ = record;
            return;
        }
        if (!others_) others_ = std::make_unique<std::unordered_set<ObjectRecord*>>();
        others_->insert(record);
    }

    void remove(ObjectRecord* record) {
        if (first_ == record) {
            first_ = nullptr;
        } else {
            others_->erase(record);
        }
    }

private:
    // Nearly every object has just one record.
    ObjectRecord* first_ = nullptr;
    std::unique_ptr<std::unordered_set<ObjectRecord*>> others_;
};

namespace {

struct ScriptReferences : std::unordered_map<Ref*, size_t> {};

ClassId classForDescription(std::string_view description) {
    static constexpr std::pair<std::string_view, ClassId> kWidgets[] = {
        {"Label", ClassId::CPyUIText},          {"Button", ClassId::CPyUIButton},
        {"TextField", ClassId::CPyUITextField}, {"TextAtlas", ClassId::CPyUITextAtlas},
        {"ImageView", ClassId::CPyUIImageView}, {"ScrollView", ClassId::CPyUIScrollView},
    };
    if (description.find("Node") != std::string_view::npos) return ClassId::CPyNode;
    for (const auto& [text, id] : kWidgets) {
        if (description == text) return id;
    }
    return description.find("Sprite") != std::string_view::npos ? ClassId::CPySprite : ClassId::CPyUIWidget;
}

}  // namespace

void ObjectRecord::setObject(Ref* object) {
    if (m_pObject) Watchers::of(*std::exchange(m_pObject, nullptr)).remove(this);
    if (object) Watchers::of(*object).add(this);
    m_pObject = object;
}

PyRef makeBare(PyTypeObject* type, Ref* object) {
    // Allocating can start the collector, and so run a script that lets go of the object.
    const RefPtr<Ref> held = object;
    PyRef record = allocateRecord(type);
    static_cast<ObjectRecord*>(record.get())->setObject(object);
    return record;
}

PyRef wrapperObjectOf(Ref* object) {
    auto* wrapper = refCast<IWrapper>(object);
    if (!wrapper) return {};
    PyObject* peer = wrapper->GetPythonObject();
    return peer ? PyRef::borrow(peer) : makeBare(wrapper->GetPythonType(), object);
}

PyRef GetOrCreatePythonObject(Node& node) {
    PyRef object = wrapperObjectOf(&node);
    return object ? object : createWidgetObject(node);
}

PyRef createWidgetObject(Node& node) {
    return makeBare(readyTypeOf(classForDescription(node.getDescription())), &node);
}

void retainForScript(Ref& object) {
    ++immortal<ScriptReferences>()[&object];
    object.retain();
}

RefPtr<Ref> takeScriptReference(Ref& object, const char* operation) {
    ScriptReferences& references = immortal<ScriptReferences>();
    const auto found = references.find(&object);
    if (found == references.end()) {
        log("%s ignored: the script owns no reference to this object", operation);
        return nullptr;
    }
    if (--found->second == 0) references.erase(found);
    return RefPtr<Ref>::adopt(&object);
}

void releaseScriptReferences() {
    ScriptReferences& references = immortal<ScriptReferences>();
    while (!references.empty()) takeScriptReference(*references.begin()->first, "release");
}

}  // namespace vantor2dpython
