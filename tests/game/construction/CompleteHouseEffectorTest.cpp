// The completion effects a house plays: every completion runs each effect of the list on all the elements
// completed so far, the shift adds up over runs, the scale heads for its absolute end, and the ease (named
// or a curve) shapes the progress without being clamped.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "construction/CompleteEffectContainer.h"
#include "construction/CompleteHouseEffector.h"
#include "construction/CompletePosition.h"
#include "construction/CompleteScaler.h"
#include "construction/Shiner.h"
#include "tests/game/construction/HouseFixture.h"

namespace Game::test {
namespace {

using Runtime::Building::CompleteHouseEffector;
using Runtime::Building::CompleteEffects::CompleteEffect;
using Runtime::Building::CompleteEffects::CompleteEffectContainer;
using Runtime::Building::CompleteEffects::CompletePosition;
using Runtime::Building::CompleteEffects::CompleteScaler;
using Runtime::Building::CompleteEffects::Shiner;

// Writes down which objects each run was given.
class Recorder : public CompleteEffect {
public:
    std::vector<std::vector<std::string>>* runs = nullptr;

protected:
    void OnEffectStarted(const std::vector<engine::GameObject*>& objects, EffectProcessor&) override {
        std::vector<std::string> names;
        for (engine::GameObject* object : objects) names.push_back(object->name());
        runs->push_back(names);
    }
};

// Lets a test feed progress values straight to an effect.
template <class Effect>
class Exposed : public Effect {
public:
    using Effect::OnEffectStarted;
};

class CompleteEffects : public HouseFixture {
protected:
    CompleteEffectContainer* Effects() {
        if (!container) container = engine::Resources::Create<CompleteEffectContainer>("Effects");
        return container;
    }
    template <class Effect>
    Effect* Add() {
        auto effect = std::make_unique<Effect>();
        Effect* raw = effect.get();
        Effects()->Effects.push_back(std::move(effect));
        return raw;
    }
    // A house of three 10-hit-point elements with the effector, awake and composed.
    void MakeEffectedHouse() {
        MakeHouse(3, 30, engine::AnimationCurve::Constant(0, 1, 1), false);
        houseObject->AddComponent<CompleteHouseEffector>()->_completeEffectContainer = Effects();
        houseObject->SetActive(true);
        rt.Step();
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) rt.Step();
    }
    float Lift(int element) const {
        return elements[static_cast<std::size_t>(element)]->transform()->position().y -
               (0.5f + static_cast<float>(element));
    }

    CompleteEffectContainer* container = nullptr;
};

TEST_F(CompleteEffects, EachCompletionRunsEveryEffectOnAllTheElementsCompletedSoFar) {
    std::vector<std::vector<std::string>> runs;
    Add<Recorder>()->runs = &runs;
    Add<CompletePosition>();
    Add<CompleteScaler>();
    MakeEffectedHouse();
    // 10 hit points a second: one completion a second, so the 0.75 s runs never overlap.
    StartCrew({10});
    Seconds(4);

    ASSERT_NE(std::find(journal.begin(), journal.end(), "LevelEnded"), journal.end());
    const std::vector<std::vector<std::string>> expected = {
        {"Element 0"}, {"Element 0", "Element 1"}, {"Element 0", "Element 1", "Element 2"}};
    EXPECT_EQ(runs, expected);
    // Each run lifts every element it was given by 0.75 and leaves it there.
    EXPECT_NEAR(Lift(0), 2.25f, 1e-4f);
    EXPECT_NEAR(Lift(1), 1.5f, 1e-4f);
    EXPECT_NEAR(Lift(2), 0.75f, 1e-4f);
    for (BuildingObject* element : elements)
        EXPECT_EQ(element->transform()->localScale(), Vector3(1.3f, 1.3f, 1.3f));
}

TEST_F(CompleteEffects, AShineWithoutItsMaterialIsOneErrorAndTheHouseBuildsOn) {
    Add<Shiner>();
    std::vector<std::vector<std::string>> runs;
    Add<Recorder>()->runs = &runs;
    MakeEffectedHouse();
    StartCrew({10});
    Seconds(4);

    EXPECT_NE(std::find(journal.begin(), journal.end(), "LevelEnded"), journal.end())
        << "every element was built";
    EXPECT_EQ(runs.size(), 3u) << "the effects after it still ran at each completion";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    for (BuildingObject* element : elements)
        EXPECT_EQ(element->GetComponent<engine::MeshRenderer>()->sharedMaterials().size(), 1u);
}

TEST_F(CompleteEffects, AnEmptyListShowsNothing) {
    MakeEffectedHouse();
    StartCrew({1000});
    Seconds(1);
    ASSERT_TRUE(elements.back()->IsCompleted());
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Lift(i), 0.0f);
}

