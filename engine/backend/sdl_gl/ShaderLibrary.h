// The game's shaders and their compiled variants. A shader's keywords are the names its source tests with
// #ifdef/#if defined; a material draws with the variant of those it has enabled (with the scene-wide ones),
// each variant compiled the first time something draws with it and kept for the run.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl_gl/GlProgram.h"

namespace engine::sdl_gl {

class ShaderLibrary {
public:
    struct Source {
        std::string name;
        std::string vertex;
        std::string fragment;
    };

    // The shaders of engine/render/shaders, built into the executable.
    static const std::vector<Source>& Embedded();

    ShaderLibrary() : ShaderLibrary(Embedded()) {}
    explicit ShaderLibrary(std::vector<Source> sources);
    ~ShaderLibrary();
    ShaderLibrary(const ShaderLibrary&) = delete;
    ShaderLibrary& operator=(const ShaderLibrary&) = delete;

    bool Has(const std::string& shader) const { return shaders_.count(shader) != 0; }
    std::vector<std::string> ShaderNames() const;
    // The keywords the shader's stages test, sorted; empty for an unknown shader.
    const std::vector<std::string>& Keywords(const std::string& shader) const;

    // The program of the shader with those of the given keywords that it declares (others are ignored, so
    // they make no variant of their own). Null for an unknown shader or a variant that does not compile;
    // that failure is logged once, naming the shader and its keywords.
    GlProgram* Variant(const std::string& shader, const std::vector<std::string>& keywords);
    // Variants asked for so far, failed ones included.
    std::size_t variantCount() const { return variants_.size(); }

    // Names tested by #ifdef, #ifndef and defined(...) in the source, sorted, without the GL_ ones.
    static std::vector<std::string> DeclaredKeywords(std::string_view source);
    // The source with one "#define KEYWORD" line per keyword right after its #version line.
    static std::string WithDefines(std::string_view source, const std::vector<std::string>& keywords);

private:
    struct Entry {
        Source source;
        std::vector<std::string> keywords;
    };

    std::map<std::string, Entry> shaders_;
    std::map<std::string, std::unique_ptr<GlProgram>> variants_;  // by "shader|KEY1 KEY2"
};

}  // namespace engine::sdl_gl
