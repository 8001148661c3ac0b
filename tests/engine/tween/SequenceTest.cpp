// Sequences: where Append, Join, Insert, intervals and callbacks place their pieces, start values read when
// the play head arrives, loops that rewind or play back, and kills that reach the pieces.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step();
    }
    // A linear virtual tween that logs its completion with the frame it happened in.
    Tween Piece(const std::string& name, float duration) {
        return Tweens::Virtual(0.0f, 1.0f, duration, [](float) {})
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { Log(name); });
    }
    void Log(const std::string& name) { log.emplace_back(name, Time::frameCount()); }

    Runtime rt;
    std::vector<std::pair<std::string, std::int64_t>> log;
};

using Events = std::vector<std::pair<std::string, std::int64_t>>;

TEST_F(SequenceTest, PiecesRunWhereAppendJoinInsertAndCallbacksPutThem) {
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Piece("a", 1.0f))
        .Join(Piece("b", 0.5f))
        .Append(Piece("c", 0.5f))
        .AppendCallback([this] { Log("callback"); })
        .Insert(0.25f, Piece("d", 0.25f))
        .OnComplete([this] { Log("sequence"); });
    EXPECT_FLOAT_EQ(sequence.Length(), 1.5f);
    Frames(120);
    // Frames of 1/60 s: b and d end together at 0.5 s, in the order they were added; the callback sits at
    // c's end and runs after it; the sequence completes last.
    EXPECT_EQ(log, (Events{{"b", 30}, {"d", 30}, {"a", 60}, {"c", 90}, {"callback", 90}, {"sequence", 90}}));
}

TEST_F(SequenceTest, IntervalsAndDelaysTakeTimeOnTheTimeline) {
    Sequence sequence = Tweens::NewSequence();
    sequence.AppendInterval(0.25f)
        .Append(Piece("delayed", 0.25f).SetDelay(0.25f))
        .AppendCallback([this] { Log("after"); })
        .PrependInterval(0.25f)
        .InsertCallback(0.0f, [this] { Log("first"); });
    EXPECT_FLOAT_EQ(sequence.Length(), 1.0f);
    Frames(90);
    EXPECT_EQ(log, (Events{{"first", 1}, {"delayed", 60}, {"after", 60}}));
}

// A second move of the same property starts where the first one left it, not where the object stood when
// the sequence was built.
TEST_F(SequenceTest, StartValuesAreReadWhenThePlayHeadArrives) {
    Transform* finger = GameObject::Create("Finger")->transform();
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Tweens::MoveLocal(finger, Vector3(1, 0, 0), 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::MoveLocal(finger, Vector3(1, 2, 0), 0.5f).SetEase(Ease::Linear));
    Frames(45);
    EXPECT_NEAR(finger->localPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(finger->localPosition().y, 1.0f, 1e-3f);
    Frames(15);
    EXPECT_EQ(finger->localPosition().x, 1.0f);
    EXPECT_EQ(finger->localPosition().y, 2.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, RestartLoopsRewindEveryPieceAndRunItsCallbacksAgain) {
    float value = -1.0f;
    int starts = 0;
    int middles = 0;
    int ends = 0;
    int pieceCompletes = 0;
    int completes = 0;
    Sequence sequence = Tweens::NewSequence();
    sequence
        .Append(Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 0.5f)
                    .SetEase(Ease::Linear)
                    .OnComplete([&] { ++pieceCompletes; }))
        .InsertCallback(0.0f, [&] { ++starts; })
        .InsertCallback(0.25f, [&] { ++middles; })
        .AppendCallback([&] { ++ends; })
        .SetLoops(3, LoopType::Restart)
        .OnComplete([&] { ++completes; });
    Frames(33);  // 0.05 s into the second loop
    EXPECT_NEAR(value, -1.0f + 2.0f * 0.1f, 1e-3f) << "rewound to the start value read in the first loop";
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(middles, 1) << "a rewind is a jump, not a pass back over the callbacks";
    EXPECT_EQ(ends, 1);
    Frames(57);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(middles, 3);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(pieceCompletes, 3);
    EXPECT_EQ(completes, 1);
}

// A callback at the turn runs once, not on both sides of it; one at the start runs as the head leaves it
// and again when the head comes back to it.
TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    float value = 0.0f;
    int atStart = 0;
    int atTurn = 0;
    Sequence sequence = Tweens::NewSequence();
    sequence
        .Append(Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f)
                    .SetEase(Ease::Linear))
        .InsertCallback(0.0f, [&] { ++atStart; })
        .AppendCallback([&] { ++atTurn; })
        .SetLoops(2, LoopType::Yoyo);
    Frames(90);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    EXPECT_EQ(atTurn, 1);
    Frames(30);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(atStart, 2);
    EXPECT_EQ(atTurn, 1);
}

TEST_F(SequenceTest, KillingTheSequenceReachesItsPieces) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "Kill(true)" : "Kill(false)");
        log.clear();
        float value = 0.0f;
        Tween piece = Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f)
                          .OnComplete([this] { Log("piece"); })
                          .OnKill([this] { Log("piece killed"); });
        GameObject* owner = GameObject::Create("Owner");
        Sequence sequence = Tweens::NewSequence();
        sequence.Append(piece)
            .AppendCallback([this] { Log("callback"); })
            .SetTarget(owner)
            .OnComplete([this] { Log("sequence"); })
            .OnKill([this] { Log("sequence killed"); });
        Frames(30);
        const float midway = value;
        const std::int64_t frame = Time::frameCount();

        EXPECT_EQ(Tweens::Kill(owner, complete), 1);
        EXPECT_FALSE(sequence.IsActive());
        EXPECT_FALSE(piece.IsActive());
        if (complete) {
            EXPECT_EQ(value, 1.0f);
            EXPECT_EQ(log, (Events{{"piece", frame},
                                   {"callback", frame},
                                   {"sequence", frame},
                                   {"piece killed", frame},
                                   {"sequence killed", frame}}));
        } else {
            EXPECT_EQ(value, midway);
            EXPECT_EQ(log, (Events{{"piece killed", frame}, {"sequence killed", frame}}));
        }
        Object::Destroy(owner);
        Frames(1);
    }
}

TEST_F(SequenceTest, APieceBelongsToItsSequence) {
    LogCapture capture;
    float value = 0.0f;
    Tween piece = Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f);
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(piece);
    piece.Kill();
    piece.Pause();
    EXPECT_TRUE(piece.IsActive()) << "its own controls do nothing";
    EXPECT_EQ(Tweens::ActiveCount(), 1) << "only the sequence runs at the top level";

    Frames(1);
    Tween running = Tweens::To([] { return 0.0f; }, [](const float&) {}, 1.0f, 1.0f);
    Frames(1);
    sequence.Append(running);  // too late for the sequence, and the tween is already running
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(running.IsActive());
    Frames(60);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(piece.IsActive());
    EXPECT_FALSE(running.IsActive());
}

TEST_F(SequenceTest, AnEmptyOrCallbackOnlySequenceCompletesAtTheNextPhase) {
    int calls = 0;
    Sequence sequence = Tweens::NewSequence();
    sequence.AppendCallback([&] { ++calls; }).OnComplete([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(sequence.IsActive());
}

}  // namespace
}  // namespace engine
