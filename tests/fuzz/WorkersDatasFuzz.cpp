// Fuzz target for the stored roster text: whatever the reader accepts, the writer must put back into a text
// that reads as the very same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/SavedWorkerData.h"

using Game::Scripts::Runtime::SavingSystem::ParseWorkersDatas;
using Game::Scripts::Runtime::SavingSystem::SavedWorkerData;
using Game::Scripts::Runtime::SavingSystem::WriteWorkersDatas;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<SavedWorkerData> first;
    std::string error;
    if (!ParseWorkersDatas(text, first, &error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const std::string written = WriteWorkersDatas(first);
    std::vector<SavedWorkerData> second;
    if (!ParseWorkersDatas(written, second)) std::abort();
    if (second != first) std::abort();
    // The written form is a fixed point: writing it again changes nothing.
    if (WriteWorkersDatas(second) != written) std::abort();
    return 0;
}
