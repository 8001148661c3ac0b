#version 330 core
// The lit shader of houses, people and props, fragment stage: a warm sun with soft wrapped shading, a sky
// and ground ambient, baked occlusion from the vertex colour, and a highlight for glossy materials. With
// CLIP_PLANE the element being built hides everything in front of the scene's section plane, so it grows as
// the plane moves; the clip variant draws without back-face culling, so the cut shows the element's inside.

in vec3 v_WorldPosition;
in vec3 v_WorldNormal;
in vec4 v_Color;

uniform vec4 _Color;
// Direction the light travels, world space (xyz).
uniform vec4 _LightDirection;
uniform vec4 _LightColor;
// Ambient from the sky (surfaces facing up) and bounced off the ground (facing down).
uniform vec4 _AmbientColor;
uniform vec4 _GroundAmbientColor;
uniform vec4 _WorldSpaceCameraPos;
// 0 matte; toward 1 a tighter, brighter sun highlight (glass, metal).
uniform float _Gloss;

#ifdef CLIP_PLANE
// A point on the plane and its normal (not necessarily unit length), world space, w unused.
uniform vec4 _SectionPoint;
uniform vec4 _SectionPlane;
#endif

out vec4 o_Color;

void main() {
#ifdef CLIP_PLANE
    if (dot(v_WorldPosition - _SectionPoint.xyz, _SectionPlane.xyz) > 0.0) discard;
#endif
    vec3 normal = normalize(v_WorldNormal);
    if (!gl_FrontFacing) normal = -normal;
    vec3 toSun = -normalize(_LightDirection.xyz);
    // Wrapped diffuse: faces turned away from the sun fade out softly instead of ending in a hard line.
    float wrap = clamp(dot(normal, toSun) * 0.5 + 0.5, 0.0, 1.0);
    float diffuse = wrap * wrap;
    float open = v_Color.a;
    vec3 ambient = mix(_GroundAmbientColor.rgb, _AmbientColor.rgb, normal.y * 0.5 + 0.5) * open;
    vec3 albedo = _Color.rgb * v_Color.rgb;
    vec3 lit = albedo * (ambient + _LightColor.rgb * diffuse * (0.55 + 0.45 * open));
    if (_Gloss > 0.0) {
        vec3 toEye = normalize(_WorldSpaceCameraPos.xyz - v_WorldPosition);
        float facing = max(dot(normal, normalize(toSun + toEye)), 0.0);
        lit += _LightColor.rgb * (_Gloss * pow(facing, 8.0 + 56.0 * _Gloss));
    }
    o_Color = vec4(lit, _Color.a);
}
