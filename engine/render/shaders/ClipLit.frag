#version 330 core
// The lit shader of houses and props, fragment stage: one directional light plus ambient. With CLIP_PLANE
// the element being built hides everything in front of the scene's section plane, so it grows as the plane
// moves; draw the clip variant without back-face culling, so the cut shows the element's inside.

in vec3 v_WorldPosition;
in vec3 v_WorldNormal;

uniform vec4 _Color;
// Direction the light travels, world space (xyz).
uniform vec4 _LightDirection;
uniform vec4 _LightColor;
uniform vec4 _AmbientColor;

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
    float diffuse = max(dot(normal, -normalize(_LightDirection.xyz)), 0.0);
    vec3 lit = _Color.rgb * (_AmbientColor.rgb + _LightColor.rgb * diffuse);
    o_Color = vec4(lit, _Color.a);
}
