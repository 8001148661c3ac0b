// The game scene's work area as the editor laid it out: the hiring area with its bench in front of the
// house, the work zones around it, the pointer's interactor, the navigation-mesh builder, and the channel
// listeners that tie them to the interface and the level. The game scene builder calls BuildWorkArea.
#pragma once

namespace engine {
class Scene;
class Template;
}  // namespace engine

namespace content {

// The number of bench spots and of work zones.
inline constexpr int kBenchSpots = 6;
inline constexpr int kWorkZones = 6;

void BuildWorkArea(engine::Scene& scene);

// The worker template (made once per run), with its money pop-up template.
const engine::Template* WorkerTemplate();

}  // namespace content
