#version 330 core
// Particles, vertex stage: the corners of camera-facing quads, already placed in the world, in their colour.

layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec4 a_Color;

uniform mat4 u_WorldToClip;

out vec4 v_Color;

void main() {
    v_Color = a_Color;
    gl_Position = u_WorldToClip * vec4(a_Position, 1.0);
}
