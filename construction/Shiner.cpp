// One shine run: the material copy on every completed element's renderer, the front's way across the
// completed part of the house, and taking the copy off again when the run ends.
#include "construction/Shiner.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace Game::Scripts::Runtime::Building::CompleteEffects {

namespace {

// What one run owns. Its renderers are checked handles, since the scene may unload mid-run; the copy goes
// with the run however it ends, so no renderer that outlives it keeps a slot pointing at a freed material.
struct ShineRun {
    std::unique_ptr<engine::Material> copy;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    engine::Vector3 start;
    engine::Vector3 end;

    ShineRun() = default;
    ShineRun(const ShineRun&) = delete;
    ShineRun& operator=(const ShineRun&) = delete;
    ~ShineRun() { Finish(); }

    void Finish() {
        if (!copy) return;
        for (const auto& renderer : renderers) {
            if (!renderer) continue;
            std::vector<engine::Material*> slots = renderer->sharedMaterials();
            const auto it = std::find(slots.begin(), slots.end(), copy.get());
            if (it == slots.end()) continue;
            slots.erase(it);
            renderer->SetMaterials(std::move(slots));
        }
        copy.reset();
    }
};

}  // namespace

void Shiner::OnEffectStarted(const std::vector<engine::GameObject*>& buildingObjects,
                             EffectProcessor& processor) {
    // Said once; the house goes on to its next element and the other effects still play.
    if (!_refMaterial) {
        if (!_reportedMissing) engine::Log::Error("Shiner: no shine material is set, so nothing shines");
        _reportedMissing = true;
        return;
    }
    auto run = std::make_shared<ShineRun>();
    run->copy = _refMaterial->Clone();

    std::vector<engine::Renderer*> renderers;
    for (engine::GameObject* object : buildingObjects) {
        // An element drawn some other way has no slot to carry the shine; the others still shine.
        auto* renderer = object->GetComponent<engine::MeshRenderer>();
        if (!renderer) continue;
        std::vector<engine::Material*> slots = renderer->sharedMaterials();
        slots.push_back(run->copy.get());
        renderer->SetMaterials(std::move(slots));
        renderers.push_back(renderer);
        run->renderers.emplace_back(renderer);
    }

    const Sweep sweep = SetupPositions(renderers);
    run->start = sweep.start;
    run->end = sweep.end;
    engine::Shader::SetGlobalVector(SHINE_NORMAL, engine::Vector4(_direction.Normalized(), 0));
    engine::Shader::SetGlobalVector(SHINE_POSITION, engine::Vector4(run->start, 0));
    SetActiveShine(true, run->copy.get());

    processor.onProgress.Add([run](float value) {
        const float t = engine::Mathf::Clamp01(value);
        engine::Shader::SetGlobalVector(SHINE_POSITION,
                                        engine::Vector4(run->start + (run->end - run->start) * t, 0));
    });
    processor.onComplete.Add([run] { run->Finish(); });
}

void Shiner::SetActiveShine(bool isActive, engine::Material* material) {
    material->SetKeyword(ENABLE_KEYWORD, isActive);
}

Shiner::Sweep Shiner::SetupPositions(const std::vector<engine::Renderer*>& renderers) const {
    engine::Bounds box;
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        if (i == 0)
            box = renderers[i]->bounds();
        else
            box.Encapsulate(renderers[i]->bounds());
    }
    box.Expand(_expandBounds);
    return {GetPoint(box, -_direction), GetPoint(box, _direction)};
}

engine::Vector3 Shiner::GetPoint(const engine::Bounds& box, const engine::Vector3& direction) {
    return box.ClosestPoint(box.center + direction.Normalized() * 2.0f * box.size().Magnitude());
}

}  // namespace Game::Scripts::Runtime::Building::CompleteEffects
