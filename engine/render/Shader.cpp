// The global shader table lives inside a render-phase hook of its runtime, as the tweens do: it goes when the
// runtime goes, and a later runtime at the same address cannot see it.
#include "engine/render/Shader.h"

#include <map>
#include <memory>
#include <set>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

struct Globals {
    std::map<std::string, Vector4> vectors;
    std::map<std::string, float> floats;
    std::set<std::string> keywords;
};

std::weak_ptr<Globals> current;
Globals* currentTable = nullptr;  // what `current` points at while it lives; read without locking it
const Runtime* owner = nullptr;

Globals* Find() {
    if (!Runtime::Exists() || owner != &Runtime::Current() || current.expired()) return nullptr;
    return currentTable;
}

Globals& Current() {
    if (Globals* found = Find()) return *found;
    Runtime& runtime = Runtime::Current();
    auto globals = std::make_shared<Globals>();
    runtime.AddHook(FramePhase::Render, [globals] {});
    current = globals;
    currentTable = globals.get();
    owner = &runtime;
    return *globals;
}

}  // namespace

void Shader::SetGlobalVector(const std::string& name, const Vector4& value) {
    Current().vectors[name] = value;
}

Vector4 Shader::GetGlobalVector(const std::string& name) {
    const Globals* globals = Find();
    if (!globals) return Vector4::zero;
    const auto it = globals->vectors.find(name);
    return it == globals->vectors.end() ? Vector4::zero : it->second;
}

void Shader::SetGlobalFloat(const std::string& name, float value) { Current().floats[name] = value; }

float Shader::GetGlobalFloat(const std::string& name) {
    const Globals* globals = Find();
    if (!globals) return 0.0f;
    const auto it = globals->floats.find(name);
    return it == globals->floats.end() ? 0.0f : it->second;
}

void Shader::EnableKeyword(const std::string& keyword) { Current().keywords.insert(keyword); }

void Shader::DisableKeyword(const std::string& keyword) {
    if (Globals* globals = Find()) globals->keywords.erase(keyword);
}

bool Shader::IsKeywordEnabled(const std::string& keyword) {
    const Globals* globals = Find();
    return globals && globals->keywords.count(keyword) != 0;
}

}  // namespace engine
