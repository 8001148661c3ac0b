// The building site around the work: the meadow that runs past every edge of the view, wind turbines
// turning behind the house, the hiring booth whose door opens for every hire, and the camera's framing.
#pragma once

namespace content {

// Called by the game scene's builder.
void BuildSiteProps();

}  // namespace content
