// The shipped balance plays: every curve and the worker table load, the first hire is free, and a simple
// greedy player finishes the first house in two to three minutes at rest, later houses taking longer.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/WorkerSkins.h"
#include "core/FloatArithmeticBalancer.h"
#include "core/StaticParameters.h"
#include "core/WorkerStats.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace Game::Scripts::Runtime::BalanceSystem {
namespace {

const char* const kCurveNames[] = {
    "HirePrice", "SpeedPrice", "SpotPrice", "SpeedAdjustment", "IncomeSpeedAdjustment", "HouseHitPoints"};

float ValueAt(Balancer& curve, int levelIndex) {
    float value = 0;
    curve.GetFloatValue(value, levelIndex);
    return value;
}

class BalanceContent : public testing::Test {
protected:
    void SetUp() override {
        savedCreo_ = StaticParameters::CreoMultiplyer;
        StaticParameters::CreoMultiplyer = 1;
        hire = engine::Resources::Load<FloatArithmeticBalancer>("HirePrice");
        speed = engine::Resources::Load<FloatArithmeticBalancer>("SpeedPrice");
        spot = engine::Resources::Load<FloatArithmeticBalancer>("SpotPrice");
        speedAdjustment = engine::Resources::Load<FloatArithmeticBalancer>("SpeedAdjustment");
        incomeSpeedAdjustment = engine::Resources::Load<FloatArithmeticBalancer>("IncomeSpeedAdjustment");
        houseHitPoints = engine::Resources::Load<FloatArithmeticBalancer>("HouseHitPoints");
        content::RegisterWorkerSkins();  // the table names them
        stats = engine::Resources::Load<WorkerStats>("WorkerStats");
        ASSERT_TRUE(hire && speed && spot && speedAdjustment && incomeSpeedAdjustment && houseHitPoints &&
                    stats);
    }
    void TearDown() override { StaticParameters::CreoMultiplyer = savedCreo_; }

public:
    engine::Runtime runtime;
    FloatArithmeticBalancer* hire = nullptr;
    FloatArithmeticBalancer* speed = nullptr;
    FloatArithmeticBalancer* spot = nullptr;
    FloatArithmeticBalancer* speedAdjustment = nullptr;
    FloatArithmeticBalancer* incomeSpeedAdjustment = nullptr;
    FloatArithmeticBalancer* houseHitPoints = nullptr;
    WorkerStats* stats = nullptr;

private:
    float savedCreo_ = 1;
};

// A player who does the obvious thing once a second: put the best bench worker on a free spot, merge a
// pair, swap a better bench worker in, else buy the cheapest upgrade the coins cover. Plain arithmetic of
// the rules the game runs each frame, at rest (no tapping).
class GreedyPlay {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kActionPause = 1.0f;
    static constexpr int kMaxSpotPurchases = 5;

    explicit GreedyPlay(BalanceContent& content) : c_(content) {}

    // Seconds of game time to build the house of this level number, or a negative value past the limit.
    float PlayLevel(int levelNumber, float limit) {
        for (Worker& w : workers_) w = {w.level, false, 0};  // a new scene: everyone back on the bench
        const float target = ValueAt(*c_.houseHitPoints, levelNumber - 1);
        double damage = 0;
        float time = 0;
        float nextAction = 0;
        while (damage < target) {
            if (time > limit) return -1;
            if (time >= nextAction) {
                Act(time);
                nextAction = time + kActionPause;
            }
            const float speedUp = ValueAt(*c_.speedAdjustment, speedLevel_);
            const float incomeSpeedUp = ValueAt(*c_.incomeSpeedAdjustment, speedLevel_);
            const float interval = (2.0f * 1.0f - incomeSpeedUp) / 1.0f;
            float power = 0;
            for (Worker& w : workers_) {
                if (!w.working) continue;
                power += Row(w).Damage;
                w.timer += kFrame;
                if (w.timer >= interval) {
                    const int popUps = static_cast<int>(std::ceil(w.timer / interval));
                    w.timer -= interval;
                    coins_ += static_cast<float>(popUps) * Row(w).Income;
                }
            }
            damage += power * kFrame * (1.0f + speedUp) * 1.0f;
            time += kFrame;
        }
        return time;
    }

    float Coins() const { return coins_; }
    const std::string& Story() const { return story_; }

private:
    struct Worker {
        int level;
        bool working;
        float timer;
    };

    const WorkerStats::Stats& Row(const Worker& w) const { return c_.stats->LevelStats[w.level - 1]; }
    int MaxLevel() const { return static_cast<int>(c_.stats->LevelStats.size()); }
    int OpenSpots() const { return purchasedSpots_ + 1; }
    int Working() const {
        return static_cast<int>(
            std::count_if(workers_.begin(), workers_.end(), [](auto& w) { return w.working; }));
    }
    Worker* BestOnBench() {
        Worker* best = nullptr;
        for (Worker& w : workers_)
            if (!w.working && (!best || w.level > best->level)) best = &w;
        return best;
    }
    Worker* WeakestWorking() {
        Worker* weakest = nullptr;
        for (Worker& w : workers_)
            if (w.working && (!weakest || w.level < weakest->level)) weakest = &w;
        return weakest;
    }

