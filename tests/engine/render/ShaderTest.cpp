// The global shader values belong to the runtime that set them.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Runtime.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

TEST(Shader, GlobalsAreSetAndReadByName) {
    Runtime rt;
    EXPECT_EQ(Shader::GetGlobalVector("_SectionPoint"), Vector4::zero);
    Shader::SetGlobalVector("_SectionPoint", {0, 2.5f, 0, 0});
    Shader::SetGlobalVector("_SectionPlane", {0, 1, 0, 0});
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

TEST(Shader, EachRuntimeStartsWithoutGlobals) {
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
