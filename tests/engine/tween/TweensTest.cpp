// The builders: every kind lands exactly on its end value, rotations turn the short way, punches and shakes
// swing within their reach and come back to rest, jumps rise by their height, counters write grouped whole
// numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Bit-for-bit, not the vectors' approximate ==.
void ExpectExactly(const Vector3& got, const Vector3& expected) {
    EXPECT_EQ(got.x, expected.x);
    EXPECT_EQ(got.y, expected.y);
    EXPECT_EQ(got.z, expected.z);
}
// Compares components, so q and -q count as different although they turn an object the same way. A
// rotation tween has to store the quaternion it was given, sign included.
void ExpectExactly(const Quaternion& got, const Quaternion& expected) {
    EXPECT_EQ(got.x, expected.x);
    EXPECT_EQ(got.y, expected.y);
    EXPECT_EQ(got.z, expected.z);
    EXPECT_EQ(got.w, expected.w);
}

class TweensTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step();
    }
    Runtime rt;
};

// Start and end values where start + (end - start) * 1 is not end in floats, so only a tween that writes its
// end value as given passes. Each kind runs once to its natural end and once cut short by Kill(true).
TEST(TweensEndValueTest, EveryKindLandsExactlyOnItsEndValue) {
    const Vector3 from(-2.7f, 3.3f, -2.7f);
    const Vector3 to(0.9f, 0.35f, 0.3f);
    struct Case {
        const char* name;
        // Each case runs twice, so start has to put back whatever state it captured before it
        // builds the tween.
        std::function<Tween(GameObject*)> start;
        std::function<void(GameObject*)> check;
    };
    // These values live outside the cases because the getters, setters and checks all refer to
    // them; they outlast each runtime made in the loop.
    float number = -2.7f;
    Vector2 flat(-2.7f, 3.3f);
    Color colour(-2.7f, 3.3f, -2.7f, 3.3f);
    std::vector<float> virtualValues;
    const Case cases[] = {
        {"float",
         [&](GameObject*) {
             // Without this reset the second run would start at 0.9, already on its end value, and
             // could not fail.
             number = -2.7f;
             return Tweens::To([&] { return number; }, [&](const float& v) { number = v; }, 0.9f, 1.0f);
         },
         [&](GameObject*) { EXPECT_EQ(number, 0.9f); }},
        {"vector2",
         [&](GameObject*) {
             flat = Vector2(-2.7f, 3.3f);
             return Tweens::To([&] { return flat; }, [&](const Vector2& v) { flat = v; },
                               Vector2(0.9f, 0.35f), 1.0f);
         },
         [&](GameObject*) {
             EXPECT_EQ(flat.x, 0.9f);
             EXPECT_EQ(flat.y, 0.35f);
         }},
        {"colour",
         [&](GameObject*) {
             colour = Color(-2.7f, 3.3f, -2.7f, 3.3f);
             return Tweens::To([&] { return colour; }, [&](const Color& c) { colour = c; },
                               Color(0.9f, 0.35f, 0.3f, 0.9f), 1.0f);
         },
         [&](GameObject*) {
             EXPECT_EQ(colour.r, 0.9f);
             EXPECT_EQ(colour.g, 0.35f);
             EXPECT_EQ(colour.a, 0.9f);
         }},
        {"fade",
         [&](GameObject*) {
             colour = Color(0.2f, 0.4f, 0.6f, 3.3f);
             return Tweens::Fade([&] { return colour; }, [&](const Color& c) { colour = c; }, 0.9f, 1.0f);
         },
         [&](GameObject*) {
             EXPECT_EQ(colour.a, 0.9f);
             // The fade must leave the colour channels exactly as they were and write alpha alone.
             EXPECT_EQ(colour.r, 0.2f);
             EXPECT_EQ(colour.b, 0.6f);
         }},
        {"virtual",
         [&](GameObject*) {
             virtualValues.clear();
             return Tweens::Virtual(-2.7f, 0.9f, 1.0f, [&](float v) { virtualValues.push_back(v); });
         },
         [&](GameObject*) { EXPECT_EQ(virtualValues.back(), 0.9f); }},
        {"move", [&](GameObject* o) { return Tweens::Move(o->transform(), to, 1.0f); },
         [&](GameObject* o) { ExpectExactly(o->transform()->position(), to); }},
        {"move local", [&](GameObject* o) { return Tweens::MoveLocal(o->transform(), to, 1.0f); },
         [&](GameObject* o) { ExpectExactly(o->transform()->localPosition(), to); }},
        {"scale", [&](GameObject* o) { return Tweens::Scale(o->transform(), to, 1.0f); },
         [&](GameObject* o) { ExpectExactly(o->transform()->localScale(), to); }},
        {"rotate",
         [&](GameObject* o) { return Tweens::Rotate(o->transform(), Quaternion::Euler(10, 250, 30), 1.0f); },
         [&](GameObject* o) { ExpectExactly(o->transform()->rotation(), Quaternion::Euler(10, 250, 30)); }},
        {"rotate local",
         [&](GameObject* o) { return Tweens::RotateLocal(o->transform(), Vector3(0, 90, 0), 1.0f); },
         [&](GameObject* o) { ExpectExactly(o->transform()->localRotation(), Quaternion::Euler(0, 90, 0)); }},
        {"rigid body", [&](GameObject* o) { return Tweens::Move(o->AddComponent<Rigidbody>(), to, 1.0f); },
         [&](GameObject* o) { ExpectExactly(o->GetComponent<Rigidbody>()->position(), to); }},
        {"jump", [&](GameObject* o) { return Tweens::Jump(o->transform(), to, 2.0f, 3, 1.0f); },
         [&](GameObject* o) { ExpectExactly(o->transform()->position(), to); }},
        {"counter",
         [&](GameObject* o) { return Tweens::Counter(o->AddComponent<ui::Text>(), -2700, 1234567, 1.0f); },
         [&](GameObject* o) { EXPECT_EQ(o->GetComponent<ui::Text>()->text(), "1,234,567"); }},
        {"punch",
         [&](GameObject* o) { return Tweens::PunchPosition(o->transform(), Vector3(1, 2, 3), 1.0f); },
         [&](GameObject* o) { ExpectExactly(o->transform()->localPosition(), from); }},
        {"shake", [&](GameObject* o) { return Tweens::ShakeScale(o->transform(), 1.0f, Vector3(1, 1, 1)); },
         [&](GameObject* o) { ExpectExactly(o->transform()->localScale(), from); }},
        {"shake rotation",
         [&](GameObject* o) {
             // Punches and shakes have no end value of their own. The check expects the rotation
             // the object had at the start, whether the shake runs out or is cut short.
             return Tweens::ShakeRotation(o->transform(), 1.0f, Vector3(0, 0, 5), 7, 10.0f);
         },
         [&](GameObject* o) { ExpectExactly(o->transform()->localRotation(), Quaternion::Euler(from)); }},
    };
    for (const Case& c : cases) {
        for (const bool cutShort : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (cutShort ? ", Kill(true)" : ""));
            // A new runtime for each run keeps objects, tweens and the clock of one case away from
            // the next.
            Runtime rt;
            GameObject* object = GameObject::Create("Object");
            // Position, scale and rotation all start from the same numbers, so the punch and shake
            // checks can compare with from whichever property they move.
            object->transform()->SetLocalPosition(from);
            object->transform()->SetLocalScale(from);
            object->transform()->SetLocalRotation(Quaternion::Euler(from));
            Tween tween = c.start(object);
            if (cutShort) {
                // Twenty of the 60 frames leave the tween well away from its end, so the exact
                // value can only come from the completing kill.
                rt.RunFrames(20);
                tween.Kill(true);
            } else {
                rt.RunFrames(60);
            }
            EXPECT_FALSE(tween.IsActive());
            c.check(object);
        }
    }
}

