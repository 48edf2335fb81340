// GLSL 3.30 sources of the renderer's programs: lit meshes, shadow depth, quads (sprites, particles),
// screen-space UI, blur and the full-screen copy.
#pragma once

namespace dw::glsl {

inline constexpr int kMaxPointLights = 8;

// Lighting is per vertex (flat-shaded low-poly faces each have their own vertices, and large floors are
// subdivided), which keeps the per-pixel work to a texture read and one shadow test.
inline constexpr const char* kLitVertex = R"(#version 330 core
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
out vec4 vColor;
out vec2 vUv;
out vec3 vLight;
out vec3 vSun;
out vec3 vEmission;
out vec4 vLightPos;
out float vFog;
void main() {
    mat4 m = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 w = m * vec4(aPos, 1.0);
    mat3 r = mat3(m);
    // Rotation times scale: the inverse transpose is the same matrix with the scale divided out twice.
    vec3 s2 = vec3(dot(r[0], r[0]), dot(r[1], r[1]), dot(r[2], r[2]));
    vec3 n = normalize(r * (aNormal / max(s2, vec3(1e-8))));
    vColor = aColor * iColor;
    vUv = aUv;
    vEmission = iEmission.rgb;
    vLightPos = uLightViewProj * vec4(w.xyz + n * uNormalOffset, 1.0);
    vec3 light = uAmbient;
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPos[i].xyz - w.xyz;
        float dist = length(d);
        float att = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
        light += uPointColor[i] * (att * att) * max(dot(n, d / max(dist, 1e-4)), 0.0);
    }
    vLight = uUnlit == 1 ? vec3(1.0) : light;
    vSun = uUnlit == 1 ? vec3(0.0) : uSunColor * max(dot(n, -uSunDir), 0.0);
    vFog = uUnlit == 1 ? 0.0 : uFog.z * clamp((distance(w.xyz, uCamPos) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    gl_Position = uViewProj * w;
}
)";

// Built twice, with TEXTURED 0 and 1: a software rasteriser runs both sides of a branch, so plain-colour
// surfaces would pay for a texture read they do not use.
inline constexpr const char* kLitFragment = R"(
in vec4 vColor;
in vec2 vUv;
in vec3 vLight;
in vec3 vSun;
in vec3 vEmission;
in vec4 vLightPos;
in float vFog;
uniform sampler2D uTex;
uniform sampler2DShadow uShadow;
uniform int uShadowOn;
uniform vec3 uFogColor;
out vec4 oColor;
void main() {
#if TEXTURED
    vec4 base = texture(uTex, vUv) * vColor;
#else
    vec4 base = vColor;
#endif
    float lit = 1.0;
    if (uShadowOn == 1) {
        vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
        if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0) {
            // One filtered tap blends the four nearest depth tests (2 x 2 PCF): edges soft over a
            // texel at the cost of one lookup, which a software rasteriser can afford.
            lit = texture(uShadow, vec3(p.xy, p.z - 0.0015));
        }
    }
    vec3 c = base.rgb * (vLight + vSun * lit) + vEmission;
    oColor = vec4(mix(c, uFogColor, vFog), base.a);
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

inline constexpr const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTex;
uniform vec3 uCamPos;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 oColor;
void main() {
    vec4 c = texture(uTex, vUv) * vColor;
    float f = uFog.z * clamp((distance(vWorld, uCamPos) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    oColor = vec4(mix(c.rgb, uFogColor, f), c.a * (1.0 - f * 0.5));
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
