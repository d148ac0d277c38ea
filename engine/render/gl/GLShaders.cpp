// The backend's GLSL. Lighting happens in linear space: authored colours are sRGB and are
// decoded on the way in; the post pass tone-maps and encodes for the screen.
#include <algorithm>
#include <vector>

#include "engine/render/gl/GLProgram.h"

namespace eng::gl {

// Holds the GLSL sources of the backend's passes as strings, and the code that compiles and links
// a pair of them into a Program. Build inserts the caller's defines into both stages, compiles
// each through Compile, links them, and replaces the program it held only once the link has
// succeeded. From then on the Set overloads find their uniforms through Loc, which remembers each
// answer until the next successful Build. Set writes to whichever program is current, so Use must
// come before it. The uniforms, attribute locations and defines named in the strings are a
// contract with the drawing code: a rename here must be matched there.
const char* const kMeshVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform mat4 uShadowMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadow;
invariant gl_Position;   // the depth pre-pass and the lit pass must land on the same depths
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUV = aUV;
    vColor = vec4(pow(max(aColor.rgb, vec3(0.0)), vec3(2.2)), aColor.a);   // authored in sRGB
    vShadow = uShadowMat * w;
    gl_Position = uViewProj * w;
}
)";

// The lights must arrive sorted: with uDirLights 1, uPointEnd 3 and uLightCount 4, light 0 is
// directional, 1 and 2 are points and 3 is a spot. Only the spot loop applies the shadow, so
// uShadowLight has an effect only from uPointEnd on. The arrays' size of 8 has to change together
// with kMaxLights. The fall-off reaches exactly zero at the range; at half of it x2 is 0.25, the
// window 0.9375, and the result 0.879 / 5, about 0.18. The beam divides by uBeamColor.w, so that
// range must stay above zero even when the beam's colour is black.
const char* const kMeshFS = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadow;
uniform vec4 uColor;            // linear
uniform vec3 uEmission;         // linear
uniform sampler2D uTex;
uniform int uHasTex;
uniform sampler2D uNormalTex;
uniform int uHasNormal;
uniform float uNormalStrength;
uniform int uMapping;           // 0: the mesh's coordinates, 1: projected along the main axis
uniform float uTiling;          // UV repeats, or metres a repeat (world)
uniform vec4 uBeamColor;        // a spot light held at the eye whose beam the fog shows: linear colour, range
uniform vec4 uBeamDir;          // as uLightDir
uniform float uBeamInner;
uniform float uBeamScatter;
uniform float uMetallic;
uniform vec3 uCamPos;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform int uDirLights;         // lights [0, uDirLights) are directional,
uniform int uPointEnd;          // [uDirLights, uPointEnd) point lights, the rest spot lights
uniform vec4 uLightPos[8];      // xyz, w: 0 directional, 1 point, 2 spot
uniform vec4 uLightDir[8];      // the way the light travels; w: cos of the outer half angle
uniform vec4 uLightColor[8];    // linear colour times intensity; w: 1 / range^2
uniform float uLightInner[8];   // cos of the inner half angle
uniform int uShadowLight;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform int uReceiveShadows;
uniform vec4 uFogK;
uniform vec2 uFogMix;
uniform vec3 uFogColor;
uniform float uSpecPower;       // shininess / ln 2
uniform float uSpecScale;       // the highlight's normalisation times smoothness
out vec4 oColor;

// Linear, exponential and squared exponential fog with one exp2 and no branch: software GL
// runs every side of a branch. uFogK: linear scale and offset, the exponent's scale, squared (0/1);
// uFogMix: the linear share, the exponential share (both 0 without fog).
float fogAt(float dist) {
    float lin = clamp(dist * uFogK.x + uFogK.y, 0.0, 1.0);
    float e = dist * uFogK.z;
    e *= 1.0 + uFogK.w * (e - 1.0);
    return uFogMix.x * lin + uFogMix.y * (1.0 - exp2(-e));
}

// Software GL runs both sides of a branch, so whole features are compiled in or out with
// defines (SHADOWS, SOFT_SHADOWS, NORMALMAP, BLUR, BLOOM) instead of being switched by uniforms.
#ifdef SHADOWS
float shadowAt(vec3 n, vec3 l) {
    if (vShadow.w <= 0.0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0004 + 0.0025 * (1.0 - clamp(dot(n, l), 0.0, 1.0));
#ifdef SOFT_SHADOWS
    // Four filtered taps, each comparing 2 x 2 texels: a soft 3 x 3 edge.
    vec2 o = uShadowTexel * 0.75;
    float s = texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), p.z - bias)) +
              texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), p.z - bias)) +
              texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), p.z - bias)) +
              texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), p.z - bias));
    return mix(1.0, s * 0.25, uShadowStrength);
