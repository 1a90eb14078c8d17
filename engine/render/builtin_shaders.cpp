// The engine's own shaders, GLSL ES 1.00. Every one shares the standard vertex stage; the device binds
// _MainTex (the renderer's sprite texture) and _MainTex_TexelSize (1/w, 1/h, w, h) itself.
#include "engine/render/shader.h"

namespace eng {

namespace {

const char* kHeader = R"(precision mediump float;
varying vec2 v_uv;
varying vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
)";

std::string Frag(const char* body) { return std::string(kHeader) + body; }

ShaderProperty F(const char* name, float v) { return {name, PropertyType::Float, v}; }
ShaderProperty V(const char* name, Vec4 v) { return {name, PropertyType::Vector, v}; }
ShaderProperty C(const char* name, Color v) { return {name, PropertyType::Color, v}; }
ShaderProperty T(const char* name) { return {name, PropertyType::Texture, std::shared_ptr<Texture>{}}; }

const char* kPlain = R"(
void main() {
    gl_FragColor = texture2D(_MainTex, v_uv) * v_color;
}
)";

// Hides the picture where the mask's first channel is set (1 = scratched away).
const char* kScratch = R"(
uniform sampler2D _MaskTex;
void main() {
    vec4 c = texture2D(_MainTex, v_uv) * v_color;
    float m = texture2D(_MaskTex, v_uv).r;
    c.a *= 1.0 - m;
    gl_FragColor = c;
}
)";

// Alpha dilation: the outline is where a neighbour within _Distance texels is opaque and this texel is not.
// Two tones, so it shows on light and dark backgrounds alike: _OutlineColor inside, a _OutlineRim edge outside.
const char* kOutline = R"(
uniform float _Distance;
uniform float _EnableOutline;
uniform float _HideSprite;
uniform float _OutlineScale;
uniform vec4 _OutlineColor;
uniform vec4 _OutlineRim;
void main() {
    vec4 c = texture2D(_MainTex, v_uv) * v_color;
    float spriteA = c.a * (1.0 - step(0.5, _HideSprite));
    float inner = 0.0;
    float outer = 0.0;
    if (_EnableOutline > 0.5 && _Distance > 0.0) {
        vec2 r = _MainTex_TexelSize.xy * _Distance * _OutlineScale;
        for (int i = 0; i < 16; i++) {
            float a = float(i) * 0.39269908;
            vec2 d = vec2(cos(a), sin(a));
            inner = max(inner, texture2D(_MainTex, v_uv + d * r * 0.4).a);
            inner = max(inner, texture2D(_MainTex, v_uv + d * r * 0.75).a);
            outer = max(outer, texture2D(_MainTex, v_uv + d * r).a);
        }
        inner *= v_color.a;
        outer = max(inner, outer * v_color.a);
    }
    float band = clamp(outer - c.a, 0.0, 1.0);
    float bright = clamp(inner - c.a, 0.0, 1.0);
    vec3 lineRgb = mix(_OutlineRim.rgb, _OutlineColor.rgb, band > 0.0 ? bright / band : 0.0);
    float outlineA = band * _OutlineColor.a;
    float a = spriteA + outlineA * (1.0 - spriteA);
    vec3 rgb = a > 0.0 ? (c.rgb * spriteA + lineRgb * outlineA * (1.0 - spriteA)) / a : vec3(0.0);
    gl_FragColor = vec4(rgb, a);
}
)";

// Ring fill: an angle is shown when it lies in [_Arc1, _Arc2] degrees, counted clockwise from _Angle
// (also clockwise from the +x axis), so 270 starts at the top like a clock.
const char* kRadial = R"(
uniform float _Arc1;
uniform float _Arc2;
uniform float _Angle;
void main() {
    vec2 p = v_uv - vec2(0.5);
    float cw = degrees(atan(-p.y, p.x));
    float d = mod(cw - _Angle + 720.0, 360.0);
    if (_Arc2 < 360.0 && (d < _Arc1 || d > _Arc2)) discard;
    gl_FragColor = texture2D(_MainTex, v_uv) * v_color;
}
)";

