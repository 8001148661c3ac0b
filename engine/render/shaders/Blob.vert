#version 330 core
// Soft contact shadows, vertex stage: a flat patch on the ground whose vertex alpha fades to its rim.

layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Color;

uniform mat4 u_ObjectToWorld;
uniform mat4 u_WorldToClip;

out float v_Strength;

void main() {
    v_Strength = a_Color.a;
    gl_Position = u_WorldToClip * (u_ObjectToWorld * vec4(a_Position, 1.0));
}
