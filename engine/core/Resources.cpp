// Asset registry of the current run, and the JSON reading of value assets.
#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
std::filesystem::path& Root() {
    static std::filesystem::path root = CREWBUILD_CONTENT_DIR;
    return root;
}
}  // namespace

Resources::Resources() = default;
Resources::~Resources() = default;

Resources& Resources::Instance() { return Runtime::Current().resources(); }

void Resources::SetContentRoot(std::filesystem::path root) { Root() = std::move(root); }

std::filesystem::path Resources::ContentRoot() { return Root(); }

std::filesystem::path Resources::AssetPath(const std::string& name) { return Root() / "assets" / (name + ".json"); }

bool Resources::ReadJsonFile(const std::filesystem::path& file, const std::function<void(const JsonFields&)>& read) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Asset {}: cannot be read", file.string());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Asset {}: not valid JSON: {}", file.string(), e.what());
        return false;
    }
    try {
        read(JsonFields(json));
    } catch (const AssetError& e) {
        Log::Error("Asset {}: {}", file.string(), e.what());
        return false;
    } catch (const std::exception& e) {
        Log::Error("Asset {}: {}", file.string(), e.what());
        return false;
    }
    return true;
}

}  // namespace engine
