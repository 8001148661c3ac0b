// The container registry: containers join while enabled and leave when disabled, a kind opened before is
// shown opened as soon as its container joins, and lookups find the first container of a kind.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "construction/ResourcesContainer.h"
#include "core/ResourcesContainers.h"
#include "core/Saving.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefs.h"

namespace Game::test {
namespace {

// As the observer host does it once per run.
void Initialise(Scripts::Runtime::Observers::StateObserverModule& module) { module.Init(nullptr); }

using Scripts::Runtime::Observers::ResourcesContainers;
using Scripts::Runtime::SavingSystem::Saving;
using Scripts::Runtime::WorkZones::ResourcesContainer;
using ResourceType = ResourcesContainers::ResourceType;

class ResourcesContainersTest : public testing::Test {
protected:
    ResourcesContainersTest() {
        registry = std::make_unique<ResourcesContainers>();
        Initialise(*registry);
    }

    // A container as content leaves it: the pile inactive under it, the container enabled with its object.
    ResourcesContainer* Container(ResourceType type, bool active = true) {
        engine::GameObject* object = engine::GameObject::Create("Container", nullptr, false);
        engine::GameObject* pile = engine::GameObject::Create("Pile", object->transform(), false);
        auto* container = object->AddComponent<ResourcesContainer>();
        container->_type = type;
        container->_visual = pile->transform();
        object->SetActive(active);
        return container;
    }
    static bool Shown(const ResourcesContainer* container) {
        return container->_visual->gameObject()->activeSelf();
    }

    ResourcesContainer* Find(ResourceType type) const {
        auto* found = reinterpret_cast<ResourcesContainer*>(0x1);  // must be overwritten
        const bool has = registry->TryGetResourcesContainer(type, found);
        EXPECT_EQ(has, found != nullptr);
        return found;
    }

    engine::ScopedPrefs prefs;
    engine::Runtime rt;
    std::unique_ptr<ResourcesContainers> registry;
};

TEST_F(ResourcesContainersTest, AContainerOfAKindOpenedBeforeIsShownAsItJoins) {
    struct Row {
        const char* name;
        ResourceType type;
        const char* key;
        std::optional<int> stored;  // none: absent
        bool shown;
    };
    const std::vector<Row> rows = {
        {"sand opened", ResourceType::SandZone, "SandZoneOpened", 1, true},
        {"sand never opened", ResourceType::SandZone, "SandZoneOpened", std::nullopt, false},
        {"sand stored as 0", ResourceType::SandZone, "SandZoneOpened", 0, false},
        {"only exactly 1 counts as opened", ResourceType::SandZone, "SandZoneOpened", 2, false},
        {"pipes opened", ResourceType::PipesZone, "PipesZoneOpened", 1, true},
        {"only the own kind's key counts", ResourceType::PipesZone, "SandZoneOpened", 1, false},
        {"a kind without a member uses its number", static_cast<ResourceType>(7), "7Opened", 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::PlayerPrefs::DeleteAll();
        if (row.stored) engine::PlayerPrefs::SetInt(row.key, *row.stored);
        ResourcesContainer* container = Container(row.type);
        EXPECT_EQ(Find(row.type), container);
        EXPECT_EQ(Shown(container), row.shown);
        container->gameObject()->SetActive(false);
    }
}

TEST_F(ResourcesContainersTest, ANotYetEnabledContainerIsNotKnownAndLeavesWhenDisabled) {
    Saving::SetResourcesContainerOpened(ResourceType::SandZone, true);
    ResourcesContainer* sand = Container(ResourceType::SandZone, false);
    EXPECT_EQ(Find(ResourceType::SandZone), nullptr);
    EXPECT_FALSE(Shown(sand));

    sand->gameObject()->SetActive(true);
    EXPECT_EQ(Find(ResourceType::SandZone), sand);
    EXPECT_TRUE(Shown(sand));
    // Disabling only the component counts as well.
    sand->SetEnabled(false);
    EXPECT_EQ(Find(ResourceType::SandZone), nullptr);
}

TEST_F(ResourcesContainersTest, APipesLookupWithOnlySandRegisteredFindsNothing) {
    Container(ResourceType::SandZone);
    EXPECT_EQ(Find(ResourceType::PipesZone), nullptr);
}

TEST_F(ResourcesContainersTest, TheFirstContainerToJoinIsFoundAndAContainerIsKnownOnce) {
    ResourcesContainer* first = Container(ResourceType::SandZone);
    ResourcesContainer* pipes = Container(ResourceType::PipesZone);
    ResourcesContainer* second = Container(ResourceType::SandZone);
    EXPECT_EQ(Find(ResourceType::SandZone), first);
    EXPECT_EQ(Find(ResourceType::PipesZone), pipes);

    // A second notice for a known container keeps it once: one disabling is enough to forget it.
    ResourcesContainer::onSpawn(first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Find(ResourceType::SandZone), second);

    // Rejoining puts it behind the one that stayed.
    first->gameObject()->SetActive(true);
    EXPECT_EQ(Find(ResourceType::SandZone), second);
}

TEST_F(ResourcesContainersTest, FollowsTheNoticesOnceAndStopsWithTheModule) {
    const std::size_t spawnHandlers = ResourcesContainer::onSpawn.Count();
    const std::size_t despawnHandlers = ResourcesContainer::onDespawn.Count();
    Initialise(*registry);  // a second host of the run
    EXPECT_EQ(ResourcesContainer::onSpawn.Count(), spawnHandlers);
    EXPECT_EQ(ResourcesContainer::onDespawn.Count(), despawnHandlers);
    registry.reset();
    EXPECT_EQ(ResourcesContainer::onSpawn.Count(), spawnHandlers - 1);
    EXPECT_EQ(ResourcesContainer::onDespawn.Count(), despawnHandlers - 1);
    Container(ResourceType::SandZone)->gameObject()->SetActive(false);  // nobody left to hear it
}

}  // namespace
}  // namespace Game::test
