// The roster's record text, read strictly enough that a damaged save is noticed rather than half-loaded.
#include "core/SavedWorkerData.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace Game::Scripts::Runtime::SavingSystem {

namespace {

bool Refuse(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

}  // namespace

bool ParseWorkersDatas(std::string_view text, std::vector<SavedWorkerData>& out, std::string* error) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        return Refuse(error, e.what());
    }
    if (!json.is_array()) return Refuse(error, "not a JSON array");

    std::vector<SavedWorkerData> workers;
    workers.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        const nlohmann::json& element = json[i];
        const std::string at = "element " + std::to_string(i);
        if (!element.is_object()) return Refuse(error, at + ": not an object");

        const auto guid = element.find("guid");
        if (guid == element.end()) return Refuse(error, at + ": no guid");
        if (!guid->is_string()) return Refuse(error, at + ": guid is not a string");

        const auto level = element.find("level");
        if (level == element.end()) return Refuse(error, at + ": no level");
        if (!level->is_number_integer()) return Refuse(error, at + ": level is not an integer");
        long long value = 0;
        if (level->is_number_unsigned()) {
            const auto u = level->get<unsigned long long>();
            if (u > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
                return Refuse(error, at + ": level out of range");
            value = static_cast<long long>(u);
        } else {
            value = level->get<long long>();
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
                return Refuse(error, at + ": level out of range");
        }
        workers.push_back({guid->get<std::string>(), static_cast<int>(value)});
    }
    out = std::move(workers);
    return true;
}

std::string WriteWorkersDatas(const std::vector<SavedWorkerData>& workers) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SavedWorkerData& worker : workers) {
        nlohmann::ordered_json element = nlohmann::ordered_json::object();
        element["guid"] = worker.guid;
        element["level"] = worker.level;
        list.push_back(std::move(element));
    }
    return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Game::Scripts::Runtime::SavingSystem
