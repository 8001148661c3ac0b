// Shader property values by name: floats, four-component vectors, colours and textures. A renderer keeps
// one per material slot to override its materials without copying them; a material keeps its own values in
// one too.
#pragma once

#include <map>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

class MaterialPropertyBlock {
public:
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    void SetVector(const std::string& name, const Vector4& value) { vectors_[name] = value; }
    void SetColor(const std::string& name, const Color& value) { colors_[name] = value; }
    void SetTexture(const std::string& name, const Texture* value) { textures_[name] = value; }

    // A value never set reads as 0, the zero vector, clear black or no texture.
    float GetFloat(const std::string& name) const;
    Vector4 GetVector(const std::string& name) const;
    Color GetColor(const std::string& name) const;
    const Texture* GetTexture(const std::string& name) const;

    bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
    bool HasVector(const std::string& name) const { return vectors_.count(name) != 0; }
    bool HasColor(const std::string& name) const { return colors_.count(name) != 0; }
    bool HasTexture(const std::string& name) const { return textures_.count(name) != 0; }

    bool isEmpty() const {
        return floats_.empty() && vectors_.empty() && colors_.empty() && textures_.empty();
    }
    void Clear();

    // The values of each kind, by name (what a renderer uploads).
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Vector4>& vectors() const { return vectors_; }
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, const Texture*>& textures() const { return textures_; }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, Color> colors_;
    std::map<std::string, const Texture*> textures_;
};

}  // namespace engine