#else
    // One filtered tap compares 2 x 2 texels.
    return mix(1.0, texture(uShadowMap, vec3(p.xy, p.z - bias)), uShadowStrength);
#endif
}
#endif

// Lambert and Blinn-Phong for one light from direction l, attenuated by att. The highlight's
// pow(n.h, shininess) is taken as exp2(k (n.h - 1)), the same lobe for one exp2 instead of a
// log2 and an exp2 per light and pixel.
vec3 lightShare(vec3 l, float att, vec3 color, vec3 n, vec3 v, vec3 diffColor, vec3 specColor) {
    float ndl = max(dot(n, l), 0.0) * att;
    vec3 h = normalize(l + v);
    float spec = exp2(uSpecPower * (max(dot(n, h), 0.0) - 1.0)) * uSpecScale;
    return color * ndl * (diffColor + specColor * spec);
}

// A point or spot light's fall-off with distance; l is the direction to it.
float rangeFalloff(int i, out vec3 l) {
    vec3 d = uLightPos[i].xyz - vWorld;
    float d2 = dot(d, d);
    l = d * inversesqrt(max(d2, 1e-8));
    float x2 = d2 * uLightColor[i].w;   // (distance / range)^2
    float window = clamp(1.0 - x2 * x2, 0.0, 1.0);
    return window * window / (1.0 + 16.0 * x2);
}

void main() {
    vec3 n = normalize(vNormal);
    vec2 uv = vUV * uTiling;
    vec3 T = vec3(1.0, 0.0, 0.0), B = vec3(0.0, 1.0, 0.0);
    if (uMapping == 1) {
        // Boxes scaled into walls and floors keep the pattern's size: project along the axis
        // the surface faces.
        vec3 an = abs(n);
        vec3 w = vWorld / uTiling;
        if (an.x >= an.y && an.x >= an.z) { uv = w.zy; T = vec3(0.0, 0.0, 1.0); }
        else if (an.y >= an.z) { uv = w.xz; B = vec3(0.0, 0.0, 1.0); }
        else uv = w.xy;
    }
#ifdef NORMALMAP
    if (uMapping != 1 && uHasNormal != 0) {
        // The tangent frame from the screen derivatives of the position and the coordinates.
        vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
        vec2 duv1 = dFdx(uv), duv2 = dFdy(uv);
        vec3 p2 = cross(dp2, n), p1 = cross(n, dp1);
        T = p2 * duv1.x + p1 * duv2.x;
        B = p2 * duv1.y + p1 * duv2.y;
        float m = max(dot(T, T), dot(B, B));
        float inv = m > 1e-20 ? inversesqrt(m) : 0.0;
        T *= inv;
        B *= inv;
    }
#endif
    // Untextured meshes are drawn with a white texel bound: one fetch and no select.
    vec4 albedo = uColor * vColor * texture(uTex, uv);
#ifdef NORMALMAP
    if (uHasNormal != 0) {
        vec3 t = texture(uNormalTex, uv).xyz * 2.0 - 1.0;
        t.xy *= uNormalStrength;
        // Keep the frame at right angles to the surface; a flat frame leaves the normal as it is.
        T = T - n * dot(n, T);
        B = B - n * dot(n, B);
        vec3 bent = T * t.x + B * t.y + n * max(t.z, 0.05);
        if (dot(bent, bent) > 1e-8) n = normalize(bent);
    }
#endif
    vec3 toEye = uCamPos - vWorld;
    float eye2 = max(dot(toEye, toEye), 1e-8);
    float invEye = inversesqrt(eye2);
    vec3 v = toEye * invEye;
    float dist = eye2 * invEye;
    vec3 specColor = mix(vec3(0.04), albedo.rgb, uMetallic);
    vec3 diffColor = albedo.rgb * (1.0 - uMetallic);
    vec3 lit = uAmbient * albedo.rgb;
#ifdef SHADOWS
    float shadow = 1.0;
    if (uShadowLight >= 0 && uReceiveShadows != 0) {
        vec3 sl = uLightPos[uShadowLight].xyz - vWorld;
        shadow = shadowAt(n, sl / max(length(sl), 1e-4));
    }
#endif
    // The lights come sorted by kind, so that each loop does only what its kind needs: software
    // GL would run every kind's code for every light.
    for (int i = 0; i < uDirLights; ++i) lit += lightShare(-uLightDir[i].xyz, 1.0, uLightColor[i].rgb, n, v, diffColor, specColor);
    for (int i = uDirLights; i < uPointEnd; ++i) {
        vec3 l;
        float att = rangeFalloff(i, l);
        lit += lightShare(l, att, uLightColor[i].rgb, n, v, diffColor, specColor);
    }
    for (int i = uPointEnd; i < uLightCount; ++i) {
        vec3 l;
        float att = rangeFalloff(i, l) * smoothstep(uLightDir[i].w, uLightInner[i], dot(-l, uLightDir[i].xyz));
#ifdef SHADOWS
        if (i == uShadowLight) att *= shadow;
#endif
        lit += lightShare(l, att, uLightColor[i].rgb, n, v, diffColor, specColor);
    }
    lit += uEmission;
    vec3 seen = mix(lit, uFogColor, fogAt(dist));
    // The air lit by a beam from the eye: along the view ray every point is in the cone or out
    // of it alike, and the light's fall-off integrates in closed form. Without a beam its colour
    // is black (no branch: software GL would run it anyway).
    float r = uBeamColor.w;
    float cone = smoothstep(uBeamDir.w, uBeamInner, dot(-v, uBeamDir.xyz));
    float along = 0.25 * r * atan(4.0 * min(dist, r) / r);
    seen += uBeamColor.rgb * (uBeamScatter * 0.006 * cone * cone * along);
    oColor = vec4(seen, albedo.a);
}
)";

