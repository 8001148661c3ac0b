#version 330 core
// The lit shader of houses, people and props, vertex stage: world position, normal and vertex colour for
// the fragment stage. The renderer defines the material's enabled keywords (e.g. "#define CLIP_PLANE")
// right after the version line.

layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
// rgb tints the material colour, a is how open the surface is to the sky (baked occlusion).
layout(location = 2) in vec4 a_Color;

uniform mat4 u_ObjectToWorld;
// Inverse transpose of the upper 3x3 of u_ObjectToWorld, so scaled objects keep true normals.
uniform mat3 u_NormalToWorld;
uniform mat4 u_WorldToClip;

out vec3 v_WorldPosition;
out vec3 v_WorldNormal;
out vec4 v_Color;

// Overlays drawn over the same vertices (the shine) must land on exactly the same depths.
invariant gl_Position;

void main() {
    vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    v_WorldNormal = u_NormalToWorld * a_Normal;
    v_Color = a_Color;
    gl_Position = u_WorldToClip * world;
}
