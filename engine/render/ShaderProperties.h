// What a shader offers to materials: its properties with their names, descriptions and kinds, in index
// order, as developer tools list them for picking. Drawing does not read it.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class ShaderPropertyType { Color, Vector, Float, Range, Texture };

struct ShaderProperty {
    std::string name;
    std::string description;
    ShaderPropertyType type;
};

class ShaderProperties {
public:
    // Replaces what was declared for the shader.
    static void Declare(const std::string& shader, std::vector<ShaderProperty> properties);
    // Empty for a shader nothing declared.
    static const std::vector<ShaderProperty>& Of(const std::string& shader);
};

}  // namespace engine
