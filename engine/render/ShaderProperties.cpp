/*
 * Keeps a process-wide table from shader name to its list of properties, filled with a few
 * built-in entries on first use. Declare and Of both go through that one table, so a declaration
 * is visible to every later lookup and can also replace a built-in entry.
 */
#include "engine/render/ShaderProperties.h"

#include <map>

namespace engine {

namespace {

// The shaders the renderer ships with, as their material-facing uniforms read.
std::map<std::string, std::vector<ShaderProperty>>& Table() {
    static std::map<std::string, std::vector<ShaderProperty>> table{
        {"ClipLit", {{"_Color", "Main colour", ShaderPropertyType::Color}}},
        {"Particle", {{"_Color", "Tint", ShaderPropertyType::Color}}},
        {"Shine",
         {{"_ShineColor", "Shine colour", ShaderPropertyType::Color},
          {"_ShineWidth", "Shine width", ShaderPropertyType::Float}}},
    };
    return table;
}

}  // namespace

void ShaderProperties::Declare(const std::string& shader, std::vector<ShaderProperty> properties) {
    Table()[shader] = std::move(properties);
}

const std::vector<ShaderProperty>& ShaderProperties::Of(const std::string& shader) {
    // One lasting empty list, so a miss can also return a reference.
    static const std::vector<ShaderProperty> none;
    auto it = Table().find(shader);
    return it == Table().end() ? none : it->second;
}

}  // namespace engine
