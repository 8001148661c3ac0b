// Reading the worker table from content, strictly: a typo in a tuned row should stop the load with the
// row at fault, not quietly zero a level's power.
#include "core/WorkerStats.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Resources.h"

namespace Game::Scripts::Runtime::BalanceSystem {

namespace {

using ResourceType = Observers::ResourcesContainers::ResourceType;
using CharacterSystem::Skinning::CharacterSkinData;

// Joins a row's path and a field name for an error text: path "A" and name "Skin" give "A.Skin",
// an empty path gives just "Skin".
std::string FieldPath(const engine::JsonFields& fields, const std::string& name) {
    return fields.path().empty() ? name : fields.path() + "." + name;
}

// Without this check a misspelt optional key would count as absent: "Skni" would silently leave
// the level without a skin.
void RefuseUnknownFields(const engine::JsonFields& fields, std::initializer_list<std::string_view> known) {
    if (!fields.json().is_object()) fields.Fail("expected an object");
    for (const auto& [name, value] : fields.json().items())
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw engine::AssetError("field '" + FieldPath(fields, name) + "': unknown field");
}

// Null means only that the row gives no skin; a name that finds nothing throws, so the two cases
// can't be confused.
CharacterSkinData* ReadSkin(const engine::JsonFields& row) {
    if (!row.Has("Skin") || row.json().at("Skin").is_null()) return nullptr;
    const std::string name = row.String("Skin");
    auto* skin = engine::Resources::Load<CharacterSkinData>(name);
    if (!skin)
        throw engine::AssetError("field '" + FieldPath(row, "Skin") + "': no skin named '" + name + "'");
    return skin;
}

// Names match exactly, case included. A number is cast as it stands, without a check that a member
// has that value.
ResourceType ReadResource(const engine::JsonFields& row) {
    if (!row.Has("Resource")) return ResourceType{};
    const auto& value = row.json().at("Resource");
    if (value.is_string()) {
        const auto& name = value.get_ref<const std::string&>();
        if (name == "SandZone") return ResourceType::SandZone;
        if (name == "PipesZone") return ResourceType::PipesZone;
        throw engine::AssetError("field '" + FieldPath(row, "Resource") + "': no resource type named '" +
                                 name + "'");
    }
    return static_cast<ResourceType>(row.Int("Resource"));
}

}  // namespace

// Rows are checked and read in order, so the first bad one ends the load with its error, and a
// row's place in the array decides its worker level.
void WorkerStats::FromJson(const engine::JsonFields& fields) {
    RefuseUnknownFields(fields, {"LevelStats"});
    const std::vector<engine::JsonFields> rows = fields.Array("LevelStats");
    if (rows.empty()) throw engine::AssetError("field 'LevelStats': needs at least one level");

    std::vector<Stats> table;
    table.reserve(rows.size());
    for (const engine::JsonFields& row : rows) {
        RefuseUnknownFields(row, {"Skin", "IsUseResource", "Resource", "Damage", "Income"});
        Stats stats;
        stats.Skin = ReadSkin(row);
        stats.IsUseResource = row.Bool("IsUseResource", false);
        stats.Resource = ReadResource(row);
        stats.Damage = row.Float("Damage");
        stats.Income = row.Float("Income");
        table.push_back(stats);
    }
    // Replaced only after every row has been read: a throw above leaves the earlier table whole.
    LevelStats = std::move(table);
}

}  // namespace Game::Scripts::Runtime::BalanceSystem
