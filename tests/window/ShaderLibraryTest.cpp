// The shaders the window compiles: every keyword variant of every shader the game ships compiles and links
// on the driver; keywords are found wherever the source tests them; a variant's defines come right after
// the version line; a broken shader is reported once and draws nothing.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/window/WindowFixture.h"

namespace engine::sdl_gl {
namespace {

// The first tests treat shader source as plain text, listing its keywords and inserting defines
// with no window open. The later ones compile real programs on the driver through the window
// fixture. Each of those builds its own library, so the variants it has already made cannot leak
// into another test's counts or pointer comparisons.
struct Declared {
    const char* name;
    const char* source;
    // Compared as a whole vector, so order and repeats matter: Z, A, Z in the source must come
    // back as A, Z.
    std::vector<std::string> keywords;
};

const Declared kDeclared[] = {
    {"ifdef and ifndef",
     "#version 330 core\n#ifdef CLIP_PLANE\n#endif\n  #  ifndef SHINE_ENABLE\n#endif\n",
     {"CLIP_PLANE", "SHINE_ENABLE"}},
    {"defined, with and without brackets",
     "#if defined(A) && !defined B\n#elif defined( C )\n#endif\n",
     {"A", "B", "C"}},
    {"the driver's own names and code are not keywords",
     "#ifdef GL_ES\n#endif\n#ifdef __VERSION__\n#endif\nfloat defined_x; // #ifdef NOT_HERE\n",
     {}},
    {"each name once, sorted", "#ifdef Z\n#endif\n#ifdef A\n#endif\n#ifdef Z\n#endif\n", {"A", "Z"}},
};

TEST(ShaderKeywords, AreTheNamesTheSourceTests) {
    for (const Declared& d : kDeclared)
        EXPECT_EQ(ShaderLibrary::DeclaredKeywords(d.source), d.keywords) << d.name;
}

TEST(ShaderKeywords, DefinesFollowTheVersionLine) {
    EXPECT_EQ(ShaderLibrary::WithDefines("#version 330 core\nvoid main() {}\n", {"A", "B"}),
              "#version 330 core\n#define A\n#define B\nvoid main() {}\n");
    EXPECT_EQ(ShaderLibrary::WithDefines("// no version\nvoid main() {}\n", {"A"}),
              "#define A\n// no version\nvoid main() {}\n");
    // With no newline after the version, one has to be added, or the define would run on into the
    // directive.
    EXPECT_EQ(ShaderLibrary::WithDefines("#version 330 core", {"A"}), "#version 330 core\n#define A\n");
}

TEST(ShaderKeywords, TheGamesShadersAreBuiltIn) {
    const auto& shaders = ShaderLibrary::Embedded();
    const auto lit =
        std::find_if(shaders.begin(), shaders.end(), [](const auto& s) { return s.name == "ClipLit"; });
    ASSERT_NE(lit, shaders.end());
    EXPECT_EQ(ShaderLibrary::DeclaredKeywords(lit->fragment), std::vector<std::string>{"CLIP_PLANE"});
}

using ShaderLibraryTest = WindowFixture;

TEST_F(ShaderLibraryTest, EveryKeywordVariantOfEveryShaderCompiles) {
    ShaderLibrary library;
    ASSERT_FALSE(library.ShaderNames().empty());
    LogCapture log;
    std::size_t variants = 0;
    for (const std::string& shader : library.ShaderNames()) {
        const std::vector<std::string>& keywords = library.Keywords(shader);
        // Sets double with each keyword: the 11 allowed here already mean 2048 programs for one
        // shader.
        ASSERT_LT(keywords.size(), 12u) << shader << ": too many keywords to try every set";
        // Each bit of the mask switches one keyword on: with two keywords, 0 is the plain variant,
        // 2 the second alone and 3 both. A shader without keywords still gets one pass.
        for (unsigned mask = 0; mask < (1u << keywords.size()); ++mask) {
            std::vector<std::string> set;
            for (std::size_t k = 0; k < keywords.size(); ++k)
                if (mask & (1u << k)) set.push_back(keywords[k]);
            GlProgram* program = library.Variant(shader, set);
            ASSERT_NE(program, nullptr) << shader << " with " << testing::PrintToString(set);
            // A uniform the linked program does not use has a negative location, so this also
            // proves that the variant still transforms by it.
            EXPECT_GE(program->Location("u_WorldToClip"), 0) << shader;
            ++variants;
        }
    }
    // Equality shows that no two sets shared an entry.
    EXPECT_EQ(library.variantCount(), variants);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ShaderLibraryTest, TheClipVariantTakesTheSectionPlane) {
    ShaderLibrary library;
    GlProgram* plain = library.Variant("ClipLit", {});
    GlProgram* clip = library.Variant("ClipLit", {"CLIP_PLANE"});
    ASSERT_TRUE(plain && clip);
    EXPECT_LT(plain->Location("_SectionPlane"), 0);
    EXPECT_GE(clip->Location("_SectionPoint"), 0);
    EXPECT_GE(clip->Location("_SectionPlane"), 0);
    // An undeclared keyword is dropped before the lookup, so both requests reach the same program.
    EXPECT_EQ(library.Variant("ClipLit", {"UNKNOWN", "CLIP_PLANE"}), clip);
    EXPECT_EQ(library.Variant("NoSuchShader", {}), nullptr);
}

TEST_F(ShaderLibraryTest, ABrokenShaderIsReportedOnceAndDrawsNothing) {
    // The bad line is compiled only under OOPS, so the plain variant must still work.
    ShaderLibrary library(
        {{"Broken", "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n",
          "#version 330 core\nout vec4 c;\nvoid main() {\n#ifdef OOPS\n  c = nope;\n#endif\n"
          "  c = vec4(1.0);\n}\n"}});
    LogCapture log;
    EXPECT_NE(library.Variant("Broken", {}), nullptr);
    EXPECT_EQ(library.Variant("Broken", {"OOPS"}), nullptr);
    // The failure has to be remembered: compiling again would log a second error.
    EXPECT_EQ(library.Variant("Broken", {"OOPS"}), nullptr);
    // Fatal on a mismatch, because the next check's message reads the first log line.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Shader Broken [OOPS] does not compile: fragment stage")) << log.Lines()[0].text;
}

}  // namespace
}  // namespace engine::sdl_gl
