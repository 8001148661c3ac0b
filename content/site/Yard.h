// The building site's walkable yard as the editor laid it out: the ground the crew walks on with the house
// lot and the bench kept clear, and the two resource piles (sand left, pipes right, behind the work zones)
// with their take points and the tools workers carry from them. The game scene builder calls BuildYard.
#pragma once

namespace engine {
class Template;
}

namespace content {

void BuildYard();

// The tools carried from each pile, made once per run.
const engine::Template* SandSackTemplate();
const engine::Template* PipeTemplate();

}  // namespace content
