// Everything the game's editor would have made: scenes, templates and assets, registered with the engine.
#pragma once

namespace engine {
class Scene;
class Transform;
}

namespace content {

// The scene names: the boot scene and the game scenes are named by the restart sequence; the interface
// scene's name is the start-up component's content.
inline constexpr char kBootSceneName[] = "Init";
inline constexpr char kUiSceneName[] = "UI";
inline constexpr char kPlaySceneName[] = "Play";
inline constexpr char kCreoSceneName[] = "Creo";

// Registers every scene builder under its name ("Init" first) with the current runtime.
void RegisterScenes();
void CreateSdk();  // the publisher SDK object and the analytics integration, from their templates

// The scene mode the boot scene's start-up component is given; set before "Init" loads (the play scene
// unless told otherwise).
void UseCreativeScene(bool creative);
// Adds the headless play driver (interface/AutoPlayer.h) to the boot scene; off unless asked for.
void UseAutoplay(bool autoplay);

// Developer mode (--dev): the cheat panel, the SDK's debug overlay and the gizmos. Off unless asked for;
// nothing of it exists in a normal run.
void UseDeveloperMode(bool developer);
bool DeveloperMode();
// The developer tools of the interface scene, under its canvas; nothing outside developer mode.
void BuildDeveloperTools(engine::Transform* canvas);
// The SDK's debug button on a canvas of its own, and the panel template it opens.
void BuildSdkDebugOverlay();

// The scene builders RegisterScenes registers.
void BuildBootScene(engine::Scene& scene);
void BuildUiScene(engine::Scene& scene);
void BuildGameScene(engine::Scene& scene);

}  // namespace content
