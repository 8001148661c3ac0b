#version 330 core
// The shine sweep, fragment stage: a band of light centred on the plane through _ShinePosition with normal
// _ShineNormal, added over the element (the renderer blends this shader additively). Without SHINE_ENABLE
// the material shows nothing, so a shine material can stay on a renderer between sweeps.

in vec3 v_WorldPosition;

// The band's colour (alpha scales its strength) and full width in world units; left unset (zero) they
// take a warm white of 0.7 strength and 0.6 units.
uniform vec4 _ShineColor;
uniform float _ShineWidth;

#ifdef SHINE_ENABLE
uniform vec4 _ShinePosition;
uniform vec4 _ShineNormal;
#endif

out vec4 o_Color;

void main() {
#ifdef SHINE_ENABLE
    vec3 normal = _ShineNormal.xyz;
    // A sweep without a direction has no front to light.
    if (dot(normal, normal) < 1e-10) discard;
    float halfWidth = 0.5 * (_ShineWidth > 0.0 ? _ShineWidth : 0.6);
    vec4 color = any(greaterThan(_ShineColor, vec4(0.0))) ? _ShineColor : vec4(1.0, 0.96, 0.85, 0.7);
    float along = abs(dot(v_WorldPosition - _ShinePosition.xyz, normalize(normal)));
    float band = 1.0 - smoothstep(0.0, halfWidth, along);
    if (band <= 0.0) discard;
    o_Color = vec4(color.rgb * (color.a * band), 1.0);
#else
    discard;
#endif
}
