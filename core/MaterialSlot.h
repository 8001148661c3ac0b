// One material slot of one renderer. Colours and values go through the renderer's per-slot overrides, so
// objects that share a material can still differ; keywords go on the renderer's own material copy (or, on
// purpose, on the shared material).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

namespace Game::Scripts::Runtime::Materials {

template <class T>
class MaterialSlot {
public:
    // Must be a slot of Renderer's material list. An index outside it makes every operation log an error
    // and do nothing (reads give the empty defaults).
    int SlotIndex = 0;
    T* Renderer = nullptr;

    void SetColor(const engine::Color& color, const std::string& property) {
        Write([&](engine::MaterialPropertyBlock& block) { block.SetColor(property, color); });
    }
    // Only the alpha changes; a slot without that colour starts from defaultColor.
    void SetAlpha(float alpha, const engine::Color& defaultColor, const std::string& property) {
        Write([&](engine::MaterialPropertyBlock& block) {
            if (!block.HasColor(property)) block.SetColor(property, defaultColor);
            engine::Color color = block.GetColor(property);
            color.a = alpha;
            block.SetColor(property, color);
        });
    }
    void SetTexture(const engine::Texture* texture, const std::string& property) {
        Write([&](engine::MaterialPropertyBlock& block) { block.SetTexture(property, texture); });
    }
    void SetFloat(float value, const std::string& property) {
        Write([&](engine::MaterialPropertyBlock& block) { block.SetFloat(property, value); });
    }
    void SetVector(const engine::Vector4& value, const std::string& property) {
        Write([&](engine::MaterialPropertyBlock& block) { block.SetVector(property, value); });
    }

    engine::Color GetColor(const std::string& property) const {
        return GetPropertyBlock().GetColor(property);
    }
    float GetFloat(const std::string& property) const { return GetPropertyBlock().GetFloat(property); }
    engine::Vector4 GetVector(const std::string& property) const {
        return GetPropertyBlock().GetVector(property);
    }

    // On the renderer's own copy of the slot's material: other renderers sharing the material keep theirs.
    void SetKeyword(bool isActive, const std::string& keyword) {
        if (!IsValid()) return;
        SetOn(Renderer->materials(), isActive, keyword);
    }
    // On the shared material itself, for every renderer that uses it.
    void SetSharedKeyword(bool isActive, const std::string& keyword) {
        if (!IsValid()) return;
        SetOn(Renderer->sharedMaterials(), isActive, keyword);
    }

    // Puts a copy of the slot's shared material into the shared list and returns it; the renderer keeps it.
    engine::Material* CreateInstance() {
        if (!IsValid()) return nullptr;
        std::vector<engine::Material*> shared = Renderer->sharedMaterials();
        engine::Material*& slot = shared[static_cast<std::size_t>(SlotIndex)];
        if (!slot) return nullptr;
        slot = Renderer->Adopt(slot->Clone());
        engine::Material* copy = slot;
        Renderer->SetSharedMaterials(std::move(shared));
        return copy;
    }

private:
    bool IsValid() const {
        if (Renderer && SlotIndex >= 0 && SlotIndex < Renderer->materialCount()) return true;
        engine::Log::Error("Material slot {} is outside the {} materials of renderer {}", SlotIndex,
                           Renderer ? Renderer->materialCount() : 0, Renderer ? Renderer->name() : "(none)");
        return false;
    }

    engine::MaterialPropertyBlock GetPropertyBlock() const {
        engine::MaterialPropertyBlock block;
        if (IsValid()) Renderer->GetPropertyBlock(block, SlotIndex);
        return block;
    }

    template <class F>
    void Write(F&& set) {
        if (!IsValid()) return;
        engine::MaterialPropertyBlock block = GetPropertyBlock();
        set(block);
        Renderer->SetPropertyBlock(block, SlotIndex);
    }

    void SetOn(const std::vector<engine::Material*>& materials, bool isActive, const std::string& keyword) {
        if (engine::Material* material = materials[static_cast<std::size_t>(SlotIndex)])
            material->SetKeyword(keyword, isActive);
    }
};

}  // namespace Game::Scripts::Runtime::Materials