// Reads only the position, at location 0 as in kMeshVS, so a mesh's vertex array fits both
// programs. uLightMVP already contains the model matrix and has to be set again for each object
// that moves differently.
const char* const kShadowVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uLightMVP;
void main() { gl_Position = uLightMVP * vec4(aPos, 1.0); }
)";

// Nothing is computed because the rasteriser writes the depth by itself. There is no colour
// output, so the pass suits a target whose depth alone is read.
const char* const kShadowFS = R"(#version 330 core
void main() {}
)";

// There is no model matrix: the vertices must already be in world space. Unlike kMeshVS, the
// colour is passed on without the 2.2 decode, so it has to arrive in the same space as uFogColor,
// with which the fragment shader mixes it.
const char* const kUnlitVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vCorner;
out vec3 vWorld;
void main() {
    vColor = aColor;
    vCorner = aCorner;
    vWorld = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// fogAt is a copy of the one in kMeshFS; change both together, or particles and lines will fade
// differently from the meshes behind them. With uFogK.w at 1 the exponent is squared: 0.5 becomes
// 0.5 * (1 + (0.5 - 1)) = 0.25, while with 0 it stays 0.5. Fog alters the colour and leaves alpha
// alone, so a faint particle stays faint at a distance. Pixels of almost no alpha are discarded,
// which also keeps them from writing depth if depth writes are on.
const char* const kUnlitFS = R"(#version 330 core
in vec4 vColor;
in vec2 vCorner;
in vec3 vWorld;
uniform int uRound;             // particles: a soft disc
uniform vec3 uCamPos;
uniform vec4 uFogK;
uniform vec2 uFogMix;
uniform vec3 uFogColor;
out vec4 oColor;

// Linear, exponential and squared exponential fog with one exp2 and no branch: software GL
// runs every side of a branch. uFogK: linear scale and offset, the exponent's scale, squared (0/1);
// uFogMix: the linear share, the exponential share (both 0 without fog).
float fogAt(float dist) {
    float lin = clamp(dist * uFogK.x + uFogK.y, 0.0, 1.0);
    float e = dist * uFogK.z;
    e *= 1.0 + uFogK.w * (e - 1.0);
    return uFogMix.x * lin + uFogMix.y * (1.0 - exp2(-e));
}
void main() {
    float a = vColor.a;
    if (uRound != 0) a *= smoothstep(1.0, 0.2, length(vCorner));
    if (a <= 0.003) discard;
    oColor = vec4(mix(vColor.rgb, uFogColor, fogAt(length(uCamPos - vWorld))), a);
}
)";

