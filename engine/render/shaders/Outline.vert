#version 330 core
// A character's outline hull, vertex stage: the surface pushed out along its smoothed normals by
// _OutlineWidth world units. The renderer culls its near side, so only a rim around the body shows.

layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;

uniform mat4 u_ObjectToWorld;
uniform mat3 u_NormalToWorld;
uniform mat4 u_WorldToClip;
uniform float _OutlineWidth;

void main() {
    vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
    vec3 normal = normalize(u_NormalToWorld * a_Normal);
    gl_Position = u_WorldToClip * vec4(world.xyz + normal * _OutlineWidth, 1.0);
}
