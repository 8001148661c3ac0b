// The scene-wide shader values every material sees: global vectors, floats and keywords by name. They belong
// to the current runtime, so each run (and each test) starts with none set.
#pragma once

#include <string>

#include "engine/math/Vector4.h"

namespace engine {

class Shader {
public:
    Shader() = delete;

    // Setting needs a runtime; reading without one, or a name never set, gives zero (or false).
    static void SetGlobalVector(const std::string& name, const Vector4& value);
    static Vector4 GetGlobalVector(const std::string& name);
    static void SetGlobalFloat(const std::string& name, float value);
    static float GetGlobalFloat(const std::string& name);

    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);
};

}  // namespace engine
