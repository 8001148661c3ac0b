#version 330 core
// Soft contact shadows, fragment stage: the material colour (its alpha the darkest strength) blended over
// the ground, eased so the rim fades without a visible edge.

in float v_Strength;

uniform vec4 _Color;

out vec4 o_Color;

void main() {
    float s = clamp(v_Strength, 0.0, 1.0);
    o_Color = vec4(_Color.rgb, _Color.a * s * s * (3.0 - 2.0 * s));
}