TEST_F(TweensTest, RotationsTurnTheShortWay) {
    Transform* worker = GameObject::Create("Worker")->transform();
    worker->SetRotation(Quaternion::Euler(0, 350, 0));
    // From 350 to 10 degrees is 20 the short way and 340 the long way. Halfway, the short way
    // passes 0 and the long way 180, so the check at frame 30 tells them apart.
    Tweens::Rotate(worker, Vector3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_LT(Quaternion::Angle(worker->rotation(), Quaternion::identity), 0.1f)
        << "through 0, not through 180";
    Frames(30);
    EXPECT_LT(Quaternion::Angle(worker->rotation(), Quaternion::Euler(0, 10, 0)), 1e-3f);
}

TEST_F(TweensTest, APunchSwingsOutByItsSizeAndComesBackToRest) {
    struct Case {
        const char* name;
        int vibrato;
        float elasticity;
        // Whether the scale swings past its rest value to the other side. Both no vibrato and no
        // elasticity must keep it at or above 1.
        bool goesBelowStart;
    };
    const Case cases[] = {
        {"single swing (vibrato 0)", 0, 1.0f, false},
        {"springy", 10, 1.0f, true},
        {"no elasticity", 10, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* marker = GameObject::Create("Marker")->transform();
        Tween punch = Tweens::PunchScale(marker, Vector3(0.2f, 0.2f, 0.2f), 0.5f, c.vibrato, c.elasticity)
                          .SetEase(Ease::Linear);
        // Both extremes start at the rest scale of 1, so they record only what the punch adds or
        // takes away.
        float highest = 1.0f;
        float lowest = 1.0f;
        // Runs until the tween ends by itself, so the loop does not depend on the frame count and
        // the last write is included.
        while (punch.IsActive()) {
            rt.Step();
            highest = std::max(highest, marker->localScale().x);
            lowest = std::min(lowest, marker->localScale().x);
            EXPECT_EQ(marker->localScale().x, marker->localScale().y);
        }
        // A punch of 0.2 on a scale of 1 peaks at 1.2. The tolerance is there because frames
        // sample the swing and may miss its exact top.
        EXPECT_NEAR(highest, 1.2f, 0.01f);
        // A springy punch must go below 0.9, more than half its size on the far side, so a slight
        // dip does not pass as a swing.
        if (c.goesBelowStart)
            EXPECT_LT(lowest, 0.9f);
        else
            EXPECT_GE(lowest, 1.0f);
        ExpectExactly(marker->localScale(), Vector3::one);
    }
}

std::vector<Vector3> ShakeTrace(std::uint64_t seed, ShakeRandomness mode) {
    Runtime::Options options;
    // The random numbers belong to a runtime created with this seed, so calling this again with
    // the same seed and mode has to give the same path.
    options.seed = seed;
    options.seeded = true;
    Runtime rt(options);
    Transform* pile = GameObject::Create("Pile")->transform();
    pile->SetLocalPosition(Vector3(1, 2, 3));
    Tween shake = Tweens::ShakePosition(pile, 0.5f, Vector3(0.5f, 0.0f, 2.0f), 10, 90.0f, true, mode);
    std::vector<Vector3> trace;
    while (shake.IsActive()) {
        rt.Step();
        // Sampled after each step, including the one that ends the shake, so the last entry is the
        // resting position.
        trace.push_back(pile->localPosition());
    }
    return trace;
}

TEST(TweensShakeTest, AShakeStaysWithinItsStrengthEndsAtRestAndRepeatsUnderASeed) {
    for (const ShakeRandomness mode : {ShakeRandomness::Full, ShakeRandomness::Harmonic}) {
        const std::vector<Vector3> trace = ShakeTrace(7, mode);
        // Half a second is 30 frames. The fixed size also makes trace.back() valid further down,
        // and ASSERT stops the test if it is not.
        ASSERT_EQ(trace.size(), 30u);
        float reachX = 0.0f;
        float reachZ = 0.0f;
        for (const Vector3& p : trace) {
            // Each axis is measured from its own rest value, 1 for x and 3 for z, and may stray by
            // its own strength. The extra 1e-5 only covers float rounding.
            EXPECT_LE(std::abs(p.x - 1.0f), 0.5f + 1e-5f);
            EXPECT_EQ(p.y, 2.0f) << "no strength on y, no shake on y";
            EXPECT_LE(std::abs(p.z - 3.0f), 2.0f + 1e-5f);
            reachX = std::max(reachX, std::abs(p.x - 1.0f));
            reachZ = std::max(reachZ, std::abs(p.z - 3.0f));
        }
        // A shake that never moved would pass the limits above, so each axis must also reach a
        // fifth of its strength: 0.1 of 0.5 and 0.4 of 2.
        EXPECT_GT(reachX, 0.1f);
        EXPECT_GT(reachZ, 0.4f);
        ExpectExactly(trace.back(), Vector3(1, 2, 3));

        const std::vector<Vector3> again = ShakeTrace(7, mode);
        const std::vector<Vector3> otherSeed = ShakeTrace(8, mode);
        bool same = true;
        bool differs = false;
        // Indexing the other two traces with this size relies on equal durations giving equal
        // frame counts.
        for (std::size_t i = 0; i < trace.size(); ++i) {
            same = same && trace[i].x == again[i].x && trace[i].z == again[i].z;
            // One differing frame is enough, since two seeds may well agree on some of them.
            differs = differs || trace[i].x != otherSeed[i].x;
        }
        EXPECT_TRUE(same);
        EXPECT_TRUE(differs);
    }
}

TEST_F(TweensTest, AJumpRisesByItsPowerOverTheStraightPathAndLands) {
    Transform* worker = GameObject::Create("Worker")->transform();
    worker->SetPosition(Vector3(1, 0, 1));
    // Start and end are the same point, so only the arc can move the object. InOutSine is 0.5 at
    // half time, which puts the top of the hop at frame 15 of 30.
    Tweens::Jump(worker, Vector3(1, 0, 1), 2.0f, 1, 0.5f).SetEase(Ease::InOutSine);
    Frames(15);
    EXPECT_NEAR(worker->position().y, 2.0f, 1e-3f);
    EXPECT_EQ(worker->position().x, 1.0f);
    Frames(15);
    ExpectExactly(worker->position(), Vector3(1, 0, 1));

    // Two hops in one second take 30 frames each. At frame 15 the first is at its top while x has
    // covered a quarter of the way, 1 + 4 * 0.25 = 2. At frame 30 the height is back to 0.
    Tweens::Jump(worker, Vector3(5, 0, 1), 1.0f, 2, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(worker->position().y, 1.0f, 1e-3f) << "top of the first hop";
    EXPECT_NEAR(worker->position().x, 2.0f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(worker->position().y, 0.0f, 1e-3f) << "touching down between the hops";
}

TEST(TweensCounterTest, GroupsThousandsWithCommas) {
    struct Case {
        std::int32_t value;
        const char* text;
    };
    // The cases sit where grouping goes wrong: just below and at a thousand, a full leading group,
    // and a minus sign before three digits. The smallest 32-bit integer has no positive
    // counterpart in its type, so negating it there would overflow.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-999, "-999"},
        {-1234, "-1,234"},
        {2147483647, "2,147,483,647"},
        {std::numeric_limits<std::int32_t>::min(), "-2,147,483,648"},
    };
    for (const Case& c : cases) EXPECT_EQ(Tweens::GroupThousands(c.value), c.text) << c.value;
}

TEST_F(TweensTest, ACounterWritesWholeNumbersOnTheWayUp) {
    auto* coins = GameObject::Create("Coins")->AddComponent<ui::Text>();
    Tweens::Counter(coins, 250, 1250, 0.5f);
    // Building the counter writes nothing; the text stays empty until the first step.
    EXPECT_EQ(coins->text(), "");
    std::vector<std::string> shown;
    for (int i = 0; i < 30; ++i) {
        rt.Step();
        shown.push_back(coins->text());
    }
    // Starts at the counter's first value, so the loop also fails if the number ever drops below
    // 250 or runs backwards.
    std::int64_t last = 250;
    for (const std::string& text : shown) {
        std::string digits;
        for (const char ch : text)
            if (ch != ',') digits.push_back(ch);
        ASSERT_FALSE(digits.empty());
        // Checked before parsing because stoll stops quietly at the first character it can't read;
        // a decimal point would otherwise slip through.
        ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << text;
        const std::int64_t n = std::stoll(digits);
        EXPECT_GE(n, last);
        // Formatting the parsed number again must give back the same text, which proves the commas
        // were in the right places.
        EXPECT_EQ(text, Tweens::GroupThousands(static_cast<std::int32_t>(n)));
        last = n;
    }
    EXPECT_EQ(shown.back(), "1,250");
}

// A behaviour that animates by a clock of its own must move exactly as the tween it stands in for.
TEST(TweensProgressTest, AClockOfOnesOwnMovesAsATweenWould) {
    struct Case {
        float duration;
        float timeScale;
        Ease ease;
    };
    // At time scale 10 a frame counts for 1/6 s, so the 2.5 s case ends after 15 frames. A
    // duration of zero must give 1 straight away and not divide by it.
    for (const Case& c : {Case{1.0f, 1.0f, Ease::OutQuad}, Case{2.5f, 10.0f, Ease::OutQuad},
                          Case{0.7f, 1.0f, Ease::InOutSine}, Case{0.0f, 1.0f, Ease::OutQuad}}) {
        SCOPED_TRACE(testing::Message() << c.duration << " s at time scale " << c.timeScale);
        Runtime rt;
        Time::SetTimeScale(c.timeScale);
        float tweened = 0.0f;
        Tween tween =
            Tweens::To([&] { return tweened; }, [&](const float& v) { tweened = v; }, 1.0f, c.duration)
                .SetEase(c.ease);
        double clock = 0.0;  // made between frames, the tween counts the whole of the next one
        // The slowest case here ends at frame 60, so the remaining frames also check that Progress
        // holds at 1 once the clock has passed the duration.
        for (int frame = 0; frame < 200; ++frame) {
            rt.Step();
            // Added after the step, so the clock includes the same frame time that the tween has
            // just counted.
            clock += Time::deltaTime();
            // Exact equality holds only if Progress and the tween do the same arithmetic with the
            // same precision, so a change to one has to be made to the other.
            ASSERT_EQ(Tweens::Progress(clock, c.duration, c.ease), tweened) << "frame " << frame;
        }
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(Tweens::Progress(clock, c.duration, c.ease), 1.0f);
    }
}

TEST_F(TweensTest, RelativeEndsAndFromTweens) {
    Transform* item = GameObject::Create("Item")->transform();
    item->SetLocalPosition(Vector3(2, 0, 0));
    // The end is taken as an offset from the start value: 2 + 1 = 3. Without SetRelative the
    // object would move back to 1.
    Tweens::MoveLocal(item, Vector3(1, 0, 0), 0.5f).SetRelative();
    Frames(30);
    ExpectExactly(item->localPosition(), Vector3(3, 0, 0));

    // Grows in from nothing: the scale is zero at once, inside the call, and ends where it was.
    item->SetLocalScale(Vector3(1.5f, 1.5f, 1.5f));
    // From turns the tween round: the 0 given becomes the start and is written at once, and the
    // scale found on the object, 1.5, becomes the end.
    Tweens::Scale(item, 0.0f, 0.5f).From();
    ExpectExactly(item->localScale(), Vector3::zero);
    Frames(30);
    ExpectExactly(item->localScale(), Vector3(1.5f, 1.5f, 1.5f));
}

TEST_F(TweensTest, ASnappingTweenWritesWholeNumbers) {
    Vector2 size(0.0f, 0.0f);
    Tweens::To([&] { return size; }, [&](const Vector2& v) { size = v; }, Vector2(100.0f, 10.0f), 1.0f)
        .SetSnapping();
    for (int i = 0; i < 60; ++i) {
        // Checked on every frame, since the end values are whole anyway. The first frame alone
        // would give about 3.3 and 0.33 without snapping.
        rt.Step();
        EXPECT_EQ(size.x, std::round(size.x));
        EXPECT_EQ(size.y, std::round(size.y));
    }
    EXPECT_EQ(size.x, 100.0f);
}

TEST_F(TweensTest, BuildersWithoutTheirTargetThrow) {
    // The cast picks the Transform overload; Move also takes a Rigidbody, so a bare nullptr would
    // not say which one is meant.
    EXPECT_THROW(Tweens::Move(static_cast<Transform*>(nullptr), Vector3::one, 1.0f), std::invalid_argument);
    EXPECT_THROW(Tweens::Counter(nullptr, 0, 1, 1.0f), std::invalid_argument);
    EXPECT_THROW(Tweens::To(
                     nullptr, [](const float&) {}, 1.0f, 1.0f),
                 std::invalid_argument);
    // The builders have to throw before the tween joins the running list, or a half-built one
    // would be stepped in the next frame.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace engine
