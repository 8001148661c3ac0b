// The per-slot draw queue (opaque first, then particles, then see-through far to near, then added light)
// and the uniforms each draw takes from its overrides, its material and the scene-wide shader values.
#include "engine/backend/sdl_gl/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/backend/sdl_gl/WorldView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace engine::sdl_gl {

namespace {

// The element being built shows its inside through the cut, so the clip variant draws both faces.
constexpr const char* kTwoSidedKeyword = "CLIP_PLANE";
// Light laid over what is already drawn: its colour adds to the surface below.
constexpr const char* kAdditiveShader = "Shine";
// Draws with this shader cull front faces in place of back faces.
constexpr const char* kOutlineShader = "Outline";

glm::vec4 Vec(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
glm::vec4 Vec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// A four-component value by the order of precedence: the slot's overrides, the material, the scene.
glm::vec4 VectorValue(const std::string& name, const MaterialPropertyBlock& overrides,
                      const Material& material) {
    // Within each level a colour is looked up before a vector, but the level counts first: an
    // override stored as a vector still beats a material's colour of the same name.
    if (overrides.HasColor(name)) return Vec(overrides.GetColor(name));
    if (overrides.HasVector(name)) return Vec(overrides.GetVector(name));
    const MaterialPropertyBlock& own = material.properties();
    if (own.HasColor(name)) return Vec(own.GetColor(name));
    if (own.HasVector(name)) return Vec(own.GetVector(name));
    return Vec(Shader::GetGlobalVector(name));
}

// Same order of precedence as for vectors: the slot, then the material, then the scene-wide value.
float FloatValue(const std::string& name, const MaterialPropertyBlock& overrides, const Material& material) {
    if (overrides.HasFloat(name)) return overrides.GetFloat(name);
    if (material.properties().HasFloat(name)) return material.properties().GetFloat(name);
    return Shader::GetGlobalFloat(name);
}

}  // namespace

// One draw, held until its group's turn. The item is copied because the renderer's list is gone by
// then, while worldToClip and lighting are only pointed at, so a queued draw must not outlive the
// Draw call that made it.
struct SceneRenderer::Queued {
    Renderer::DrawItem item;
    glm::mat4 objectToWorld;
    GlProgram* program;
    const MeshCache::GpuMesh* mesh;
    bool twoSided;
    float distance;  // to the camera, for ordering see-through draws
    const glm::mat4* worldToClip;
    const Lighting* lighting;
    unsigned whiteTexture;
    Vector3 eye;
    bool frontCulled = false;  // an outline hull shows only its far side, around the body
};

// The single white texel stands in for each texture: sampling it gives 1 in every channel, so
// multiplying by it leaves a colour unchanged. particles_ shares this object's shaders_.
SceneRenderer::SceneRenderer() : particles_(shaders_) {
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    const unsigned char white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

SceneRenderer::~SceneRenderer() { glDeleteTextures(1, &whiteTexture_); }

void SceneRenderer::Draw(int width, int height) {
    drawCalls_ = 0;
    const Color& sky = lighting.background;
    // glClear obeys both the scissor rectangle and the depth mask. With depth writes left off, the
    // old depth values would survive and hide the new frame.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Camera* camera = Camera::main();
    // Comes after the clear, so without a camera or a runtime the window still shows the
    // background colour.
    if (!camera || !Runtime::Exists()) return;
    const WorldView view(*camera, width, height);
    const glm::mat4& worldToClip = view.worldToClip();
    const Vector3 eye = view.eye();

    std::vector<Queued> opaque;
    std::vector<Queued> seeThrough;
    std::vector<Queued> additive;
    std::vector<const ParticleSystem*> systems;
    for (GameObject* object : Runtime::Current().AllObjects()) {
        if (!object->activeInHierarchy()) continue;
        for (ParticleSystem* system : object->GetComponents<ParticleSystem>())
            if (system->isActiveAndEnabled() && system->particleCount() > 0) systems.push_back(system);
        for (Renderer* renderer : object->GetComponents<Renderer>()) {
            if (!renderer->enabled()) continue;
            const std::vector<Renderer::DrawItem> items = renderer->DrawList();
            if (items.empty()) continue;
            const MeshCache::GpuMesh* mesh = meshes_.Get(*items.front().mesh);
            if (!mesh) continue;
            const glm::mat4 objectToWorld = WorldView::ObjectToWorld(object->transform());
            // One distance for the whole renderer, measured to the centre of its bounds. Its slots
            // therefore tie, which is what lets the stable sort keep their order.
            const float distance = Vector3::Distance(renderer->bounds().center, eye);
            for (const Renderer::DrawItem& item : items) {
                // Skinned characters draw each bone's share where that bone is.
                const MeshCache::GpuMesh* itemMesh =
                    item.mesh == items.front().mesh ? mesh : meshes_.Get(*item.mesh);
                if (!itemMesh) continue;
                const glm::mat4 itemToWorld =
                    item.space ? WorldView::ObjectToWorld(item.space) : objectToWorld;
                // A copy, because the default shader's name may replace it below; later
                // comparisons then use the shader that is really drawn.
                std::string shader = item.material->shader();
                if (!shaders_.Has(shader)) {
                    // insert reports true only the first time, so a missing shader is warned about
                    // once and not in every frame.
                    if (warned_.insert(shader).second)
                        Log::Warning("No shader named \"{}\" (material {}); drawing it with {}", shader,
                                     item.material->name(), Material::kDefaultShader);
                    shader = Material::kDefaultShader;
                }
                // The material's own keywords come first, then those switched on scene-wide. Only
                // keywords this shader lists are checked, so a scene-wide one does not affect
                // shaders that do not know it.
                std::vector<std::string> keywords = item.material->shaderKeywords();
                for (const std::string& k : shaders_.Keywords(shader))
                    if (Shader::IsKeywordEnabled(k)) keywords.push_back(k);
                GlProgram* program = shaders_.Variant(shader, keywords);
                if (!program) continue;
                const bool twoSided =
                    std::find(keywords.begin(), keywords.end(), kTwoSidedKeyword) != keywords.end();
                Queued draw{item,     itemToWorld,  program,   itemMesh,     twoSided,
                            distance, &worldToClip, &lighting, whiteTexture_, eye};
                draw.frontCulled = shader == kOutlineShader;
                // Taken out before the alpha test, so these draws land in the last group whatever
                // their alpha. They are not sorted, since a sum does not depend on its order.
                if (shader == kAdditiveShader) {
                    additive.push_back(std::move(draw));
                    continue;
                }
                // Uses the same lookup as the uniforms, so an override that fades one slot to 0.5
                // moves just that slot to the blended group, while 1.0 stays opaque.
                const float alpha = VectorValue(Material::kColorProperty, item.overrides, *item.material).w;
                (alpha < 0.999f ? seeThrough : opaque).push_back(std::move(draw));
            }
        }
    }
    // Far to near, so nearer see-through surfaces blend over farther ones; stable keeps slot order.
    std::stable_sort(seeThrough.begin(), seeThrough.end(),
                     [](const Queued& a, const Queued& b) { return a.distance > b.distance; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // an extra slot redraws the same surface at the same depth
    glDisable(GL_BLEND);
    for (const Queued& draw : opaque) DrawOne(draw);
    // Particles need the finished depth of the opaque draws to be hidden correctly, and come
    // before see-through surfaces so that those blend over them. The whole batch counts as one
    // call.
    if (particles_.Draw(systems, view)) ++drawCalls_;
    // Set here again because the particle draw may have returned before touching any state.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still tested against opaque depth but write none, so they do not
    // cut each other out.
    glDepthMask(GL_FALSE);
    for (const Queued& draw : seeThrough) DrawOne(draw);
    // Source and target are added unscaled: 0.2 over 0.5 gives 0.7. Alpha does not weaken the
    // added light.
    glBlendFunc(GL_ONE, GL_ONE);
    for (const Queued& draw : additive) DrawOne(draw);
    // GL state outlives this call, so the blend function, depth writes and switches are put back
    // for whatever draws next.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

void SceneRenderer::DrawOne(const Queued& draw) {
    const auto& ranges = draw.mesh->subMeshes;
    // A slot without a matching sub-mesh, or one with no indices, is dropped before any state
    // changes and is not counted.
    if (draw.item.subMesh < 0 || draw.item.subMesh >= static_cast<int>(ranges.size())) return;
    const MeshCache::GpuMesh::Range range = ranges[static_cast<std::size_t>(draw.item.subMesh)];
    if (range.count <= 0) return;

    // The upper 3x3 part holds rotation and scale without the translation; both the mirror test
    // and the normal matrix need just that.
    const glm::mat3 linear(draw.objectToWorld);
    if (draw.twoSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(draw.frontCulled ? GL_FRONT : GL_BACK);
        // Front faces wind clockwise on screen; a mirroring scale turns them round.
        glFrontFace(glm::determinant(linear) < 0.0f ? GL_CCW : GL_CW);
    }

    glUseProgram(draw.program->id());
    const Material& material = *draw.item.material;
    const MaterialPropertyBlock& overrides = draw.item.overrides;
    const Lighting& light = *draw.lighting;
    int textureUnit = 0;
    // Names the renderer works out itself are matched first, so a material value of the same name
    // does not replace them. The rest go by type, because GL rejects a glUniform call whose type
    // differs from the uniform's.
    for (const GlProgram::Uniform& u : draw.program->uniforms()) {
        if (u.name == "u_ObjectToWorld") {
            glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(draw.objectToWorld));
        } else if (u.name == "u_NormalToWorld") {
            // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2,
            // 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), where the plain matrix would tilt it
            // to (2, 1, 0). Lengths are not kept.
            const glm::mat3 normal = glm::transpose(glm::inverse(linear));
            glUniformMatrix3fv(u.location, 1, GL_FALSE, glm::value_ptr(normal));
        } else if (u.name == "u_WorldToClip") {
            glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(*draw.worldToClip));
        } else if (u.name == "_LightDirection") {
            glUniform4f(u.location, light.direction.x, light.direction.y, light.direction.z, 0.0f);
        } else if (u.name == "_LightColor") {
            glUniform4f(u.location, light.color.r, light.color.g, light.color.b, light.color.a);
        } else if (u.name == "_AmbientColor") {
            glUniform4f(u.location, light.ambient.r, light.ambient.g, light.ambient.b, light.ambient.a);
        } else if (u.name == "_GroundAmbientColor") {
            const Color& g = light.groundAmbient;
            glUniform4f(u.location, g.r, g.g, g.b, g.a);
        } else if (u.name == "_WorldSpaceCameraPos") {
            glUniform4f(u.location, draw.eye.x, draw.eye.y, draw.eye.z, 1.0f);
        } else if (u.type == GL_FLOAT_VEC4 || u.type == GL_FLOAT_VEC3 || u.type == GL_FLOAT_VEC2) {
            // Shorter vectors take the leading components, so a vec3 fed from a colour drops its
            // alpha.
            const glm::vec4 v = VectorValue(u.name, overrides, material);
            if (u.type == GL_FLOAT_VEC4)
                glUniform4f(u.location, v.x, v.y, v.z, v.w);
            else if (u.type == GL_FLOAT_VEC3)
                glUniform3f(u.location, v.x, v.y, v.z);
            else
                glUniform2f(u.location, v.x, v.y);
        } else if (u.type == GL_FLOAT) {
            glUniform1f(u.location, FloatValue(u.name, overrides, material));
        } else if (u.type == GL_SAMPLER_2D) {
            // Textures carry no pixels in the scene model yet: every sampler reads white.
            glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + textureUnit));
            glBindTexture(GL_TEXTURE_2D, draw.whiteTexture);
            // Each sampler gets a unit of its own, counted from 0 for every draw.
            glUniform1i(u.location, textureUnit++);
        }
    }
    glBindVertexArray(draw.mesh->vao);
    // The offset is in bytes: a range starting at index 6 begins at byte 24 with four-byte
    // indices. The index buffer comes with the vertex array bound above.
    glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(range.firstIndex * sizeof(unsigned)));
    // Back to unit 0, or a later glBindTexture would act on the unit the last sampler chose.
    glActiveTexture(GL_TEXTURE0);
    ++drawCalls_;
}

}  // namespace engine::sdl_gl
