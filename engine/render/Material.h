// A material: which shader draws with it, its property values and its enabled shader keywords. Many
// renderers share one; Clone makes an independent copy (a renderer's own copies are made that way).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Material : public Asset {
public:
    // The lit shader whose clip variant reveals building elements.
    static constexpr const char* kDefaultShader = "ClipLit";
    static constexpr const char* kColorProperty = "_Color";

    // White, with no keyword enabled.
    explicit Material(std::string shader = kDefaultShader);

    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    // The main colour, "_Color".
    Color color() const { return properties_.GetColor(kColorProperty); }
    void SetColor(const Color& value) { properties_.SetColor(kColorProperty, value); }

    void SetFloat(const std::string& name, float value) { properties_.SetFloat(name, value); }
    void SetVector(const std::string& name, const Vector4& value) { properties_.SetVector(name, value); }
    void SetColor(const std::string& name, const Color& value) { properties_.SetColor(name, value); }
    void SetTexture(const std::string& name, const Texture* value) { properties_.SetTexture(name, value); }
    float GetFloat(const std::string& name) const { return properties_.GetFloat(name); }
    Vector4 GetVector(const std::string& name) const { return properties_.GetVector(name); }
    Color GetColor(const std::string& name) const { return properties_.GetColor(name); }
    const Texture* GetTexture(const std::string& name) const { return properties_.GetTexture(name); }
    bool HasProperty(const std::string& name) const;
    const MaterialPropertyBlock& properties() const { return properties_; }

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    void SetKeyword(const std::string& keyword, bool enabled);
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }
    // The enabled keywords, sorted.
    std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

    // A new material with this one's name, shader, values and keywords; changing either leaves the other.
    std::unique_ptr<Material> Clone() const;

private:
    std::string shader_;
    MaterialPropertyBlock properties_;
    std::set<std::string> keywords_;
};

}  // namespace engine
