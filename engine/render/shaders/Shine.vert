#version 330 core
// The shine sweep over completed elements, vertex stage: world positions for the band's plane test. It is
// drawn as an extra material slot, so it covers the element's own surface exactly.

layout(location = 0) in vec3 a_Position;

uniform mat4 u_ObjectToWorld;
uniform mat4 u_WorldToClip;

out vec3 v_WorldPosition;

// Drawn over the base pass at its own depths: both stages must place every vertex identically.
invariant gl_Position;

void main() {
    vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    gl_Position = u_WorldToClip * world;
}
