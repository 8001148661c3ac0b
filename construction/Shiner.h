// The shine sweep: for one run every completed element draws a copy of the shine material as one more
// material slot, and the shine front moves from one corner of their box to the opposite one.
#pragma once

#include "construction/CompleteEffect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace Game::Scripts::Runtime::Building::CompleteEffects {

class Shiner : public CompleteEffect {
public:
    static constexpr const char* ENABLE_KEYWORD = "SHINE_ENABLE";
    static constexpr const char* SHINE_POSITION = "_ShinePosition";
    static constexpr const char* SHINE_NORMAL = "_ShineNormal";

    engine::Material* _refMaterial = nullptr;  // never changed: each run draws with a copy
    engine::Vector3 _direction{0.5f, 0.5f, 0.5f};
    float _expandBounds = 0.5f;  // added to the box's size on every axis

protected:
    void OnEffectStarted(const std::vector<engine::GameObject*>& buildingObjects,
                         EffectProcessor& processor) override;

private:
    struct Sweep {
        engine::Vector3 start;
        engine::Vector3 end;
    };

    static void SetActiveShine(bool isActive, engine::Material* material);
    Sweep SetupPositions(const std::vector<engine::Renderer*>& renderers) const;
    static engine::Vector3 GetPoint(const engine::Bounds& box, const engine::Vector3& direction);

    bool _reportedMissing = false;
};

}  // namespace Game::Scripts::Runtime::Building::CompleteEffects