// Needs no vertex buffer, just a draw of three vertices with some vertex array bound, as the core
// profile demands. Vertex ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), hence the corners
// (-1,-1), (3,-1) and (-1,3). The part inside the viewport is the whole screen, with vUV running
// from 0 to 1 over it, and there is no diagonal edge along which pixels would be shaded twice.
const char* const kPostVS = R"(#version 330 core
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The glow: each pixel the mean of 4 x 4 filtered taps over the source's pixels under it (a
// quarter of them apart: point taps over 4 x 4 pixels, or taps between pairs over 8 x 8).
const char* const kBloomDownFS = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uScene;
uniform vec4 uRect;             // the source's part under the target's viewport: offset, size
uniform vec2 uStep;             // between taps, in the source's coordinates
out vec4 oColor;
void main() {
    vec2 uv = uRect.xy + vUV * uRect.zw;
    vec3 c = vec3(0.0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) c += texture(uScene, uv + (vec2(x, y) - 1.5) * uStep).rgb;
    oColor = vec4(c * 0.0625, 1.0);
}
)";

// The scene's picture into the window, scaled up from its share of the scene targets (or the
// frame target as drawn); the overlays then go over it in the same pass (OverlayCache).
// Software GL pays for each full-screen pass by the pixel and for each hand-over between passes
// with a wait for all its threads.
const char* const kComposeFS = R"(#version 330 core
uniform sampler2D uScene;
uniform vec4 uSceneRect;        // the picture's part of its texture: offset, size
uniform vec2 uSize;             // the destination in pixels
out vec4 oColor;
void main() { oColor = vec4(texture(uScene, uSceneRect.xy + gl_FragCoord.xy / uSize * uSceneRect.zw).rgb, 1.0); }
)";

// The order matters: blur replaces the scene colour, glow is added while it is still linear, and
// saturation, contrast, tint, vignette and grain work on the encoded result. With focus distance
// 10 and range 2, a depth of 13 gives a blur of (3 - 2) / 2 = 0.5; a radius of 8 and an amount of
// 1 then read mip 0.5 * 3 = 1.5, or 0.5 at half render scale, where uLodBias is -1. BLUR therefore
// needs uScene's mip chain filled and a mipmapping filter. In the corners q has length 0.625, past
// 0.62, so the vignette has its full strength there.
const char* const kPostFS = R"(#version 330 core
in vec2 vUV;                    // 0..1 over the camera's rectangle
uniform sampler2D uScene;       // linear HDR
uniform sampler2D uDepth;
uniform vec4 uRect;             // the camera's rectangle in the scene texture: offset, size
uniform vec2 uTexel;
uniform float uLodBias;         // log2 of the render scale: mip levels count in screen pixels
uniform float uNear;
uniform float uFar;
uniform int uOrtho;
uniform float uFocusDistance;
uniform float uFocusRange;
uniform float uBlurRadius;
uniform float uBlurAmount;
uniform float uBloom;
uniform float uBloomThreshold;
uniform float uSaturation;
uniform float uContrast;
uniform vec3 uTint;
uniform float uVignette;
uniform vec3 uVignetteTint;
uniform float uGrain;
uniform float uTime;
uniform float uEncode;          // 1 / (2.2 x the player's brightness gamma)
uniform sampler2D uGlow;        // the scene at an eighth of the frame's size (kBloomDownFS)
uniform sampler2D uGlowFar;     // at a thirty-second
uniform vec4 uGlowRect;         // the camera's part of each, in their pixels: offset, size
uniform vec4 uGlowFarRect;
uniform vec4 uGlowSize;         // both textures' sizes
out vec4 oColor;

float linearDepth(vec2 uv) {
    float d = texture(uDepth, uv).r;
    if (uOrtho != 0) return uNear + d * (uFar - uNear);
    float z = d * 2.0 - 1.0;
    return 2.0 * uNear * uFar / (uFar + uNear - z * (uFar - uNear));
}

float blurOf(float depth) {
    return clamp((abs(depth - uFocusDistance) - uFocusRange) / max(uFocusRange, 0.05), 0.0, 1.0);
}

vec3 aces(vec3 x) { return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0); }
// Interleaved gradient noise: cheap, and without sin.
float noise(vec2 p) { return fract(52.9829189 * fract(dot(p, vec2(0.06711056, 0.00583715)))); }

