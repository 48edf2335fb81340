// GLSL 3.30 sources of the renderer's programs: lit meshes, shadow depth, quads (sprites, particles),
// screen-space UI, blur and the full-screen copy.
#pragma once

namespace dw::glsl {

inline constexpr int kMaxPointLights = 8;

// Lighting is per vertex (flat-shaded low-poly faces each have their own vertices, and large floors are
// subdivided), and the vertex stage also folds colour, fog and emission into three terms, so a pixel
// costs a texture read, one shadow test and few interpolated values: out = tex * (lit + sunlit * shadow)
// + added. Built with TEXTURED and SHADOWED 0 or 1: a software rasteriser runs both sides of a branch, so
// each surface pays only for the reads it uses.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iEmission;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
uniform int uUnlit;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uPointCount;
uniform vec4 uPointPos[8];
uniform vec3 uPointColor[8];
uniform vec3 uCamPos;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 vLit;     // colour times the light that reaches every pixel, fogged; alpha
out vec3 vAdded;   // emission, fogged, plus the fog's own colour
#if TEXTURED
out vec2 vUv;
#endif
#if SHADOWED
out vec3 vSunlit;  // colour times the sun, fogged: what the shadow test scales
out vec3 vShadowPos;
#endif
void main() {
    mat4 m = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 w = m * vec4(aPos, 1.0);
    mat3 r = mat3(m);
    // Rotation times scale: the inverse transpose is the same matrix with the scale divided out twice.
    vec3 s2 = vec3(dot(r[0], r[0]), dot(r[1], r[1]), dot(r[2], r[2]));
    vec3 n = normalize(r * (aNormal / max(s2, vec3(1e-8))));
    vec4 color = aColor * iColor;
    vec3 light = uAmbient;
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPos[i].xyz - w.xyz;
        float dist = length(d);
        float att = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
        light += uPointColor[i] * (att * att) * max(dot(n, d / max(dist, 1e-4)), 0.0);
    }
    vec3 sun = uSunColor * max(dot(n, -uSunDir), 0.0);
    float fog = uFog.z * clamp((distance(w.xyz, uCamPos) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    if (uUnlit == 1) {
        light = vec3(1.0);
        sun = vec3(0.0);
        fog = 0.0;
    }
    float keep = 1.0 - fog;
    vAdded = iEmission.rgb * keep + uFogColor * fog;
#if SHADOWED
    vLit = vec4(color.rgb * light * keep, color.a);
    vSunlit = color.rgb * sun * keep;
    // The light's projection is orthographic: no divide, and the map's 0..1 range is taken here.
    vShadowPos = (uLightViewProj * vec4(w.xyz + n * uNormalOffset, 1.0)).xyz * 0.5 + 0.5;
#else
    vLit = vec4(color.rgb * (light + sun) * keep, color.a);
#endif
#if TEXTURED
    vUv = aUv;
#endif
    gl_Position = uViewProj * w;
}
)";

inline constexpr const char* kLitFragment = R"(
in vec4 vLit;
in vec3 vAdded;
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
#if SHADOWED
in vec3 vSunlit;
in vec3 vShadowPos;
// Outside the map the border's far depth leaves a pixel lit; one filtered tap blends the four nearest
// depth tests (2 x 2 PCF), soft edges over a texel for one lookup.
uniform sampler2DShadow uShadow;
#endif
out vec4 oColor;
void main() {
#if SHADOWED
    vec3 light = vLit.rgb + vSunlit * texture(uShadow, vec3(vShadowPos.xy, min(vShadowPos.z, 1.0) - 0.0015));
#else
    vec3 light = vLit.rgb;
#endif
#if TEXTURED
    vec4 t = texture(uTex, vUv);
    oColor = vec4(t.rgb * light + vAdded, t.a * vLit.a);
#else
    oColor = vec4(light + vAdded, vLit.a);
#endif
}
)";

inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// Sprites and particles are small in the world, so their fog is taken at the corners: a pixel pays for
// one texture read and one blend.
inline constexpr const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec3 uFog;
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
    vUv = aUv;
    vColor = aColor;
    vFog = uFog.z * clamp((distance(aPos, uCamPos) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform sampler2D uTex;
uniform vec3 uFogColor;
out vec4 oColor;
void main() {
    vec4 c = texture(uTex, vUv) * vColor;
    oColor = vec4(mix(c.rgb, uFogColor, vFog), c.a * (1.0 - vFog * 0.5));
}
)";

inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv) * vColor; }
)";

inline constexpr const char* kFullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kBlurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uStep;
out vec4 oColor;
void main() {
    vec4 c = texture(uTex, vUv) * 0.2270270270;
    c += (texture(uTex, vUv + uStep * 1.3846153846) + texture(uTex, vUv - uStep * 1.3846153846)) * 0.3162162162;
    c += (texture(uTex, vUv + uStep * 3.2307692308) + texture(uTex, vUv - uStep * 3.2307692308)) * 0.0702702703;
    oColor = c;
}
)";

inline constexpr const char* kCopyFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = vec4(texture(uTex, vUv).rgb, 1.0); }
)";

}  // namespace dw::glsl