    void Act(float time) {
        Worker* bench = BestOnBench();
        if (bench && Working() < OpenSpots()) {
            *bench = {bench->level, true, 0};
            return Note(time, fmt::format("place L{}", bench->level));
        }
        if (Merge(time)) return;
        Worker* weakest = WeakestWorking();
        if (bench && weakest && bench->level > weakest->level) {
            std::swap(bench->level, weakest->level);  // both land afresh: each timer starts again
            bench->timer = weakest->timer = 0;
            return Note(time, fmt::format("swap in L{}", weakest->level));
        }
        Buy(time);
    }

    // Drops one worker of the lowest level that has a pair onto the other, a working one when there is.
    bool Merge(float time) {
        for (int level = 1; level < MaxLevel(); ++level) {
            std::vector<size_t> pair;
            for (size_t i = 0; i < workers_.size(); ++i)
                if (workers_[i].level == level) pair.push_back(i);
            if (pair.size() < 2) continue;
            std::stable_partition(pair.begin(), pair.end(), [&](size_t i) { return workers_[i].working; });
            workers_[pair[0]].level += 1;  // the target keeps working and keeps its timer
            workers_.erase(workers_.begin() + static_cast<std::ptrdiff_t>(pair[1]));
            Note(time, fmt::format("merge to L{}", level + 1));
            return true;
        }
        return false;
    }

    void Buy(float time) {
        struct Offer {
            const char* what;
            float price;
            int* level;
        };
        std::vector<Offer> offers = {{"hire", ValueAt(*c_.hire, purchasedWorkers_), &purchasedWorkers_},
                                     {"speed", ValueAt(*c_.speed, speedLevel_), &speedLevel_}};
        if (purchasedSpots_ < kMaxSpotPurchases)
            offers.push_back({"spot", ValueAt(*c_.spot, purchasedSpots_), &purchasedSpots_});
        const Offer& cheapest = *std::min_element(offers.begin(), offers.end(),
                                                  [](auto& a, auto& b) { return a.price < b.price; });
        if (coins_ < cheapest.price) return;
        *cheapest.level += 1;
        coins_ = std::max(0.0f, coins_ - cheapest.price);
        if (cheapest.level == &purchasedWorkers_) workers_.push_back({1, false, 0});
        Note(time, fmt::format("buy {} for {}", cheapest.what, cheapest.price));
    }

    void Note(float time, const std::string& what) { story_ += fmt::format("  {:6.1f}s {}\n", time, what); }

    BalanceContent& c_;
    float coins_ = 0;
    int purchasedWorkers_ = 0;
    int purchasedSpots_ = 0;
    int speedLevel_ = 0;
    std::vector<Worker> workers_;
    std::string story_;
};

TEST(BalanceAssets, EveryShippedAssetLoadsWithoutAnError) {
    engine::Runtime runtime;
    engine::LogCapture log;
    for (const char* name : kCurveNames)
        EXPECT_NE(engine::Resources::Load<FloatArithmeticBalancer>(name), nullptr) << name;
    content::RegisterWorkerSkins();
    auto* stats = engine::Resources::Load<WorkerStats>("WorkerStats");
    ASSERT_NE(stats, nullptr);
    EXPECT_GE(stats->LevelStats.size(), 8u);
    EXPECT_LE(stats->LevelStats.size(), 10u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(BalanceContent, CurvesKeepThePlayableShape) {
    // A fresh game has no coins and nothing else pays: the first hire must be free.
    EXPECT_LE(ValueAt(*hire, 0), 0.0f);
    // Nothing is bought yet at speed level 0.
    EXPECT_EQ(ValueAt(*speedAdjustment, 0), 0.0f);
    EXPECT_EQ(ValueAt(*incomeSpeedAdjustment, 0), 0.0f);
    for (int level = 1; level <= 200; ++level) {
        for (FloatArithmeticBalancer* curve :
             {hire, speed, spot, speedAdjustment, incomeSpeedAdjustment, houseHitPoints})
            EXPECT_GE(ValueAt(*curve, level), ValueAt(*curve, level - 1)) << curve->name() << " at " << level;
        // The income interval is 2 s less this; at 2 it is gone and income stops. The speed price must
        // put that out of reach.
        if (ValueAt(*speed, level) <= 1e8f) {
            EXPECT_LT(ValueAt(*incomeSpeedAdjustment, level), 1.9f) << level;
        }
    }
    // A merge must beat keeping the pair: the next level more than doubles power and income.
    const auto& rows = stats->LevelStats;
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GT(rows[i].Damage, 2 * rows[i - 1].Damage) << "level " << i + 1;
        EXPECT_GT(rows[i].Income, 2 * rows[i - 1].Income) << "level " << i + 1;
    }
    for (const auto& row : rows) {
        if (row.IsUseResource) {
            EXPECT_NE(row.Resource, Observers::ResourcesContainers::ResourceType{});
        }
    }
}

TEST_F(BalanceContent, GreedyPlayBuildsTheFirstHouseInTwoToThreeMinutes) {
    GreedyPlay play(*this);
    const float first = play.PlayLevel(1, 600);
    EXPECT_GE(first, 120.0f) << play.Story();
    EXPECT_LE(first, 180.0f) << play.Story();

    // Later houses take longer than the first, but stay within a sitting.
    for (int level = 2; level <= 10; ++level) {
        const float seconds = play.PlayLevel(level, 900);
        EXPECT_GT(seconds, first) << "level " << level;
        EXPECT_LT(seconds, 600.0f) << "level " << level;
    }
}

}  // namespace
}  // namespace Game::Scripts::Runtime::BalanceSystem
