// Asset registry of the current run, and the JSON reading of value assets.
#include "engine/core/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Built on first use and separate from any Runtime, so SetContentRoot works before one exists.
std::filesystem::path& Root() {
    static std::filesystem::path root = CREWBUILD_CONTENT_DIR;
    return root;
}

// Where and what kind, never what was read: a damaged file may hold a service key, and the log is kept.
std::string DescribeParseError(const nlohmann::json::parse_error& e, const std::string& text) {
    const std::size_t end = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    const std::size_t column = end - lineStart + 1;
    std::string kind = e.what();
    // The library's message opens with its id and its own position up to the first ": ", and its
    // "last read" part quotes the file, so both ends are cut off.
    if (const auto at = kind.find(": "); at != std::string::npos) kind.erase(0, at + 2);
    if (const auto read = kind.find("; last read"); read != std::string::npos) kind.erase(read);
    return fmt::format("not valid JSON at line {}, column {}: {}", line, column, kind);
}
}  // namespace

Resources::Resources() = default;
Resources::~Resources() = default;

Resources& Resources::Instance() { return Runtime::Current().resources(); }

void Resources::SetContentRoot(std::filesystem::path root) { Root() = std::move(root); }

std::filesystem::path Resources::ContentRoot() { return Root(); }

std::filesystem::path Resources::AssetPath(const std::string& name) {
    return Root() / "assets" / (name + ".json");
}

// Opening, parsing and reading each end in one logged error and false when they fail. A read that
// throws midway may leave its target half filled, so Load and LoadFile drop the asset on false.
bool Resources::ReadJsonFile(const std::filesystem::path& file,
                             const std::function<void(const JsonFields&)>& read) {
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
    } catch (const nlohmann::json::parse_error& e) {
        Log::Error("Asset {}: {}", file.string(), DescribeParseError(e, text.str()));
        return false;
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Asset {}: not valid JSON", file.string());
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
