// The roster's record text. A damaged element costs only that worker; text that is no list at all is refused
// whole, so the caller can keep a copy before anything is written over it.
#include "core/SavedWorkerData.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace Game::Scripts::Runtime::SavingSystem {

namespace {

// Returns false in every case, so a caller can record the reason and fail in one statement. The
// reason is discarded when no error string was given.
bool Refuse(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

// Why an element is not a worker record; empty when it is one.
std::string CheckElement(const nlohmann::json& element, SavedWorkerData& worker) {
    if (!element.is_object()) return "not an object";
    const auto guid = element.find("guid");
    if (guid == element.end()) return "no guid";
    if (!guid->is_string()) return "guid is not a string";

    const auto level = element.find("level");
    if (level == element.end()) return "no level";
    if (!level->is_number_integer()) return "level is not an integer";
    long long value = 0;
    // Values above the signed range are caught while still unsigned. Converted first,
    // 18446744073709551615 would become -1 and pass as a valid level.
    if (level->is_number_unsigned()) {
        const auto u = level->get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return "level out of range";
        value = static_cast<long long>(u);
    } else {
        value = level->get<long long>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return "level out of range";
    }
    // Reached only after every check has passed, so a rejected element leaves the worker as it
    // was.
    worker = {guid->get<std::string>(), static_cast<int>(value)};
    return {};
}

}  // namespace

bool ParseWorkersDatas(std::string_view text, std::vector<SavedWorkerData>& out, std::string* error,
                       std::vector<std::string>* dropped) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Malformed text ends here as a refusal carrying the parser's message, not as an
        // exception.
        return Refuse(error, e.what());
    }
    if (!json.is_array()) return Refuse(error, "not a JSON array");

    // Collected apart from the caller's list, which is replaced at the end and not appended to.
    // The result is true even when every element was dropped.
    std::vector<SavedWorkerData> workers;
    workers.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        SavedWorkerData worker;
        const std::string why = CheckElement(json[i], worker);
        // An empty reason means the element is a record. Without a dropped list, bad elements are
        // skipped silently.
        if (why.empty()) {
            workers.push_back(std::move(worker));
        } else if (dropped) {
            constexpr std::size_t kShown = 80;
            std::string shown = json[i].dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            // Keeps messages short: a 100-byte element shows its first 80 bytes and then "...".
            if (shown.size() > kShown) shown = shown.substr(0, kShown) + "...";
            dropped->push_back("element " + std::to_string(i) + " " + shown + ": " + why);
        }
    }
    out = std::move(workers);
    return true;
}

std::string WriteWorkersDatas(const std::vector<SavedWorkerData>& workers) {
    // The ordered variant writes members in the order they are inserted below.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SavedWorkerData& worker : workers) {
        nlohmann::ordered_json element = nlohmann::ordered_json::object();
        element["guid"] = worker.guid;
        element["level"] = worker.level;
        list.push_back(std::move(element));
    }
    // An indent of -1 keeps everything on one line. The replace handler matters because the
    // default one throws on invalid UTF-8.
    return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Game::Scripts::Runtime::SavingSystem
