// Identity and destruction of engine objects.
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Ids start at 1 and only rise, so 0 names no object.
std::int64_t NextInstanceId() {
    static std::int64_t last = 0;
    return ++last;
}
}  // namespace

Object::Object(std::string name) : name_(std::move(name)), id_(NextInstanceId()), life_(std::make_shared<ObjectLife>()) {}

// Refs share life_ and may outlive the object; clearing the flag makes them read null even when no
// MarkDead came before.
Object::~Object() { life_->alive = false; }

void Object::Destroy(Object* object) {
    if (object && Runtime::Exists()) Runtime::Current().QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (object && Runtime::Exists()) Runtime::Current().DestroyNow(object);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    // A child is listed by its parent, not in the scene's roots_ that MoveToScene edits, so only a
    // root can change scene.
    if (object->transform()->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: {}", object->name());
        return;
    }
    Runtime& rt = Runtime::Current();
    rt.MoveToScene(object, rt.DontDestroyScene());
}

}  // namespace engine
