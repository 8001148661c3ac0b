// The scene-wide shader values every material sees: global vectors, floats and keywords by name. They belong
// to the current runtime, so each run (and each test) starts with none set. Code that sets a global every
// frame looks its name up once (PropertyToID) and sets it by that id.
#pragma once

#include <string>

#include "engine/math/Vector4.h"

namespace engine {

class Shader {
public:
    Shader() = delete;

    // The id of a property name: the same for that name in every runtime of the process, so it can be kept
    // in a static. Setting or reading by id is an index, with no string to hash or compare.
    static int PropertyToID(const std::string& name);

    // Setting needs a runtime; reading without one, or a name never set, gives zero (or false). An id that
    // PropertyToID never gave is ignored when set and reads as zero.
    static void SetGlobalVector(const std::string& name, const Vector4& value);
    static void SetGlobalVector(int id, const Vector4& value);
    static Vector4 GetGlobalVector(const std::string& name);
    static Vector4 GetGlobalVector(int id);
    static void SetGlobalFloat(const std::string& name, float value);
    static void SetGlobalFloat(int id, float value);
    static float GetGlobalFloat(const std::string& name);
    static float GetGlobalFloat(int id);

    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);
};

}  // namespace engine
