#version 330 core
// A character's outline hull, fragment stage: one flat colour, unlit, so it reads over any ground.

uniform vec4 _Color;

out vec4 o_Color;

void main() { o_Color = vec4(_Color.rgb, 1.0); }
