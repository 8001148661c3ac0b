// Everything the game's editor would have made: scenes, templates and assets, registered with the engine.
#pragma once

namespace content {

// Registers every scene builder under its name ("Init" first) with the current runtime.
void RegisterScenes();

void CreateSdk();  // the publisher SDK object and the analytics integration, from their templates

}  // namespace content
