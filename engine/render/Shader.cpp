// The global shader table lives inside a render-phase hook of its runtime, as the tweens do: it goes when the
// runtime goes (and says so), and a later runtime at the same address cannot see it. Names become ids once per process;
// each runtime's values are kept by id.
#include "engine/render/Shader.h"

#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

struct Globals;
Globals* currentTable = nullptr;  // the live table of the current runtime's hook, if it has one
const Runtime* owner = nullptr;

struct Globals {
    ~Globals() {
        if (currentTable == this) currentTable = nullptr;
    }
    // By property id; a value that was never set reads as zero.
    std::vector<Vector4> vectors;
    std::vector<float> floats;
    std::set<std::string> keywords;
};

std::unordered_map<std::string, int>& Ids() {
    static std::unordered_map<std::string, int> ids;
    return ids;
}

Globals* Find() {
    if (!currentTable || !Runtime::Exists() || owner != &Runtime::Current()) return nullptr;
    return currentTable;
}

Globals& Current() {
    if (Globals* found = Find()) return *found;
    Runtime& runtime = Runtime::Current();
    auto globals = std::make_shared<Globals>();
    runtime.AddHook(FramePhase::Render, [globals] {});
    currentTable = globals.get();
    owner = &runtime;
    return *globals;
}

// How many ids PropertyToID has given, read on every set by id without touching the name table.
int idCount = 0;

bool Known(int id) { return id >= 0 && id < idCount; }

template <class T>
void Put(std::vector<T>& values, int id, const T& value) {
    const auto index = static_cast<std::size_t>(id);
    if (values.size() <= index) values.resize(index + 1, T{});
    values[index] = value;
}

template <class T>
T Read(const std::vector<T>& values, int id) {
    const auto index = static_cast<std::size_t>(id);
    return id >= 0 && index < values.size() ? values[index] : T{};
}

}  // namespace

int Shader::PropertyToID(const std::string& name) {
    auto& ids = Ids();
    const auto [it, added] = ids.try_emplace(name, static_cast<int>(ids.size()));
    idCount = static_cast<int>(ids.size());
    return it->second;
}

void Shader::SetGlobalVector(const std::string& name, const Vector4& value) {
    SetGlobalVector(PropertyToID(name), value);
}

void Shader::SetGlobalVector(int id, const Vector4& value) {
    Globals& globals = Current();
    if (!Known(id)) return;
    const auto index = static_cast<std::size_t>(id);
    if (index < globals.vectors.size())
        globals.vectors[index] = value;  // every frame, once the table has the slot
    else
        Put(globals.vectors, id, value);
}

Vector4 Shader::GetGlobalVector(const std::string& name) {
    const auto it = Ids().find(name);
    return it == Ids().end() ? Vector4::zero : GetGlobalVector(it->second);
}

Vector4 Shader::GetGlobalVector(int id) {
    const Globals* globals = Find();
    return globals ? Read(globals->vectors, id) : Vector4::zero;
}

void Shader::SetGlobalFloat(const std::string& name, float value) {
    SetGlobalFloat(PropertyToID(name), value);
}

void Shader::SetGlobalFloat(int id, float value) {
    Globals& globals = Current();
    if (Known(id)) Put(globals.floats, id, value);
}

float Shader::GetGlobalFloat(const std::string& name) {
    const auto it = Ids().find(name);
    return it == Ids().end() ? 0.0f : GetGlobalFloat(it->second);
}

float Shader::GetGlobalFloat(int id) {
    const Globals* globals = Find();
    return globals ? Read(globals->floats, id) : 0.0f;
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
