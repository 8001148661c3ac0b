// The busy level the frame benchmarks stand in, as a returning player has it: consent given, tutorial done,
// past the first launch, six spots bought and twelve owned workers of the given levels in turn; six put on
// the work zones through the drag path, six left on the bench, the house held mid-build.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

class AutoPlayer;

namespace bench {

template <class T>
T* Find() {
    for (engine::GameObject* object : engine::Runtime::Current().AllObjects())
        if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
}

// Boots the game and builds the scene above; the driver is left off. Returns how many work.
int StartBusyLevel(engine::Runtime& rt, const std::vector<int>& levels);

}  // namespace bench
