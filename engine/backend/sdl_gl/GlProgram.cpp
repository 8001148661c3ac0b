// Compiling and linking GLSL, and listing the uniforms a program kept after the driver's optimiser.
#include "engine/backend/sdl_gl/GlProgram.h"

#include <epoxy/gl.h>

namespace engine::sdl_gl {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length GL gives includes the closing null, which the loop below strips together with
    // trailing line breaks; 0 means there is no log.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetProgramInfoLog(program, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// On success the caller owns the shader and must delete it. On failure the log goes into error,
// the shader is already deleted and 0 comes back.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = (stage == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ") + ShaderLog(shader);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(const std::string& vertex, const std::string& fragment,
                                            std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return nullptr;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // The linked program keeps its own executable. Detaching comes first because a shader that is
    // still attached is only marked for deletion.
    glDetachShader(id, vs);
    glDetachShader(id, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log has to be read before the program is deleted.
        error = "link: " + ProgramLog(id);
        glDeleteProgram(id);
        return nullptr;
    }

    // From here the object owns the id, and its destructor deletes the program.
    std::unique_ptr<GlProgram> program(new GlProgram(id));
    GLint count = 0;
    GLint longest = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(id, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    // The longest length counts the closing null, so one buffer serves all the names.
    std::string name(static_cast<std::size_t>(longest > 0 ? longest : 1), '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, static_cast<GLuint>(i), longest, &length, &size, &type, name.data());
        // Cut to the length written; otherwise the padding nulls would be part of the name and
        // Location would not match it.
        std::string uniform(name.data(), static_cast<std::size_t>(length));
        const GLint location = glGetUniformLocation(id, uniform.c_str());
        // A uniform inside a uniform block is active but has no location, so it is left out.
        if (location >= 0) program->uniforms_.push_back({std::move(uniform), type, location});
    }
    return program;
}

GlProgram::GlProgram(unsigned id) : id_(id) {}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

// The -1 can go straight to a glUniform call, which ignores that location.
int GlProgram::Location(const std::string& name) const {
    for (const Uniform& u : uniforms_)
        if (u.name == name) return u.location;
    return -1;
}

}  // namespace engine::sdl_gl
