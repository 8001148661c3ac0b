// What every benchmark of the game stands in: the store file in a fresh data folder, opened as the game
// opens it, recording services and an outbox beside it; and the spread of frame times.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/services/ScopedClients.h"
#include "engine/services/ScopedHaptics.h"

namespace bench {

inline std::filesystem::path NewFolder() {
    static int runs = 0;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("crewbuild-bench-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
    std::filesystem::create_directories(folder);
    return folder;
}

struct BenchRun {
    BenchRun() : folder(NewFolder()), prefs(engine::PrefsStore::OpenFile(folder / "prefs.sqlite3")) {
        engine::Application::SetPersistentDataPath(folder);
        engine::Log::SetLevel(engine::LogLevel::Off);
    }
    ~BenchRun() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    engine::ScopedPrefs prefs;
    engine::services::ScopedClients clients;
    engine::services::ScopedHaptics haptics;
};

inline double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    const auto k = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

}  // namespace bench