// Peel fold in texture space. The grabbed corner moves _FoldDist along _FoldDir, so the crease sits at
// half that distance: the front loses everything before the crease, the back shows that part mirrored
// beyond it. Fully peeled at twice the diagonal.
const char* kFold = R"(
uniform vec4 _FoldOrigin;
uniform vec4 _FoldDir;
uniform float _FoldDist;
uniform float _ShadowStrength;
uniform float _IsBack;
void main() {
    vec2 dir = _FoldDir.xy;
    float len = length(dir);
    dir = len > 0.00001 ? dir / len : vec2(0.0, 1.0);
    float h = _FoldDist * 0.5;
    float s = dot(v_uv - _FoldOrigin.xy, dir);
    float d = s - h;
    if (_IsBack < 0.5) {
        if (_FoldDist > 0.0 && d < 0.0) discard;
        vec4 c = texture2D(_MainTex, v_uv) * v_color;
        float shade = _FoldDist > 0.0 ? _ShadowStrength * (1.0 - smoothstep(0.0, 0.12, d)) : 0.0;
        c.rgb *= 1.0 - shade;
        gl_FragColor = c;
    } else {
        if (_FoldDist <= 0.0 || d < 0.0 || s > _FoldDist) discard;
        vec2 src = v_uv - 2.0 * d * dir;
        if (src.x < 0.0 || src.y < 0.0 || src.x > 1.0 || src.y > 1.0) discard;
        vec4 c = texture2D(_MainTex, src) * v_color;
        c.rgb = mix(c.rgb, vec3(1.0), 0.3);
        c.rgb *= 1.0 - _ShadowStrength * 0.5 * (1.0 - smoothstep(0.0, 0.06, d));
        gl_FragColor = c;
    }
}
)";

// Stencil pass of sprite masks: only the shape matters.
const char* kMaskWrite = R"(
uniform float _Cutoff;
void main() {
    if (texture2D(_MainTex, v_uv).a < _Cutoff) discard;
    gl_FragColor = vec4(1.0);
}
)";

}  // namespace

const std::string& StandardVertexSource() {
    static const std::string src = R"(attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform mat4 u_viewProj;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_pos, 0.0, 1.0);
}
)";
    return src;
}

std::vector<ShaderDesc> BuiltinShaders() {
    std::vector<ShaderDesc> out;
    out.push_back({"sprite", {"Sprites/Default", "default"}, "", Frag(kPlain), BlendMode::Alpha, {}});
    out.push_back({"scratch_mask", {"scratch_surface"}, "", Frag(kScratch), BlendMode::Alpha, {T("_MaskTex")}});
    out.push_back({"outline",
                   {"sprite_outline", "Custom/SpriteOutline"},
                   "",
                   Frag(kOutline),
                   BlendMode::Alpha,
                   {F("_Distance", 1), F("_EnableOutline", 0), F("_HideSprite", 0), F("_OutlineScale", 2),
                    C("_OutlineColor", Color{1.0f, 0.86f, 0.2f, 1}), C("_OutlineRim", Color{0.23f, 0.27f, 0.32f, 1})}});
    out.push_back({"radial_fill",
                   {"ring", "Custom/RadialFill"},
                   "",
                   Frag(kRadial),
                   BlendMode::Alpha,
                   {F("_Arc1", 0), F("_Arc2", 360), F("_Angle", 270)}});
    out.push_back({"sprite_fold",
                   {"Custom/SpriteFold"},
                   "",
                   Frag(kFold),
                   BlendMode::Alpha,
                   {V("_FoldOrigin", Vec4{0, 0, 0, 0}), V("_FoldDir", Vec4{0, 1, 0, 0}), F("_FoldDist", 0),
                    F("_ShadowStrength", 0.45f), F("_IsBack", 0)}});
    out.push_back({"particle", {"particle_alpha"}, "", Frag(kPlain), BlendMode::Alpha, {}});
    out.push_back({"particle_add", {"particle_additive"}, "", Frag(kPlain), BlendMode::Additive, {}});
    out.push_back({"line", {"line_alpha"}, "", Frag(kPlain), BlendMode::Alpha, {}});
    out.push_back({"line_add", {"line_additive"}, "", Frag(kPlain), BlendMode::Additive, {}});
    out.push_back({"mask_write", {}, "", Frag(kMaskWrite), BlendMode::Opaque, {F("_Cutoff", 0.2f)}});
    return out;
}

}  // namespace eng
