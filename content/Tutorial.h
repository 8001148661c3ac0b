// The tutorial as the editor laid it out in the interface scene: a hint for each stage (hire, place, tap,
// merge) with its finger, and the manager that shows them stage by stage. The interface scene builder calls
// BuildTutorial; the game scene's tap boost counts taps while the tapping hint shows.
#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// Builds the hints under the interface's safe area (a branch of its canvas); the hiring hint's finger
// presses the hire button.
void BuildTutorial(engine::Transform* canvas, engine::GameObject* hireButton);

// The tapping stage's hint (null before the interface scene is built).
engine::GameObject* TapTutorialObject();

}  // namespace content
