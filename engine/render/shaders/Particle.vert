#version 330 core
// Particles, vertex stage: the corners of camera-facing quads, already placed in the world, in their colour.

layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec4 a_Color;
layout(location = 2) in vec2 a_Corner;

uniform mat4 u_WorldToClip;

out vec4 v_Color;
out vec2 v_Corner;

void main() {
    v_Color = a_Color;
    v_Corner = a_Corner;
    gl_Position = u_WorldToClip * vec4(a_Position, 1.0);
}
