# Writes every vertex/fragment pair of SHADER_DIR into OUTPUT as string constants, paired by file name:
# ClipLit.vert and ClipLit.frag become the shader "ClipLit".
file(GLOB vertex_files ${SHADER_DIR}/*.vert)
list(SORT vertex_files)
set(body "")
foreach(vertex_file ${vertex_files})
    get_filename_component(name ${vertex_file} NAME_WE)
    set(fragment_file ${SHADER_DIR}/${name}.frag)
    if(NOT EXISTS ${fragment_file})
        message(FATAL_ERROR "shader ${name}: ${vertex_file} has no ${name}.frag beside it")
    endif()
    file(READ ${vertex_file} vertex_text)
    file(READ ${fragment_file} fragment_text)
    string(APPEND body "    {\"${name}\",\n     R\"crew_glsl(${vertex_text})crew_glsl\",\n"
                       "     R\"crew_glsl(${fragment_text})crew_glsl\"},\n")
endforeach()
file(WRITE ${OUTPUT}.tmp
"// Generated from engine/render/shaders by EmbedShaders.cmake; edit the shader files, not this one.
#include \"engine/backend/sdl_gl/ShaderLibrary.h\"

namespace engine::sdl_gl {

const std::vector<ShaderLibrary::Source>& ShaderLibrary::Embedded() {
    static const std::vector<Source> sources = {
${body}    };
    return sources;
}

}  // namespace engine::sdl_gl
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