TEST_F(CompleteEffects, ProgressMapsToShiftAndScaleFromWhatTheRunFound) {
    struct Case {
        float value;
        Vector3 position;
        Vector3 scale;
    };
    // Recorded at (1, 2, 3) with scale (1, 1, 1); shift (0, 0.75, 0), end scale (1.3, 1.3, 1.3). Values out
    // of 0..1 (an overshooting ease) carry straight through.
    const Case cases[] = {
        {0.0f, {1, 2, 3}, {1, 1, 1}},
        {0.5f, {1, 2.375f, 3}, {1.15f, 1.15f, 1.15f}},
        {1.0f, {1, 2.75f, 3}, {1.3f, 1.3f, 1.3f}},
        {1.5f, {1, 3.125f, 3}, {1.45f, 1.45f, 1.45f}},
        {-0.5f, {1, 1.625f, 3}, {0.85f, 0.85f, 0.85f}},
    };
    engine::GameObject* object = engine::GameObject::Create("Element");
    object->transform()->SetPosition({1, 2, 3});
    Exposed<CompletePosition> shift;
    Exposed<CompleteScaler> scale;
    CompleteEffect::EffectProcessor processor;
    shift.OnEffectStarted({object}, processor);
    scale.OnEffectStarted({object}, processor);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        processor.onProgress(c.value);
        EXPECT_TRUE((object->transform()->position() - c.position).Magnitude() < 1e-5f);
        EXPECT_TRUE((object->transform()->localScale() - c.scale).Magnitude() < 1e-5f);
    }
}

TEST_F(CompleteEffects, TheEaseShapesTheRunUnclamped) {
    engine::GameObject* object = engine::GameObject::Create("Element");
    auto track = [&](CompleteEffect& effect) {
        object->transform()->SetPosition(Vector3::zero);
        object->transform()->SetLocalScale(Vector3::one);
        effect.StartEffect({object});
        float highest = 0;
        for (int i = 0; i < 60; ++i) {
            rt.Step();
            highest = std::max(highest, object->transform()->localScale().x);
        }
        return highest;
    };

    // A pop that settles: up and back down to where the run started.
    CompleteScaler pop;
    pop._isUseCurve = true;
    pop._easeCurve = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
    EXPECT_NEAR(track(pop), 1.3f, 0.01f);
    EXPECT_EQ(object->transform()->localScale(), Vector3::one);
    CompletePosition hop;
    hop._isUseCurve = true;
    hop._easeCurve = pop._easeCurve;
    track(hop);
    EXPECT_EQ(object->transform()->position(), Vector3::zero);

    // A named ease that overshoots takes the scale past its end on the way; the default is linear.
    CompleteScaler back;
    back._ease = engine::Ease::OutBack;
    EXPECT_GT(track(back), 1.32f);
    EXPECT_EQ(object->transform()->localScale(), Vector3(1.3f, 1.3f, 1.3f));
    CompleteScaler linear;
    EXPECT_FLOAT_EQ(track(linear), 1.3f);
}

}  // namespace
}  // namespace Game::test
