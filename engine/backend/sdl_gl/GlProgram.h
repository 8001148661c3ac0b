// One linked GL program: a shader with one set of keywords compiled in, and the uniforms it really uses,
// so the renderer feeds exactly those each draw.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine::sdl_gl {

class GlProgram {
public:
    struct Uniform {
        std::string name;
        unsigned type;  // GL_FLOAT, GL_FLOAT_VEC4, GL_FLOAT_MAT4, ...
        int location;
    };

    // Compiles and links both stages; null with the driver's messages in error when either fails.
    static std::unique_ptr<GlProgram> Build(const std::string& vertex, const std::string& fragment,
                                            std::string& error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return id_; }
    const std::vector<Uniform>& uniforms() const { return uniforms_; }
    // -1 when the program does not use a uniform of that name.
    int Location(const std::string& name) const;

private:
    explicit GlProgram(unsigned id);

    unsigned id_;
    std::vector<Uniform> uniforms_;
};

}  // namespace engine::sdl_gl
