// The global shader values belong to the runtime that set them.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Runtime.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

// Writes global vectors, floats and keywords through the static functions of Shader and reads them
// back while a Runtime is alive. The name and id overloads reach the same value, because
// PropertyToID gives a name one fixed id. Ids outlive a Runtime, but values and keywords do not,
// so the next Runtime starts with zero vectors and the keyword off.
TEST(Shader, GlobalsAreSetAndReadByName) {
    Runtime rt;
    EXPECT_EQ(Shader::GetGlobalVector("_SectionPoint"), Vector4::zero);
    Shader::SetGlobalVector("_SectionPoint", {0, 2.5f, 0, 0});
    Shader::SetGlobalVector("_SectionPlane", {0, 1, 0, 0});
    // A second set replaces the first: y goes from 2.5 to 5, and 5 is what is read after the
    // frame.
    Shader::SetGlobalVector("_SectionPoint", {0, 5, 0, 0});
    Shader::SetGlobalFloat("_ShineWidth", 0.4f);
    Shader::EnableKeyword("FOG");
    rt.Step();
    EXPECT_EQ(Shader::GetGlobalVector("_SectionPoint"), Vector4(0, 5, 0, 0));
    EXPECT_EQ(Shader::GetGlobalVector("_SectionPlane"), Vector4(0, 1, 0, 0));
    EXPECT_EQ(Shader::GetGlobalFloat("_ShineWidth"), 0.4f);
    EXPECT_TRUE(Shader::IsKeywordEnabled("FOG"));
    Shader::DisableKeyword("FOG");
    EXPECT_FALSE(Shader::IsKeywordEnabled("FOG"));
}

TEST(Shader, AnIdNamesTheSameGlobalInEveryRuntime) {
    const int point = Shader::PropertyToID("_SectionPoint");
    const int plane = Shader::PropertyToID("_SectionPlane");
    EXPECT_NE(point, plane);
    EXPECT_EQ(Shader::PropertyToID("_SectionPoint"), point);
    // The ids were taken before the Runtime of either pass existed. The second pass must read zero
    // again although the first one stored 3.
    for (int run = 0; run < 2; ++run) {
        Runtime rt;
        EXPECT_EQ(Shader::GetGlobalVector(point), Vector4::zero);
        Shader::SetGlobalVector(point, {0, 3, 0, 0});
        Shader::SetGlobalVector("_SectionPlane", {0, 1, 0, 0});
        Shader::SetGlobalFloat(Shader::PropertyToID("_ShineWidth"), 0.5f);
        EXPECT_EQ(Shader::GetGlobalVector("_SectionPoint"), Vector4(0, 3, 0, 0));
        EXPECT_EQ(Shader::GetGlobalVector(plane), Vector4(0, 1, 0, 0));
        EXPECT_EQ(Shader::GetGlobalFloat("_ShineWidth"), 0.5f);
        EXPECT_EQ(Shader::GetGlobalFloat(point), 0.0f) << "a vector is not a float";
        // Ids the lookup never gave are ignored.
        Shader::SetGlobalVector(-1, {1, 1, 1, 1});
        Shader::SetGlobalVector(1 << 20, {1, 1, 1, 1});
        EXPECT_EQ(Shader::GetGlobalVector(-1), Vector4::zero);
        EXPECT_EQ(Shader::GetGlobalVector(1 << 20), Vector4::zero);
    }
}

TEST(Shader, EachRuntimeStartsWithoutGlobals) {
    // The optional lets the test end one Runtime and build the next in the same storage, so only
    // their lifetimes tell them apart.
    std::optional<Runtime> first(std::in_place);
    Shader::SetGlobalVector("_SectionPoint", {1, 2, 3, 0});
    Shader::EnableKeyword("FOG");
    first.reset();
    EXPECT_EQ(Shader::GetGlobalVector("_SectionPoint"), Vector4::zero);

    // Often at the very address of the last one.
    first.emplace();
    EXPECT_EQ(Shader::GetGlobalVector("_SectionPoint"), Vector4::zero);
    EXPECT_FALSE(Shader::IsKeywordEnabled("FOG"));
}

}  // namespace
}  // namespace engine
