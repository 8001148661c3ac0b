// The play world of the worker tests with the tutorial added: the stage module among the observer host's
// modules, workers that carry their tutorial module, the analytics integration that hears the tutorial's
// end, a main camera over the site and an interface canvas for hints. Stages are stored by the test.
#pragma once

#include <string>
#include <vector>

#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "core/TutorialObserver.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/core/ScopedStaticParameters.h"
#include "tests/game/workers/WorkerWorld.h"
#include "workers/WorkerTutorials.h"

namespace workers_test {

using Game::Scripts::Runtime::CharacterSystem::WorkerTutorials;
using Game::Scripts::Runtime::Observers::TutorialObserver;
using Game::Scripts::Runtime::SavingSystem::Saving;

class TutorialWorld : public WorkerWorld {
protected:
    TutorialWorld() {
        tutorial = engine::Resources::Create<TutorialObserver>("TutorialObserver");
        modules.push_back(tutorial);
        workerTemplate = MakeWorkerTemplate("TutorialWorker", true, [this](engine::GameObject& root) {
            root.AddComponent<WorkerTutorials>()->_tutorialObserver = tutorial;
        });
    }

    // Boots the world (the host's initialisation empties the stage module's list), then puts a camera high
    // over the site, looking down at it, and an interface canvas over the screen.
    void BootTutorial() {
        Boot();
        tutorial->onCompleted.Add([this](int stage) { completed.push_back(stage); });
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->transform()->SetPosition({0.0f, 14.0f, -12.0f});
        eye->transform()->SetRotation(engine::Quaternion::LookRotation(engine::Vector3{0.0f, -14.0f, 12.0f}));
        eye->AddComponent<engine::Camera>();
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        canvas = root->AddComponent<engine::ui::Canvas>();
        canvas->referenceResolution = {540, 960};  // one canvas unit a pixel on the headless screen
        root->AddComponent<engine::ui::RectTransform>();
    }

    // An interface element on the canvas, its pivot at its centre, anchored at the bottom-left corner.
    engine::ui::RectTransform* Element(const std::string& name, engine::Vector2 at,
                                       engine::Transform* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create(name, parent ? parent : canvas->transform());
        auto* rect = object->AddComponent<engine::ui::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = at;
        rect->sizeDelta = {100, 100};
        return rect;
    }

    int TutorialEndEvents() const {
        int count = 0;
        for (const auto& call : clients.AllCalls())
            if (call.service == "GameAnalytics" && call.call == "DesignEvent" &&
                call.args.dump() == R"(["af_tutorial_complete"])")
                ++count;
        return count;
    }

    Game::test::ScopedStaticParameters parameters;
    TutorialObserver* tutorial = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    // The stages completed, in order, as the stage module announced them.
    std::vector<int> completed;
};

}  // namespace workers_test
