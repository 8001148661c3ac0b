// Which of the 32 object layers a physics query looks at: bit n stands for layer n.
#pragma once

#include <cstdint>

namespace engine {

struct LayerMask {
    std::uint32_t value = 0;

    static const LayerMask All;
    static const LayerMask None;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t bits) : value(bits) {}
    static constexpr LayerMask Layer(int layer) {
        return Contains(~0u, layer) ? LayerMask(1u << layer) : LayerMask();
    }

    // Layers outside 0..31 are in no mask.
    constexpr bool Contains(int layer) const { return Contains(value, layer); }

    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return LayerMask(a.value | b.value); }
    friend constexpr bool operator==(LayerMask a, LayerMask b) = default;

private:
    static constexpr bool Contains(std::uint32_t bits, int layer) {
        return layer >= 0 && layer < 32 && ((bits >> layer) & 1u) != 0;
    }
};

inline constexpr LayerMask LayerMask::All{~0u};
inline constexpr LayerMask LayerMask::None{0u};

}  // namespace engine
