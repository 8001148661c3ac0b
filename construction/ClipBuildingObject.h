// The building element that a moving clip plane reveals: while it is built, its own material copies clip
// against the scene's section plane, which it moves across its box as its progress grows.
#pragma once

#include <iterator>
#include <optional>

#include "construction/DirectedBuildingObject.h"
#include "core/MaterialSlot.h"
#include "engine/render/Renderer.h"

namespace Game::Scripts::Runtime::Building::BuildingObjects {

class ClipBuildingObject : public DirectedBuildingObject {
public:
    static constexpr const char* CLIP_KEYWORD = "CLIP_PLANE";
    static constexpr const char* SELECTION_POSITION_KEYWORD = "_SectionPoint";
    static constexpr const char* SELECTION_PLANE_KEYWORD = "_SectionPlane";

    using Slot = Materials::MaterialSlot<engine::Renderer>;

    // One slot handle per material of the renderer, counted afresh each time an iteration begins.
    class MaterialSlots {
    public:
        class iterator {
        public:
            using value_type = Slot;
            using difference_type = std::ptrdiff_t;
            iterator() = default;
            iterator(engine::Renderer* renderer, int index, int count)
                : renderer_(renderer), index_(index), count_(count) {}
            Slot operator*() const { return Slot{index_, renderer_}; }
            iterator& operator++() {
                ++index_;
                return *this;
            }
            iterator operator++(int) {
                iterator before = *this;
                ++index_;
                return before;
            }
            bool operator==(std::default_sentinel_t) const { return index_ >= count_; }

        private:
            engine::Renderer* renderer_ = nullptr;
            int index_ = 0;
            int count_ = 0;
        };

        explicit MaterialSlots(const DirectedBuildingObject* element) : element_(element) {}
        iterator begin() const {
            engine::Renderer* renderer = element_->_renderer;
            return iterator(renderer, 0, renderer ? renderer->materialCount() : 0);
        }
        std::default_sentinel_t end() const { return {}; }

    private:
        const DirectedBuildingObject* element_;
    };

    // The section plane only shows: while no window shows the frames it is left unwritten, and the element
    // that would have written it last writes it at the first frame shown again.
    ClipBuildingObject() { SetVisualOnly(true); }
    ~ClipBuildingObject() override;

    const MaterialSlots& ClipMaterials();

protected:
    void UpdateState() override;

private:
    void LateUpdate() override;
    void SetActiveClip(bool isActive);
    void WriteSection() const;

    // The element whose section plane is owed to the shader globals; null when they hold the latest.
    static ClipBuildingObject* owed_;

    std::optional<MaterialSlots> _clipMaterials;
    bool _clipState = false;
};

}  // namespace Game::Scripts::Runtime::Building::BuildingObjects
