// What the end of a busy frame costs the preferences: ten keys of mixed types changed, then one commit to
// the file. We aim for at most 200 µs per commit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/prefs/PrefsStore.h"

namespace {

void BM_PrefsCommitTenKeys(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot make a temp folder");
        return;
    }
    {
        auto store = engine::PrefsStore::OpenFile(std::filesystem::path(folder) / "prefs.sqlite3");
        const std::string intKeys[] = {"coins", "level", "workers", "houses"};
        const std::string floatKeys[] = {"money", "speed", "boost"};
        const std::string stringKeys[] = {"last_house", "skin", "session"};
        int frame = 0;
        for (auto _ : state) {
            ++frame;
            for (int i = 0; i < 4; ++i) store->SetInt(intKeys[i], frame * 4 + i);
            for (int i = 0; i < 3; ++i) store->SetFloat(floatKeys[i], static_cast<float>(frame) * 0.25f + i);
            for (int i = 0; i < 3; ++i) store->SetString(stringKeys[i], "house-" + std::to_string(frame + i));
            store->Commit();
        }
        if (store->File().empty() || store->Dirty()) state.SkipWithError("the store did not write its file");
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_PrefsCommitTenKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
