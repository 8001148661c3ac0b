// A throwaway content folder for asset tests: files written into its assets/, Resources pointed at it for
// the test's runtime, the real content root put back afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "tests/engine/prefs/TempFolder.h"

namespace Game::test {

class AssetFolder {
public:
    AssetFolder() : savedRoot_(engine::Resources::ContentRoot()) {
        std::filesystem::create_directories(folder_.Path() / "assets");
        engine::Resources::SetContentRoot(folder_.Path());
    }
    ~AssetFolder() { engine::Resources::SetContentRoot(savedRoot_); }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    void Write(const std::string& name, const std::string& json) {
        std::ofstream(engine::Resources::AssetPath(name), std::ios::binary) << json;
    }

private:
    std::filesystem::path savedRoot_;
    engine::test::TempFolder folder_;
    engine::Runtime runtime_;  // Resources lives in the runtime: every test starts with no assets loaded
};

}  // namespace Game::test
