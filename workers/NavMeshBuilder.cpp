// The rebuild waits for the end of the frame, so every change made earlier in the frame is in it.
#include "workers/NavMeshBuilder.h"

#include "engine/core/GameObject.h"

namespace Game::Scripts::Runtime::CustomNavMesh {

void NavMeshBuilder::Awake() { _instance = this; }

void NavMeshBuilder::Start() { SendRequestForBake(); }

void NavMeshBuilder::OnDisable() {
    // Deactivating stops the pending routine; the next request must be able to start another.
    _isInProgress = false;
}

void NavMeshBuilder::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void NavMeshBuilder::SendRequestForBake() {
    // An inactive builder can run no routine: its request is dropped, and the next one after it wakes counts.
    if (_isInProgress || !gameObject()->activeInHierarchy()) return;
    _isInProgress = true;
    if (!StartCoroutine(Bake())) _isInProgress = false;
}

engine::Routine NavMeshBuilder::Bake() {
    co_await engine::WaitForEndOfFrame{};
    for (engine::NavMeshSurface* surface : _surfaces) surface->BuildNavMesh();
    _isInProgress = false;
}

}  // namespace Game::Scripts::Runtime::CustomNavMesh
