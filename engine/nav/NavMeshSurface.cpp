// A rebuild looks at the whole scene, as a surface that collects every object does.
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshModifier.h"

namespace engine {

void NavMeshSurface::BuildNavMesh() {
    ++buildCount_;
    builtModifiers_.clear();
    for (GameObject* object : Runtime::Current().AllObjects()) {
        if (!object->activeInHierarchy()) continue;
        for (NavMeshModifier* modifier : object->GetComponents<NavMeshModifier>())
            if (modifier->enabled()) builtModifiers_.push_back(modifier);
    }
}

}  // namespace engine
