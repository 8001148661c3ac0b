// One owned worker as the roster remembers it between sessions: who it is and how far it has been merged.
// The record text lives here too, free of the engine, so the fuzzer can build it on its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Game::Scripts::Runtime::SavingSystem {

struct SavedWorkerData {
    std::string guid;
    int level = 1;

    bool operator==(const SavedWorkerData&) const = default;
};

// Reads the stored roster: a JSON array of objects, each with a string "guid" and an integer "level" (any
// member order, whitespace allowed). Members beyond those two are ignored so a newer save still loads.
// An element that is not such a record is left out and described in dropped, when given, by its index and
// kind, never by its text: one that is not an object, has a missing or non-string guid, a level that is not
// a JSON integer (2.0 included, the game never writes one) or does not fit an int, or nesting deeper than a
// record can have. Any int level is accepted; the worker clamps it to its table. No depth of nesting costs
// stack. Refused, with out untouched and a reason in error: text that is not JSON, or JSON that is not an
// array.
bool ParseWorkersDatas(std::string_view text, std::vector<SavedWorkerData>& out, std::string* error = nullptr,
                       std::vector<std::string>* dropped = nullptr);

// The stored roster text: compact, "guid" before "level", e.g. [{"guid":"a","level":2}]; "[]" when empty.
// Never throws: bytes of a guid that are not UTF-8 are written as U+FFFD.
std::string WriteWorkersDatas(const std::vector<SavedWorkerData>& workers);

}  // namespace Game::Scripts::Runtime::SavingSystem
