#version 330 core
// Particles, fragment stage: a soft round dot of the particle's colour, blended over the scene.

in vec4 v_Color;
in vec2 v_Corner;  // -1..1 across the quad

out vec4 o_Color;

void main() {
    float d = length(v_Corner);
    if (d > 1.0) discard;
    o_Color = vec4(v_Color.rgb, v_Color.a * (1.0 - smoothstep(0.55, 1.0, d)));
}