void main() {
    vec2 uv = uRect.xy + vUV * uRect.zw;
    vec3 c = texture(uScene, uv).rgb;
    // The blur reads the scene's mip chain: a blur of 2^lod pixels costs one fetch, where a disc
    // of taps would cost sixteen.
#ifdef BLUR
    float coc = blurOf(linearDepth(uv)) * uBlurAmount;
    if (coc > 0.01) c = textureLod(uScene, uv, max(coc * log2(max(uBlurRadius, 1.0)) + uLodBias, 0.0)).rgb;
#endif
#ifdef BLOOM
    // A glow of an eighth and one of a thirty-second of the screen, whatever the render scale;
    // never read past the camera's part of them.
    vec2 near = clamp(uGlowRect.xy + vUV * uGlowRect.zw, uGlowRect.xy + 0.5, uGlowRect.xy + uGlowRect.zw - 0.5);
    vec2 far = clamp(uGlowFarRect.xy + vUV * uGlowFarRect.zw, uGlowFarRect.xy + 0.5, uGlowFarRect.xy + uGlowFarRect.zw - 0.5);
    vec3 glow = max(texture(uGlow, near / uGlowSize.xy).rgb - vec3(uBloomThreshold), vec3(0.0)) +
                max(texture(uGlowFar, far / uGlowSize.zw).rgb - vec3(uBloomThreshold), vec3(0.0));
    c += glow * (uBloom * 0.5);
#endif
    // The display encoding and the player's brightness (ScreenGrade, a gamma on the encoded
    // colour) in one pow.
    c = pow(aces(c), vec3(uEncode));
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luma), c, uSaturation);
    c = (c - 0.5) * uContrast + 0.5;
    c *= uTint;
    vec2 q = (vUV - 0.5) * vec2(1.0, 0.75);
    float edge = smoothstep(0.18, 0.62, length(q)) * uVignette;
    c = mix(c, c * uVignetteTint * 0.15, edge);
    c += (noise(gl_FragCoord.xy + vec2(fract(uTime * 7.13) * 97.0)) - 0.5) * uGrain;
    oColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// Has to run while the GL context is still current. An id of 0 means that Build never succeeded.
Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

namespace {
// On success the caller owns the shader and must delete it, and `error` is left as it was. On
// failure the shader is already deleted, `error` holds the driver's log and the result is 0, which
// GL never gives to a real shader.
GLuint Compile(GLenum kind, const char* src, const char* name, std::string& error) {
    GLuint s = glCreateShader(kind);
    // The null length array tells GL that the source ends at its terminating zero.
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint n = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &n);
        // The driver may report a log length of 0. At least one zeroed char keeps log.data() a
        // valid empty string when it is appended below.
        std::vector<char> log(size_t(std::max(n, 1)));
        glGetShaderInfoLog(s, GLsizei(log.size()), nullptr, log.data());
        error = std::string(name) + (kind == GL_VERTEX_SHADER ? " vertex shader: " : " fragment shader: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

// Can be called again on a program already built: any failure returns before id_ and locations_
// are touched, so the earlier program stays usable. `name` serves only to label the error message.
bool Program::Build(const char* name, const char* vs, const char* fs, std::string& error, const std::string& defines) {
    // The defines go right after the #version line.
    auto with = [&](const char* src) {
        std::string s(src);
        size_t eol = s.find('\n');
        // GLSL allows only comments and blanks before #version, so the defines cannot simply go in
        // front. For "#version 330 core\n" the newline is at index 17 and the text goes in at 18.
        // The defines must end in a newline themselves, or the last one would swallow the source
        // line after it.
        if (!defines.empty() && eol != std::string::npos) s.insert(eol + 1, defines);
        return s;
    };
    std::string vsText = with(vs), fsText = with(fs);
    GLuint v = Compile(GL_VERTEX_SHADER, vsText.c_str(), name, error);
    if (!v) return false;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fsText.c_str(), name, error);
    if (!f) {
        // The vertex shader is not yet attached to a program, so nothing else would free it.
        glDeleteShader(v);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked here; GL frees them along with the program. Doing it before
    // the link status is checked covers both the success and the failure path.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint n = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &n);
        std::vector<char> log(size_t(std::max(n, 1)));
        glGetProgramInfoLog(p, GLsizei(log.size()), nullptr, log.data());
        error = std::string(name) + " program: " + log.data();
        glDeleteProgram(p);
        return false;
    }
    // The old program goes only now that its successor has linked. A copy of id() taken earlier is
    // stale from here on.
    if (id_) glDeleteProgram(id_);
    id_ = p;
    // Locations belong to one linked program. Kept over a rebuild, they could send a value to a
    // different uniform.
    locations_.clear();
    return true;
}

// Asks the driver once per name and answers later calls from the map. Build must have succeeded
// first, since the query needs a linked program.
GLint Program::Loc(const char* u) {
    auto it = locations_.find(u);
    if (it != locations_.end()) return it->second;
    GLint l = glGetUniformLocation(id_, u);
    // A missing uniform is remembered as -1 too. GL ignores writes to location -1, so setting a
    // uniform that a define has compiled out does nothing and raises no error; a misspelt name is
    // just as silent.
    locations_.emplace(u, l);
    return l;
}

}  // namespace eng::gl
