#version 330 core
// Particles, fragment stage: a flat square of the particle's colour, blended over the scene.

in vec4 v_Color;

out vec4 o_Color;

void main() { o_Color = v_Color; }
