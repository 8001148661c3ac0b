// Fuzz target for the stored roster text: whatever the reader accepts, the writer must put back into a text
// that reads as the very same records; and every dropped element is told by its index and kind in a short
// line, never by its text, whatever its size or nesting.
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

namespace {

// "element N is ...", N counting up over the dropped ones, each below the line length the log keeps short.
void CheckDropped(const std::vector<std::string>& dropped, std::size_t kept) {
    long long last = -1;
    for (const std::string& line : dropped) {
        if (!line.starts_with("element ") || line.size() > 80) std::abort();
        const long long index = std::strtoll(line.c_str() + 8, nullptr, 10);
        if (index <= last) std::abort();
        last = index;
    }
    if (last >= static_cast<long long>(kept + dropped.size())) std::abort();  // indexes count every element
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<SavedWorkerData> first;
    std::string error;
    std::vector<std::string> dropped;
    if (!ParseWorkersDatas(text, first, &error, &dropped)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    CheckDropped(dropped, first.size());
    // Without the dropped list the reader keeps the same records.
    std::vector<SavedWorkerData> plain;
    if (!ParseWorkersDatas(text, plain) || plain != first) std::abort();

    const std::string written = WriteWorkersDatas(first);
    std::vector<SavedWorkerData> second;
    std::vector<std::string> none;
    if (!ParseWorkersDatas(written, second, nullptr, &none) || !none.empty()) std::abort();
    if (second != first) std::abort();
    // The written form is a fixed point: writing it again changes nothing.
    if (WriteWorkersDatas(second) != written) std::abort();
    return 0;
}
