#include "engine/render/gl/GLBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ScreenGrade.h"
#include "engine/render/gl/GLCapture.h"
#include "engine/render/gl/GLOverlay.h"
#include "engine/render/gl/GLProgram.h"
#include "engine/render/gl/GLTextures.h"

namespace eng {

using gl::Program;

namespace {

// The shadow map's side: soft shadows (High and up) at 1024; the hard ones of the levels below
// at 512, which software GL fills in a quarter of the pixels whenever the flashlight moves (the
// house's hall looks the same: at most 11 of 255 on a few pixels).
int ShadowSize(ShadowQuality q) { return q == ShadowQuality::All ? 1024 : 512; }
constexpr float kBaseVignette = 0.45f;   // the house is always a little closed in
constexpr float kGrain = 0.012f;         // also breaks up banding in the dark gradients
const Color kNightSky(0.012f, 0.013f, 0.022f, 1);

float ToLinear(float c) { return std::pow(std::max(std::isfinite(c) ? c : 0.0f, 0.0f), 2.2f); }
glm::vec3 Linear(Color c) { return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)}; }
bool InMask(int mask, int layer) { return layer >= 0 && layer < 32 && (uint32_t(mask) >> layer & 1u); }

struct MeshGPU {
    std::weak_ptr<Mesh> mesh;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    size_t vertices = 0, indices = 0;
};

// Camera-facing geometry of lines and particles: position, linear colour, corner.
struct UnlitVertex {
    float x, y, z;
    float r, g, b, a;
    float u, v;
};

}  // namespace

struct GLRenderBackend::Impl {
    Program meshPlain, meshHard, meshSoft, shadow, unlit, depthOnly;
    Program meshPlainBump, meshHardBump, meshSoftBump;   // the same with normal maps
    Program posts[4];           // with depth blur (1), bloom (2)
    Program bloomDown;          // the glow's source
    Program compose;            // the scene's picture into the window
    Program* lit = &meshPlain;  // the mesh program of this view
    std::unordered_map<const Mesh*, MeshGPU> meshes;
    gl::TextureCache textures;
    // The retained UI and the GUI pass each submit their list once a frame: one cache each.
    gl::OverlayCache overlay[2];
    int overlayCalls = 0;

    int width = 0, height = 0;
    float time = 0;
    int maxSamples = 0;

    // The camera's HDR target: multisampled render buffers when anti-aliasing is on, resolved
    // into textures the post pass reads.
    GLuint msFbo = 0, msColor = 0, msDepth = 0;
    int samples = 0;
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    // One frame target, drawn between BeginFrame and EndFrame and read (captures, the window)
    // outside them, when it holds the last finished frame; [1] stays empty (3.7 MB at 720p).
    GLuint frameFbo[2] = {}, frameTex[2] = {};
    int current = 0, finished = -1;

    // What a frame is made of until something must be drawn into the frame target itself: the
    // scene's picture waiting to be scaled up from its share of the targets (or, drawn at the
    // frame's full size, the scene as drawn with its post pass still to run), and the overlays
    // waiting in their caches. The window gets them in one pass (Compose), and the frame target
    // only when a capture reads it or another view or an uncached overlay draws into it: a
    // frame of one camera and the HUD touches the screen's pixels once instead of three times.
    bool direct = false;          // the frame target holds this frame's pixels so far
    bool scaledScene = false;     // the scene's picture waits in postTex, at sceneRect
    int sceneRect[4] = {};
    Program* pendingPost = nullptr;   // the post pass, its uniforms set, waits on the scene target
    std::vector<gl::OverlayCache*> overlays;   // waiting, in the order drawn (at most two)

    // Before pixels of a frame go into its target itself: what waits goes in first; the first
    // time, a view that covers all of the frame writes every pixel itself, anything less needs
    // a clear.
    void DirectFrame(bool covered) {
        if (direct && overlays.empty()) return;
        glBindFramebuffer(GL_FRAMEBUFFER, frameFbo[current]);
        FullScreen(targetW, targetH);
        if (!direct) {
            direct = true;
            if (scaledScene) {
                glBindFramebuffer(GL_READ_FRAMEBUFFER, postFbo);
                glBlitFramebuffer(sceneRect[0], sceneRect[1], sceneRect[0] + sceneRect[2], sceneRect[1] + sceneRect[3], 0, 0,
                                  targetW, targetH, GL_COLOR_BUFFER_BIT, GL_LINEAR);
                glBindFramebuffer(GL_FRAMEBUFFER, frameFbo[current]);
                scaledScene = false;
            } else if (pendingPost) {
                RunPost();
                pendingPost = nullptr;   // the frame target holds the picture now
            } else if (!covered || !overlays.empty()) {
                glClearColor(0, 0, 0, 1);
                glClear(GL_COLOR_BUFFER_BIT);
            }
        }
        for (gl::OverlayCache* o : overlays) o->Composite(targetW, targetH);
        overlays.clear();
    }

    // A pass over all of the bound framebuffer, width x height, that tests and blends nothing.
    static void FullScreen(int width, int height) {
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
    }

    // The waiting post pass over all of the bound framebuffer (FullScreen, at the frame's own
    // size), reading the scene target and its glow as the view left them. It still waits after
    // the window's pass: a capture of the frame the window shows runs it again.
    void RunPost() {
        const GLuint units[4] = {sceneColor, sceneDepth, glowTex[0], glowTex[1]};
        for (int i = 3; i >= 0; --i) {
            glActiveTexture(GLenum(GL_TEXTURE0 + i));
            glBindTexture(GL_TEXTURE_2D, units[i]);
        }
        pendingPost->Use();
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }

    // The frame as it stands into the bound framebuffer, width x height, in one pass: the
    // scene's picture (through its post pass, or the frame target, or black), then the overlays
    // on the tiles they touch, blended, into the same target without a wait between.
    void Compose(int width, int height) {
        FullScreen(width, height);
        if (pendingPost) {
            RunPost();
        } else if (scaledScene || direct) {
            compose.Use();
            compose.Set("uScene", 0);
            compose.Set("uSize", glm::vec2(float(width), float(height)));
            glActiveTexture(GL_TEXTURE0);
            if (scaledScene) {
                glBindTexture(GL_TEXTURE_2D, postTex);
                const float W = float(sceneW), H = float(sceneH);
                compose.Set("uSceneRect", glm::vec4(float(sceneRect[0]) / W, float(sceneRect[1]) / H, float(sceneRect[2]) / W,
                                                    float(sceneRect[3]) / H));
            } else {
                glBindTexture(GL_TEXTURE_2D, frameTex[current]);
                compose.Set("uSceneRect", glm::vec4(0, 0, 1, 1));
            }
            glBindVertexArray(emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glBindVertexArray(0);
        } else {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        for (gl::OverlayCache* o : overlays) o->Composite(width, height);
    }
    int targetW = 0, targetH = 0;
    // The scene targets: the frame's size times the quality level's render scale.
    int sceneW = 0, sceneH = 0;
    float sceneScale = 1;
    // This frame's share (dynamic resolution): the scene is drawn into the lower left part of
    // the targets, activeW x activeH, and the post pass runs at that size before the frame is
    // scaled up into the frame target.
    float activeScale = 1;
    int activeW = 0, activeH = 0, clearedW = 0, clearedH = 0;
    GLuint postFbo = 0, postTex = 0;
    // The glow: the scene at an eighth of the frame's size and at a thirty-second, each pixel
    // the mean of those under it, made in two passes (a mip chain took four, and software GL
    // waits for all its threads after each).
    GLuint glowFbo[2] = {}, glowTex[2] = {};
    int glowW[2] = {}, glowH[2] = {};

    GLuint shadowFbo = 0, shadowTex = 0;
    int shadowSize = 0;
    GLuint emptyVao = 0, dynVao = 0, dynVbo = 0;
    std::vector<UnlitVertex> scratch;

    GLStats now, last;
    long frames = 0;
    bool warnedTarget = false;

    ~Impl() {
        for (auto& [k, m] : meshes) Free(m);
        FreeTargets();
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteTextures(1, &shadowTex);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteVertexArrays(1, &dynVao);
        glDeleteBuffers(1, &dynVbo);
    }

    static void Free(MeshGPU& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        m = {};
    }

    // A quality level draws with one to three of the mesh programs, and the driver keeps some
    // 2 MB of compiled form for each linked one: the level's own are linked (and drawn once)
    // before the first frame, another one when a view first needs it.
    bool BuildMesh(Program& p, bool bump, bool shadows, bool soft, std::string& error) {
        return p.Build("mesh", gl::kMeshVS, gl::kMeshFS, error,
                       std::string(shadows ? "#define SHADOWS\n" : "") + (soft ? "#define SOFT_SHADOWS\n" : "") + (bump ? "#define NORMALMAP\n" : ""));
    }
    Program* MeshProgram(bool bump, bool shadows, bool soft) {
        Program& p = bump ? (!shadows ? meshPlainBump : soft ? meshSoftBump : meshHardBump)
                          : (!shadows ? meshPlain : soft ? meshSoft : meshHard);
        if (p.id()) return &p;
        if (warnedProgram) return &meshPlain;   // one failed: the sources are the same, do not try every frame
        std::string error;
        auto start = std::chrono::steady_clock::now();
        if (!BuildMesh(p, bump, shadows, soft, error)) {
            if (!warnedProgram) Log::Error("OpenGL: {}; drawing without shadows and normal maps", error);
            warnedProgram = true;
            return &meshPlain;
        }
        Log::Info("OpenGL: a mesh program for this quality level linked on first use ({:.0f} ms)",
                  std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count() * 1000);
        return &p;
    }
    bool warnedProgram = false;

    bool Init(std::string& error) {
        const ShadowQuality q = QualitySettings::current().shadows;
        if (!BuildMesh(meshPlain, false, false, false, error) ||
            (q == ShadowQuality::HardOnly && !BuildMesh(meshHard, false, true, false, error)) ||
            (q == ShadowQuality::All && (!BuildMesh(meshPlainBump, true, false, false, error) ||
                                         !BuildMesh(meshHardBump, true, true, false, error) ||
                                         !BuildMesh(meshSoftBump, true, true, true, error))) ||
            !shadow.Build("shadow", gl::kShadowVS, gl::kShadowFS, error) ||
            !depthOnly.Build("depth", gl::kMeshVS, gl::kShadowFS, error) ||
            !unlit.Build("unlit", gl::kUnlitVS, gl::kUnlitFS, error) || !overlay[0].Build(error) || !overlay[1].Build(error))
            return false;
        for (int i = 0; i < 4; ++i) {
            std::string defines = std::string(i & 1 ? "#define BLUR\n" : "") + (i & 2 ? "#define BLOOM\n" : "");
            if (!posts[i].Build("post", gl::kPostVS, gl::kPostFS, error, defines)) return false;
        }
        if (!bloomDown.Build("glow", gl::kPostVS, gl::kBloomDownFS, error) ||
            !compose.Build("compose", gl::kPostVS, gl::kComposeFS, error))
            return false;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);

        shadowSize = ShadowSize(q);
        glGenTextures(1, &shadowTex);
        glBindTexture(GL_TEXTURE_2D, shadowTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!ok) {
            error = "no depth render target for shadows";
            return false;
        }

        glGenVertexArrays(1, &emptyVao);
        glGenVertexArrays(1, &dynVao);
        glGenBuffers(1, &dynVbo);
        glBindVertexArray(dynVao);
        glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex), reinterpret_cast<void*>(offsetof(UnlitVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex), reinterpret_cast<void*>(offsetof(UnlitVertex, r)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex), reinterpret_cast<void*>(offsetof(UnlitVertex, u)));
        glBindVertexArray(0);
        WarmUp();
        Log::Info("OpenGL: every program drawn once before the first frame ({:.0f} ms)", warmUpSeconds * 1000);
        return true;
    }

    // Drivers compile a program's machine code at its first draw, for the state it is drawn
    // in (llvmpipe: a few tenths of a second a variant). One triangle of every program in the
    // states the frame uses, into small targets of the frame's formats, before the first frame.
    void WarmUp() {
        auto start = std::chrono::steady_clock::now();
        // Not a power of two, as frames seldom are: llvmpipe compiles a program again for that.
        constexpr int kSize = 6;
        GLuint color = Tex(GL_R11F_G11F_B10F, GL_RGB, GL_FLOAT, kSize, kSize, GL_LINEAR);
        GLuint depth = Tex(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_FLOAT, kSize, kSize, GL_NEAREST);
        GLuint frame = Tex(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, kSize, kSize, GL_LINEAR);
        GLuint frame2 = Tex(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, kSize, kSize, GL_LINEAR);   // as the frame targets
        GLuint fbo[3] = {};
        glGenFramebuffers(3, fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo[0]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo[1]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frame, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo[2]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frame2, 0);
        const float tri[] = {-1, -1, 0.5f, 0, 0, -1, 0, 0, 1, 1, 1, 1,  3, -1, 0.5f, 0, 0, -1, 1, 0, 1, 1, 1, 1,
                             -1, 3,  0.5f, 0, 0, -1, 0, 1, 1, 1, 1, 1};
        const uint32_t idx[] = {0, 1, 2};
        GLuint vao = 0, vbo = 0, ibo = 0;
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
        glGenBuffers(1, &ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof idx, idx, GL_STATIC_DRAW);
        const int sizes[] = {3, 3, 2, 4};
        size_t offset = 0;
        for (int a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(GLuint(a));
            glVertexAttribPointer(GLuint(a), sizes[a], GL_FLOAT, GL_FALSE, 12 * sizeof(float), reinterpret_cast<void*>(offset * sizeof(float)));
            offset += size_t(sizes[a]);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures.White());
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTex);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, textures.White());
        glActiveTexture(GL_TEXTURE0);

        // The shadow pass.
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, kSize, kSize);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
        shadow.Use();
        shadow.Set("uLightMVP", glm::mat4(1));
        glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glClear(GL_DEPTH_BUFFER_BIT);

        // The lit meshes, opaque and blended, then lines and particles.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo[0]);
        glViewport(0, 0, kSize, kSize);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        for (Program* p : {&meshPlain, &meshHard, &meshSoft, &meshPlainBump, &meshHardBump, &meshSoftBump}) {
            if (!p->id()) continue;   // not linked for this quality level
            p->Use();
            p->Set("uModel", glm::mat4(1));
            p->Set("uViewProj", glm::mat4(1));
            p->Set("uNormalMat", glm::mat3(1));
            p->Set("uTex", 0);
            p->Set("uShadowMap", 1);
            p->Set("uNormalTex", 2);
            for (int blend = 0; blend < 2; ++blend) {
                if (blend) {
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                }
                glDepthMask(blend ? GL_FALSE : GL_TRUE);
                glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        unlit.Use();
        unlit.Set("uViewProj", glm::mat4(1));
        glBindVertexArray(dynVao);
        glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
        const UnlitVertex v[3] = {{-1, -1, 0.5f, 1, 1, 1, 1, 0, 0}, {3, -1, 0.5f, 1, 1, 1, 1, 1, 0}, {-1, 3, 0.5f, 1, 1, 1, 1, 0, 1}};
        glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);

        // The post pass, reading the scene's mip chain as the effects do.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo[1]);
        glDisable(GL_DEPTH_TEST);
        glBindTexture(GL_TEXTURE_2D, color);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, depth);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(emptyVao);
        // The glow as a frame makes it: from the scene read without its mip levels into a texture
        // of the glow's kind, which the post programs then read.
        GLuint glow = Tex(GL_R11F_G11F_B10F, GL_RGB, GL_FLOAT, kSize, kSize, GL_LINEAR), glowFb = 0;
        glGenFramebuffers(1, &glowFb);
        glBindFramebuffer(GL_FRAMEBUFFER, glowFb);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glow, 0);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        bloomDown.Use();
        bloomDown.Set("uScene", 0);
        bloomDown.Set("uRect", glm::vec4(0, 0, 1, 1));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        for (int unit = 2; unit <= 3; ++unit) {
            glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            glBindTexture(GL_TEXTURE_2D, glow);
        }
        glActiveTexture(GL_TEXTURE0);
        // Into the scaled frame's target, straight into a frame target (the full size) and into
        // the window (where the window's pass runs it for a frame of one camera at full size).
        for (GLuint f : {fbo[1], fbo[2], 0u}) {
            glBindFramebuffer(GL_FRAMEBUFFER, f);
            if (!f) glViewport(0, 0, 1, 1);
            for (Program& p : posts) {
                const bool blurs = &p == &posts[1] || &p == &posts[3];
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, blurs ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
                p.Use();
                p.Set("uScene", 0);
                p.Set("uDepth", 1);
                p.Set("uGlow", 2);
                p.Set("uRect", glm::vec4(0, 0, 1, 1));
                glDrawArrays(GL_TRIANGLES, 0, 3);
            }
        }
        // The scale-up of a frame drawn at a share of the screen (dynamic resolution).
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo[1]);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo[2]);
        glBlitFramebuffer(0, 0, kSize / 2, kSize / 2, 0, 0, kSize, kSize, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo[2]);
        overlay[0].WarmUp();
        // The window's pass, into the window (whose format may be none of the targets').
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, frame);
        compose.Use();
        compose.Set("uScene", 0);
        compose.Set("uSize", glm::vec2(1, 1));
        glViewport(0, 0, 1, 1);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        overlay[0].WarmUp();
        glFinish();

        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(3, fbo);
        GLuint texs[5] = {color, depth, frame, frame2, glow};
        glDeleteTextures(5, texs);
        glDeleteFramebuffers(1, &glowFb);
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        warmUpSeconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    }
    float warmUpSeconds = 0;

    // ---- render targets ----------------------------------------------------------------

    void FreeTargets() {
        glDeleteFramebuffers(1, &msFbo);
        glDeleteRenderbuffers(1, &msColor);
        glDeleteRenderbuffers(1, &msDepth);
        glDeleteFramebuffers(1, &sceneFbo);
        glDeleteTextures(1, &sceneColor);
        glDeleteTextures(1, &sceneDepth);
        glDeleteFramebuffers(2, frameFbo);
        glDeleteTextures(2, frameTex);
        glDeleteFramebuffers(1, &postFbo);
        glDeleteTextures(1, &postTex);
        postFbo = postTex = 0;
        glDeleteFramebuffers(2, glowFbo);
        glDeleteTextures(2, glowTex);
        glowFbo[0] = glowFbo[1] = glowTex[0] = glowTex[1] = 0;
        activeW = activeH = clearedW = clearedH = 0;
        msFbo = msColor = msDepth = sceneFbo = sceneColor = sceneDepth = 0;
        frameFbo[0] = frameFbo[1] = frameTex[0] = frameTex[1] = 0;
        targetW = targetH = sceneW = sceneH = 0;
        finished = -1;
    }

    static GLuint Tex(GLint internal, GLenum format, GLenum type, int w, int h, GLint filter) {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, type, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return t;
    }

    bool Complete(const char* what) {
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
        if (!warnedTarget) Log::Error("OpenGL: the {} render target is incomplete", what);
        warnedTarget = true;
        return false;
    }

    void EnsureFrameTargets(int w, int h, float scale, float active) {
        scale = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
        active = std::isfinite(active) ? std::clamp(active, 0.25f, scale) : scale;
        if (!(w == targetW && h == targetH && scale == sceneScale && frameFbo[0])) AllocateTargets(w, h, scale);
        activeScale = active;
        activeW = std::clamp(int(std::lround(float(w) * active)), 1, sceneW);
        activeH = std::clamp(int(std::lround(float(h) * active)), 1, sceneH);
        if ((activeW < targetW || activeH < targetH) && !postFbo) {
            postTex = Tex(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, sceneW, sceneH, GL_LINEAR);
            glGenFramebuffers(1, &postFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, postFbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, postTex, 0);
            Complete("scaled frame");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
    }

    void AllocateTargets(int w, int h, float scale) {
        FreeTargets();
        samples = -1;
        targetW = w;
        targetH = h;
        sceneScale = scale;
        sceneW = std::max(1, int(std::lround(float(w) * scale)));
        sceneH = std::max(1, int(std::lround(float(h) * scale)));
        for (int i = 0; i < 1; ++i) {
            // In the window's byte order, so that showing it can be a plain copy.
            frameTex[i] = Tex(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, w, h, GL_LINEAR);
            glGenFramebuffers(1, &frameFbo[i]);
            glBindFramebuffer(GL_FRAMEBUFFER, frameFbo[i]);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTex[i], 0);
            Complete("frame");
        }
        // Linear HDR in 4 bytes a pixel, not 8: nothing reads the scene's alpha, and the grain
        // hides the coarser steps (no pixel of the Playground or the house differs by more than 2).
        sceneColor = Tex(GL_R11F_G11F_B10F, GL_RGB, GL_FLOAT, sceneW, sceneH, GL_LINEAR);
        sceneDepth = Tex(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_FLOAT, sceneW, sceneH, GL_NEAREST);
        glGenFramebuffers(1, &sceneFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, sceneDepth, 0);
        Complete("scene");
        for (int i = 0; i < 2; ++i) {
            glowW[i] = i ? (glowW[0] + 3) / 4 : std::max(1, (w + 7) / 8);
            glowH[i] = i ? (glowH[0] + 3) / 4 : std::max(1, (h + 7) / 8);
            glowTex[i] = Tex(GL_R11F_G11F_B10F, GL_RGB, GL_FLOAT, glowW[i], glowH[i], GL_LINEAR);
            glGenFramebuffers(1, &glowFbo[i]);
            glBindFramebuffer(GL_FRAMEBUFFER, glowFbo[i]);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glowTex[i], 0);
            Complete("glow");
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void EnsureSamples(int wanted) {
        int s = wanted >= 2 ? std::min(wanted, maxSamples) : 0;
        if (s < 2) s = 0;
        if (s == samples) return;
        glDeleteFramebuffers(1, &msFbo);
        glDeleteRenderbuffers(1, &msColor);
        glDeleteRenderbuffers(1, &msDepth);
        msFbo = msColor = msDepth = 0;
        samples = s;
        if (!s) return;
        glGenRenderbuffers(1, &msColor);
        glBindRenderbuffer(GL_RENDERBUFFER, msColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_R11F_G11F_B10F, sceneW, sceneH);
        glGenRenderbuffers(1, &msDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT24, sceneW, sceneH);
        glGenFramebuffers(1, &msFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
        if (!Complete("multisampled scene")) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &msFbo);
            glDeleteRenderbuffers(1, &msColor);
            glDeleteRenderbuffers(1, &msDepth);
            msFbo = msColor = msDepth = 0;
            samples = 0;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // ---- meshes ------------------------------------------------------------------------

    MeshGPU* Upload(const std::shared_ptr<Mesh>& m) {
        if (!m || m->vertices.empty() || m->indices.empty()) return nullptr;
        MeshGPU& g = meshes[m.get()];
        bool stale = g.mesh.lock() != m || g.vertices != m->vertices.size() || g.indices != m->indices.size();
        if (g.vao && !stale) return &g;
        if (g.vao) Free(g);
        size_t n = m->vertices.size();
        std::vector<float> data;
        data.reserve(n * 12);
        for (size_t i = 0; i < n; ++i) {
            Vec3 p = m->vertices[i];
            Vec3 nn = i < m->normals.size() ? m->normals[i] : Vec3(0, 1, 0);
            Vec2 uv = i < m->uv.size() ? m->uv[i] : Vec2(0);
            Color c = i < m->colors.size() ? m->colors[i] : Color::White();
            data.insert(data.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
        }
        std::vector<uint32_t> idx;
        idx.reserve(m->indices.size());
        for (uint32_t k : m->indices) idx.push_back(k < n ? k : 0);   // a bad index draws a degenerate triangle
        g.mesh = m;
        g.vertices = n;
        g.indices = m->indices.size();
        g.count = GLsizei(idx.size() / 3 * 3);
        glGenVertexArrays(1, &g.vao);
        glBindVertexArray(g.vao);
        glGenBuffers(1, &g.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &g.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
        const GLsizei stride = 12 * sizeof(float);
        const int sizes[] = {3, 3, 2, 4};
        size_t offset = 0;
        for (int a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(GLuint(a));
            glVertexAttribPointer(GLuint(a), sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
            offset += size_t(sizes[a]);
        }
        glBindVertexArray(0);
        return &g;
    }

    void PurgeMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.mesh.expired()) {
                Free(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        textures.Purge();
    }

    // ---- one camera --------------------------------------------------------------------

    // The map is drawn again only when its key changes: the light or a caster in its cone moved.
    uint64_t shadowKey = 0;

    void DrawShadowMap(const CameraView& view, const SceneDrawList& scene) {
        if (view.shadowKey == shadowKey) return;
        shadowKey = view.shadowKey;
        ++now.shadowRenders;
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, shadowSize, shadowSize);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
        shadow.Use();
        for (int i : view.shadowCasters) {
            const MeshDraw& d = scene.meshes[size_t(i)];
            MeshGPU* g = Upload(d.mesh);
            if (!g) continue;
            shadow.Set("uLightMVP", view.shadowViewProj * d.model);
            glBindVertexArray(g->vao);
            glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
            ++now.drawCalls;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    void SetFog(Program& p, const SceneDrawList& scene) {
        // The shaders' fogAt: linear from the start to the end distance, 1 - e^-(d density) or
        // 1 - e^-(d density)^2, without a branch.
        constexpr float kLog2e = 1.4426950f;
        const bool linear = scene.fog && scene.fogMode == FogMode::Linear;
        const bool squared = scene.fog && scene.fogMode != FogMode::Linear && scene.fogMode != FogMode::Exponential;
        const float span = std::max(scene.fogEndDistance - scene.fogStartDistance, 1e-4f);
        const float density = std::max(scene.fogDensity, 0.0f);
        p.Set("uFogK", glm::vec4(1 / span, -scene.fogStartDistance / span, density * (squared ? std::sqrt(kLog2e) : kLog2e), squared ? 1.0f : 0.0f));
        p.Set("uFogMix", glm::vec2(linear ? 1.0f : 0.0f, scene.fog && !linear ? 1.0f : 0.0f));
        p.Set("uFogColor", Linear(scene.fogColor));
    }

    struct ShaderLight {
        glm::vec4 pos, dir, col;
        float inner;
    };
    std::vector<ShaderLight> viewLights;   // this view's lights
    int shadowSlot = -1;                   // the shadow light's position among them
    // The lights last given to the program: a run of meshes in one room shares them.
    uint8_t boundSet[kMaxLightsPerMesh] = {};
    int boundLights = -1;

    void BindLights(const CameraView::Visible& v) {
        if (boundLights == v.lightCount && std::equal(v.lights, v.lights + v.lightCount, boundSet)) return;
        boundLights = v.lightCount;
        std::copy(v.lights, v.lights + v.lightCount, boundSet);
        glm::vec4 pos[kMaxLightsPerMesh], dir[kMaxLightsPerMesh], col[kMaxLightsPerMesh];
        float inner[kMaxLightsPerMesh];
        int shadowAt = -1, n = 0, ends[3] = {};
        // By kind (directional, point, spot), each kind in the view's order: the shader runs a
        // loop per kind.
        for (int kind = 0; kind < 3; ++kind) {
            for (int i = 0; i < v.lightCount; ++i) {
                const ShaderLight& s = viewLights[v.lights[i]];
                if (int(s.pos.w + 0.5f) != kind) continue;
                pos[n] = s.pos;
                dir[n] = s.dir;
                col[n] = s.col;
                inner[n] = s.inner;
                if (v.lights[i] == shadowSlot) shadowAt = n;
                ++n;
            }
            ends[kind] = n;
        }
        lit->Set("uLightCount", boundLights);
        lit->Set("uDirLights", ends[0]);
        lit->Set("uPointEnd", ends[1]);
        if (boundLights) {
            glUniform4fv(lit->Loc("uLightPos"), boundLights, &pos[0][0]);
            glUniform4fv(lit->Loc("uLightDir"), boundLights, &dir[0][0]);
            glUniform4fv(lit->Loc("uLightColor"), boundLights, &col[0][0]);
            glUniform1fv(lit->Loc("uLightInner"), boundLights, inner);
        }
        lit->Set("uShadowLight", shadowAt);
    }

    void DrawMesh(const MeshDraw& d, const CameraView::Visible& v) {
        MeshGPU* g = Upload(d.mesh);
        if (!g) return;
        BindLights(v);
        const Material* m = d.material.get();
        lit->Set("uModel", d.model);
        glm::mat3 normal = glm::inverseTranspose(glm::mat3(d.model));
        lit->Set("uNormalMat", normal);
        lit->Set("uColor", glm::vec4(Linear(d.color), std::clamp(d.color.a, 0.0f, 1.0f)));
        lit->Set("uEmission", Linear(d.emission));
        const float smooth = m ? std::clamp(m->smoothness, 0.0f, 1.0f) : 0.3f;
        const float shininess = std::exp2(1 + 10 * smooth);
        lit->Set("uSpecPower", shininess * 1.4426950f);
        lit->Set("uSpecScale", (shininess + 8) / 25 * smooth);
        lit->Set("uMetallic", m ? std::clamp(m->metallic, 0.0f, 1.0f) : 0.0f);
        lit->Set("uReceiveShadows", d.receiveShadows ? 1 : 0);
        glActiveTexture(GL_TEXTURE0);
        if (m && m->texture) {
            glBindTexture(GL_TEXTURE_2D, textures.Get(m->texture.ptr, true, currentQuality));
            lit->Set("uHasTex", 1);
        } else {
            glBindTexture(GL_TEXTURE_2D, textures.White());
            lit->Set("uHasTex", 0);
        }
        // Only the programs with normal maps read them: below High they are not even uploaded.
        const bool bumpy = m && m->normalMap && m->normalStrength > 0 && (lit == &meshPlainBump || lit == &meshHardBump || lit == &meshSoftBump);
        lit->Set("uHasNormal", bumpy ? 1 : 0);
        lit->Set("uNormalStrength", m ? std::clamp(m->normalStrength, 0.0f, 2.0f) : 1.0f);
        lit->Set("uMapping", m && m->mapping == Material::Mapping::World ? 1 : 0);
        lit->Set("uTiling", m ? std::clamp(m->tiling, 0.01f, 100.0f) : 1.0f);
        if (bumpy) {
            glActiveTexture(GL_TEXTURE2);
            glBindTexture(GL_TEXTURE_2D, textures.Get(m->normalMap.ptr, false, currentQuality, true));
            glActiveTexture(GL_TEXTURE0);
        }
        // A mirrored object turns its triangles inside out.
        glFrontFace(glm::determinant(glm::mat3(d.model)) < 0 ? GL_CCW : GL_CW);
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
        ++now.drawCalls;
    }

    void DrawUnlit(const CameraView& view, const SceneDrawList& scene, const glm::mat4& viewProj) {
        // Lines: a ribbon turned toward the camera, its width and colour running along it.
        scratch.clear();
        for (const LineDraw& l : scene.lines) {
            if (!InMask(view.cullingMask, l.layer) || l.points.size() < 2) continue;
            std::vector<Vec3> pts = l.points;
            if (l.loop) pts.push_back(pts.front());
            float total = 0;
            for (size_t i = 1; i < pts.size(); ++i) total += glm::length(pts[i] - pts[i - 1]);
            float run = 0;
            for (size_t i = 1; i < pts.size(); ++i) {
                Vec3 a = pts[i - 1], b = pts[i];
                float len = glm::length(b - a);
                if (!(len > 1e-6f)) continue;
                float t0 = total > 0 ? run / total : 0, t1 = total > 0 ? (run + len) / total : 1;
                run += len;
                Vec3 dir = (b - a) / len;
                auto sideAt = [&](Vec3 p, float t) {
                    Vec3 s = glm::cross(dir, view.position - p);
                    float sl = glm::length(s);
                    s = sl > 1e-6f ? s / sl : Vec3(0, 1, 0);
                    return s * (0.5f * (l.startWidth + (l.endWidth - l.startWidth) * t));
                };
                auto colAt = [&](float t) {
                    Color c(l.startColor.r + (l.endColor.r - l.startColor.r) * t, l.startColor.g + (l.endColor.g - l.startColor.g) * t,
                            l.startColor.b + (l.endColor.b - l.startColor.b) * t, l.startColor.a + (l.endColor.a - l.startColor.a) * t);
                    return c;
                };
                Vec3 sa = sideAt(a, t0), sb = sideAt(b, t1);
                Color ca = colAt(t0), cb = colAt(t1);
                glm::vec3 la = Linear(ca), lb = Linear(cb);
                UnlitVertex v[4] = {{a.x - sa.x, a.y - sa.y, a.z - sa.z, la.r, la.g, la.b, ca.a, 0, -1},
                                    {a.x + sa.x, a.y + sa.y, a.z + sa.z, la.r, la.g, la.b, ca.a, 0, 1},
                                    {b.x + sb.x, b.y + sb.y, b.z + sb.z, lb.r, lb.g, lb.b, cb.a, 0, 1},
                                    {b.x - sb.x, b.y - sb.y, b.z - sb.z, lb.r, lb.g, lb.b, cb.a, 0, -1}};
                scratch.insert(scratch.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
            }
        }
        size_t lineVerts = scratch.size();
        // Particles: soft discs facing the camera, fading in and out over their lives.
        Vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
        Vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
        for (const ParticleDraw& pd : scene.particles) {
            if (!pd.emitter || !InMask(view.cullingMask, pd.layer)) continue;
            for (const Particle& p : pd.emitter->particles()) {
                float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 0;
                float fade = std::min(std::clamp(life / 0.1f, 0.0f, 1.0f), std::clamp((1 - life) / 0.3f, 0.0f, 1.0f));
                float h = std::max(p.size, 0.0f) * 0.5f;
                if (!(h > 0) || !std::isfinite(h)) continue;
                glm::vec3 c = Linear(p.color);
                float a = std::clamp(p.color.a, 0.0f, 1.0f) * fade;
                auto at = [&](float u, float v) {
                    Vec3 q = p.position + (right * u + up * v) * h;
                    return UnlitVertex{q.x, q.y, q.z, c.r, c.g, c.b, a, u, v};
                };
                scratch.insert(scratch.end(), {at(-1, -1), at(1, -1), at(1, 1), at(-1, -1), at(1, 1), at(-1, 1)});
            }
        }
        if (scratch.empty()) return;
        unlit.Use();
        unlit.Set("uViewProj", viewProj);
        unlit.Set("uCamPos", view.position);
        SetFog(unlit, scene);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glBindVertexArray(dynVao);
        glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch.size() * sizeof(UnlitVertex)), scratch.data(), GL_STREAM_DRAW);
        if (lineVerts) {
            unlit.Set("uRound", 0);
            glDrawArrays(GL_TRIANGLES, 0, GLsizei(lineVerts));
            ++now.drawCalls;
        }
        if (scratch.size() > lineVerts) {
            unlit.Set("uRound", 1);
            glDrawArrays(GL_TRIANGLES, GLint(lineVerts), GLsizei(scratch.size() - lineVerts));
            ++now.drawCalls;
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // (vx, vy, vw, vh): the camera's rectangle in the frame; (sx, sy, sw, sh): in the scene target.
    void PostPass(const CameraView& view, int vx, int vy, int vw, int vh, int sx, int sy, int sw, int sh, float farClip) {
        // Drawn at the scene's size and then scaled up when that is smaller: software GL pays
        // the post pass by the pixel too.
        const bool scaled = postFbo && (sw != vw || sh != vh);
        const bool whole = vx == 0 && vy == 0 && vw == targetW && vh == targetH;
        // The one camera over all of the frame leaves its picture for the window's pass to scale
        // up; drawn at the frame's full size, it leaves the post pass itself, which then writes
        // the window's pixels directly (one full-screen pass and one wait fewer).
        const bool alone = whole && !direct && !scaledScene && !pendingPost && overlays.empty();
        const bool waits = alone && scaled, defers = alone && !scaled;
        if (!waits && !defers) DirectFrame(whole);
        auto bindTarget = [&] {
            glBindFramebuffer(GL_FRAMEBUFFER, scaled ? postFbo : frameFbo[current]);
            if (scaled)
                glViewport(sx, sy, sw, sh);
            else
                glViewport(vx, vy, vw, vh);
        };
        if (!defers) bindTarget();
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        int blur = 0;
        float focus = 2, range = 1, radius = 4, amount = 1, bloom = 0, threshold = 0.8f, sat = 1, contrast = 1;
        glm::vec3 tint(1), vigTint(1);
        float vignette = kBaseVignette;
        for (const EffectDraw& e : view.effects) {
            float k = std::clamp(std::isfinite(e.intensity) ? e.intensity : 0.0f, 0.0f, 4.0f);
            switch (ImageEffectKind(e.kind)) {
                case ImageEffectKind::DepthBlur:
                    blur = k > 0 ? 1 : 0;
                    focus = e.focusDistance;
                    range = e.focusRange;
                    radius = std::clamp(e.blurRadius, 0.0f, 32.0f);
                    amount = std::min(k, 1.0f);
                    break;
                case ImageEffectKind::Bloom:
                    bloom += k;
                    threshold = e.threshold;
                    break;
                case ImageEffectKind::ColorGrade:
                    sat *= 1 + (e.saturation - 1) * std::min(k, 1.0f);
                    contrast *= 1 + (e.contrast - 1) * std::min(k, 1.0f);
                    tint *= glm::mix(glm::vec3(1), glm::vec3(e.tint.r, e.tint.g, e.tint.b), std::min(k, 1.0f));
                    break;
                case ImageEffectKind::Vignette:
                    vignette = std::min(k, 1.0f);
                    vigTint = glm::vec3(e.tint.r, e.tint.g, e.tint.b);
                    break;
            }
        }
        float W = float(sceneW), H = float(sceneH);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneColor);
        // The camera's part of each glow texture, in its pixels.
        int glowRect[2][4] = {};
        glowRect[0][0] = vx / 8;
        glowRect[0][1] = vy / 8;
        glowRect[0][2] = std::clamp((vx + vw + 7) / 8, glowRect[0][0] + 1, glowW[0]) - glowRect[0][0];
        glowRect[0][3] = std::clamp((vy + vh + 7) / 8, glowRect[0][1] + 1, glowH[0]) - glowRect[0][1];
        glowRect[1][0] = glowRect[0][0] / 4;
        glowRect[1][1] = glowRect[0][1] / 4;
        glowRect[1][2] = std::clamp((glowRect[0][0] + glowRect[0][2] + 3) / 4, glowRect[1][0] + 1, glowW[1]) - glowRect[1][0];
        glowRect[1][3] = std::clamp((glowRect[0][1] + glowRect[0][3] + 3) / 4, glowRect[1][1] + 1, glowH[1]) - glowRect[1][1];
        if (bloom > 0) {
            // From the camera's part of the scene into the first glow texture, from that into the
            // second: each pixel the mean of the 4 x 4 taps under it.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            bloomDown.Use();
            bloomDown.Set("uScene", 0);
            glBindVertexArray(emptyVao);
            for (int i = 0; i < 2; ++i) {
                const int* r = glowRect[i];
                glBindFramebuffer(GL_FRAMEBUFFER, glowFbo[i]);
                glViewport(r[0], r[1], r[2], r[3]);
                if (i == 0) {
                    bloomDown.Set("uRect", glm::vec4(sx / W, sy / H, sw / W, sh / H));
                    // A tap a quarter of the scene's pixels under a glow pixel apart.
                    bloomDown.Set("uStep", glm::vec2(float(sw) / float(r[2]) / 4 / W, float(sh) / float(r[3]) / 4 / H));
                } else {
                    const int* a = glowRect[0];
                    const float gw = float(glowW[0]), gh = float(glowH[0]);
                    glBindTexture(GL_TEXTURE_2D, glowTex[0]);
                    bloomDown.Set("uRect", glm::vec4(float(a[0]) / gw, float(a[1]) / gh, float(a[2]) / gw, float(a[3]) / gh));
                    bloomDown.Set("uStep", glm::vec2(float(a[2]) / float(r[2]) / 4 / gw, float(a[3]) / float(r[3]) / 4 / gh));
                }
                glDrawArrays(GL_TRIANGLES, 0, 3);
                ++now.drawCalls;
            }
            glBindTexture(GL_TEXTURE_2D, sceneColor);
            for (int i = 0; i < 2; ++i) {
                glActiveTexture(GLenum(GL_TEXTURE2 + i));
                glBindTexture(GL_TEXTURE_2D, glowTex[i]);
            }
            glActiveTexture(GL_TEXTURE0);
            if (!defers) bindTarget();
        }
        Program& post = posts[(blur ? 1 : 0) | (bloom > 0 ? 2 : 0)];
        post.Use();
        // The depth blur reads the scene's own mip chain.
        if (blur) glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, blur ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, sceneDepth);
        glActiveTexture(GL_TEXTURE0);
        post.Set("uScene", 0);
        post.Set("uDepth", 1);
        post.Set("uGlow", 2);
        post.Set("uGlowFar", 3);
        post.Set("uGlowRect", glm::vec4(glowRect[0][0], glowRect[0][1], glowRect[0][2], glowRect[0][3]));
        post.Set("uGlowFarRect", glm::vec4(glowRect[1][0], glowRect[1][1], glowRect[1][2], glowRect[1][3]));
        post.Set("uGlowSize", glm::vec4(glowW[0], glowH[0], glowW[1], glowH[1]));
        post.Set("uRect", glm::vec4(sx / W, sy / H, sw / W, sh / H));
        post.Set("uTexel", glm::vec2(1 / W, 1 / H));
        post.Set("uLodBias", std::log2(activeScale));   // blur and glow keep their size on the screen
        post.Set("uNear", std::max(view.nearClip, 1e-4f));
        post.Set("uFar", std::max(farClip, view.nearClip + 1e-3f));
        post.Set("uOrtho", view.camera && view.camera->orthographic ? 1 : 0);
        post.Set("uFocusDistance", focus);
        post.Set("uFocusRange", range);
        post.Set("uBlurRadius", radius);
        post.Set("uBlurAmount", amount);
        post.Set("uBloom", bloom);
        post.Set("uBloomThreshold", threshold);
        post.Set("uSaturation", sat);
        post.Set("uContrast", contrast);
        post.Set("uTint", tint);
        post.Set("uVignette", vignette);
        post.Set("uVignetteTint", vigTint);
        post.Set("uGrain", ScreenGrade::grain ? kGrain : 0.0f);
        post.Set("uEncode", 1 / (2.2f * std::max(ScreenGrade::Gamma(), 0.05f)));
        post.Set("uTime", time);
        ++now.drawCalls;
        if (defers) {
            pendingPost = &post;
            return;
        }
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        if (waits) {
            scaledScene = true;
            sceneRect[0] = sx;
            sceneRect[1] = sy;
            sceneRect[2] = sw;
            sceneRect[3] = sh;
        } else if (scaled) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, postFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo[current]);
            glBlitFramebuffer(sx, sy, sx + sw, sy + sh, vx, vy, vx + vw, vy + vh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        }
    }

    QualityLevel currentQuality;

    void DrawView(const CameraView& view, const SceneDrawList& scene) {
        if (!frameFbo[0]) return;
        currentQuality = scene.quality;
        EnsureSamples(scene.quality.antiAliasing);
        now.samples = samples;
        int vx = int(std::floor(view.pixelRect.x)), vy = int(std::floor(view.pixelRect.y));
        int vx1 = int(std::ceil(view.pixelRect.x + view.pixelRect.width)), vy1 = int(std::ceil(view.pixelRect.y + view.pixelRect.height));
        vx = std::clamp(vx, 0, targetW);
        vy = std::clamp(vy, 0, targetH);
        vx1 = std::clamp(vx1, 0, targetW);
        vy1 = std::clamp(vy1, 0, targetH);
        int vw = vx1 - vx, vh = vy1 - vy;
        if (vw <= 0 || vh <= 0) return;
        // The same rectangle in the scene target, which may be smaller than the frame.
        const float kx = float(activeW) / float(targetW), ky = float(activeH) / float(targetH);
        int sx = std::clamp(int(std::floor(float(vx) * kx)), 0, activeW), sy = std::clamp(int(std::floor(float(vy) * ky)), 0, activeH);
        int sw = std::clamp(int(std::ceil(float(vx1) * kx)), 0, activeW) - sx, sh = std::clamp(int(std::ceil(float(vy1) * ky)), 0, activeH) - sy;
        if (sw <= 0 || sh <= 0) return;
        // The scene targets are this view's now: a post pass waiting on them runs first.
        if (pendingPost) DirectFrame(false);

        glm::mat4 shadowMat(0);
        float shadowStrength = 0;
        const LightDraw* shadowLight = view.shadowLight >= 0 ? &scene.lights[size_t(view.lights[size_t(view.shadowLight)])] : nullptr;
        if (shadowLight) {
            if (int size = ShadowSize(scene.quality.shadows); size != shadowSize) {
                // Another quality level: the same texture at the other size, drawn again.
                shadowSize = size;
                shadowKey = 0;
                glBindTexture(GL_TEXTURE_2D, shadowTex);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
            }
            DrawShadowMap(view, scene);
            glm::mat4 bias = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
            shadowMat = bias * view.shadowViewProj;
            shadowStrength = std::clamp(shadowLight->shadowStrength, 0.0f, 1.0f);
            now.shadowMap = true;
        }
        now.lights = std::max(now.lights, int(view.lights.size()));

        // Soft shadows when the light asks for them and the quality level allows them.
        bool soft = shadowLight && shadowLight->shadows == LightShadows::Soft && scene.quality.shadows == ShadowQuality::All;
        // Normal maps come with the levels that filter soft shadows (High and up): software GL
        // pays for their fetch and frame on every pixel, and Medium keeps its frame rate.
        lit = MeshProgram(scene.quality.shadows == ShadowQuality::All, shadowLight != nullptr, soft);

        if (activeW != clearedW || activeH != clearedH) {
            // A smaller share leaves the last frame's pixels around it, which the glow's coarse
            // mip levels would pick up at the edges.
            glDisable(GL_SCISSOR_TEST);
            glClearColor(0, 0, 0, 1);
            for (GLuint f : {sceneFbo, msFbo}) {
                if (!f) continue;
                glBindFramebuffer(GL_FRAMEBUFFER, f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            }
            clearedW = activeW;
            clearedH = activeH;
        }
        GLuint target = samples ? msFbo : sceneFbo;
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(sx, sy, sw, sh);
        glScissor(sx, sy, sw, sh);
        glEnable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        auto flags = CameraClearFlags(view.clearFlags);
        if (flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor) {
            // No sky is drawn: the night outside, or the fog that hides it.
            Color c = flags == CameraClearFlags::SolidColor ? view.clearColor : scene.fog ? scene.fogColor : kNightSky;
            glm::vec3 lc = Linear(c);
            glClearColor(lc.r, lc.g, lc.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (flags == CameraClearFlags::Depth) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }

        glm::mat4 viewProj = view.projection * view.view;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);

        lit->Use();
        lit->Set("uViewProj", viewProj);
        lit->Set("uCamPos", view.position);
        lit->Set("uAmbient", Linear(scene.ambientLight) * std::max(scene.ambientIntensity, 0.0f));
        SetFog(*lit, scene);
        // The view's lights in the shader's terms; each mesh gets the few that reach it.
        size_t nl = view.lights.size();
        viewLights.resize(nl);
        for (size_t i = 0; i < nl; ++i) {
            const LightDraw& l = scene.lights[size_t(view.lights[i])];
            Vec3 d = glm::length(l.direction) > 1e-6f ? glm::normalize(l.direction) : Vec3(0, 0, 1);
            float half = glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f);
            ShaderLight& s = viewLights[i];
            s.pos = glm::vec4(l.position, l.type == LightType::Directional ? 0.0f : l.type == LightType::Point ? 1.0f : 2.0f);
            s.dir = glm::vec4(d, std::cos(half));
            float range = std::max(l.range, 0.001f);
            s.col = glm::vec4(Linear(l.color) * l.intensity, 1 / (range * range));
            s.inner = std::cos(half * 0.7f);
        }
        boundLights = -1;
        lit->Set("uShadowMat", shadowMat);
        lit->Set("uShadowStrength", shadowStrength);
        lit->Set("uShadowTexel", glm::vec2(1.0f / float(shadowSize)));
        lit->Set("uTex", 0);
        lit->Set("uShadowMap", 1);
        lit->Set("uNormalTex", 2);
        // The beam the fog shows: a spot light at the eye (the flashlight), the shadow light first.
        int beam = -1;
        if (scene.fog && scene.fogScatter > 0) {
            for (int i = -1; i < int(nl) && beam < 0; ++i) {
                int k = i < 0 ? view.shadowLight : i;
                if (k < 0) continue;
                const LightDraw& l = scene.lights[size_t(view.lights[size_t(k)])];
                if (l.type == LightType::Spot && glm::length(l.position - view.position) < 0.75f) beam = k;
            }
        }
        if (beam >= 0) {
            const ShaderLight& s = viewLights[size_t(beam)];
            const LightDraw& l = scene.lights[size_t(view.lights[size_t(beam)])];
            lit->Set("uBeamColor", glm::vec4(glm::vec3(s.col), std::max(l.range, 0.001f)));
            lit->Set("uBeamDir", s.dir);
            lit->Set("uBeamInner", s.inner);
        } else {
            lit->Set("uBeamColor", glm::vec4(0, 0, 0, 1));   // black: no haze
            lit->Set("uBeamDir", glm::vec4(0, 0, 1, 0.5f));
            lit->Set("uBeamInner", 0.6f);
        }
        lit->Set("uBeamScatter", scene.fogScatter);
        shadowSlot = view.shadowLight;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTex);
        glActiveTexture(GL_TEXTURE0);

        // Opaque things near to far, so that the depth test spares the shading of what is hidden.
        std::vector<const CameraView::Visible*> transparent;
        std::vector<std::pair<float, const CameraView::Visible*>> order;
        for (const CameraView::Visible& v : view.visible) {
            const MeshDraw& d = scene.meshes[size_t(v.mesh)];
            bool clear = (d.material && d.material->transparent) || d.color.a < 0.999f;
            if (clear) {
                transparent.push_back(&v);
                continue;
            }
            // The nearest point of the mesh's bounds, roughly: big walls are never "far".
            float depth = 0;
            if (d.mesh) {
                Vec3 c = Vec3(d.model * glm::vec4((d.mesh->boundsMin + d.mesh->boundsMax) * 0.5f, 1));
                float r = glm::length(Vec3(d.model * glm::vec4(d.mesh->boundsMax - d.mesh->boundsMin, 0))) * 0.5f;
                depth = glm::length(c - view.position) - r;
            }
            order.emplace_back(depth, &v);
        }
        std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
        // Depth first: then every pixel is shaded once, by the surface that shows. Software GL
        // pays for the shading of every fragment that passes, and walls hide rooms behind them.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        depthOnly.Use();
        depthOnly.Set("uViewProj", viewProj);
        for (auto& [k, v] : order) {
            const MeshDraw& d = scene.meshes[size_t(v->mesh)];
            MeshGPU* g = Upload(d.mesh);
            if (!g) continue;
            depthOnly.Set("uModel", d.model);
            glFrontFace(glm::determinant(glm::mat3(d.model)) < 0 ? GL_CCW : GL_CW);
            glBindVertexArray(g->vao);
            glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
            ++now.drawCalls;
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_EQUAL);
        lit->Use();
        for (auto& [k, v] : order) DrawMesh(scene.meshes[size_t(v->mesh)], *v);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LEQUAL);
        if (!transparent.empty()) {
            auto centre = [&](const CameraView::Visible* v) { return glm::length(Vec3(scene.meshes[size_t(v->mesh)].model[3]) - view.position); };
            std::stable_sort(transparent.begin(), transparent.end(),
                             [&](const CameraView::Visible* a, const CameraView::Visible* b) { return centre(a) > centre(b); });
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            for (const CameraView::Visible* v : transparent) DrawMesh(scene.meshes[size_t(v->mesh)], *v);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        glFrontFace(GL_CW);
        DrawUnlit(view, scene, viewProj);
        glDisable(GL_SCISSOR_TEST);

        if (samples) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo);
            glBlitFramebuffer(sx, sy, sx + sw, sy + sh, sx, sy, sx + sw, sy + sh, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                              GL_NEAREST);
        }
        PostPass(view, vx, vy, vw, vh, sx, sy, sw, sh, view.farClip);
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
};

// ---- the backend -----------------------------------------------------------------------

GLRenderBackend::GLRenderBackend() : impl_(std::make_unique<Impl>()) {}
GLRenderBackend::~GLRenderBackend() = default;

std::unique_ptr<GLRenderBackend> GLRenderBackend::Create(std::string& error) {
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, this context has " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    std::unique_ptr<GLRenderBackend> b(new GLRenderBackend());
    if (!b->impl_->Init(error)) return nullptr;
    return b;
}

void GLRenderBackend::BeginFrame(const FrameInfo& frame) {
    Impl& m = *impl_;
    m.width = std::clamp(frame.width, 1, 16384);
    m.height = std::clamp(frame.height, 1, 16384);
    m.time = frame.time;
    m.now = {};
    m.EnsureFrameTargets(m.width, m.height, frame.maxRenderScale, frame.renderScale);
    m.current = 0;
    // The frame is cleared only where no camera covers it (DirectFrame): software GL pays for a
    // clear by the pixel too.
    m.direct = m.scaledScene = false;
    m.pendingPost = nullptr;
    m.overlays.clear();
    m.overlayCalls = 0;
}

void GLRenderBackend::DrawView(const CameraView& view, const SceneDrawList& scene) { impl_->DrawView(view, scene); }

void GLRenderBackend::DrawOverlay(const std::vector<Draw2D>& items) {
    Impl& m = *impl_;
    if (!m.frameFbo[0]) return;
    gl::OverlayCache* cache = m.overlayCalls < 2 ? &m.overlay[m.overlayCalls] : nullptr;
    ++m.overlayCalls;
    if (cache) {
        // Into its cache, to wait for the window's pass over the frame.
        bool deferred = false;
        int n = gl::DrawOverlay(items, m.targetW, m.targetH, m.textures, cache, &deferred);
        if (n >= 0) {
            if (deferred) m.overlays.push_back(cache);
            m.now.overlayItems += n;
            ++m.now.drawCalls;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
    }
    m.DirectFrame(false);
    m.now.overlayItems += gl::DrawOverlay(items, m.targetW, m.targetH, m.textures, nullptr);
    ++m.now.drawCalls;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GLRenderBackend::EndFrame() {
    Impl& m = *impl_;
    if (!m.frameFbo[0]) return;
    m.finished = m.current;
    m.last = m.now;
    if (++m.frames % 300 == 0) m.PurgeMeshes();
}

void GLRenderBackend::Present(int width, int height) {
    Impl& m = *impl_;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    if (m.finished < 0) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    m.Compose(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GLRenderBackend::Capture(const std::string& path, int superSize) {
    Impl& m = *impl_;
    if (m.finished < 0) {
        Log::Error("ScreenCapture: no frame has been drawn yet");
        return false;
    }
    // What waits for the window goes into the frame target first, as the window gets it.
    m.DirectFrame(false);
    std::vector<uint8_t> rgba(size_t(m.targetW) * size_t(m.targetH) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.frameFbo[m.finished]);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m.targetW, m.targetH, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return gl::WritePng(path, m.targetW, m.targetH, rgba, superSize);
}

const GLStats& GLRenderBackend::stats() const { return impl_->last; }

std::string GLRenderBackend::renderer() const {
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_VENDOR) + ", " + str(GL_RENDERER) + ", " + str(GL_VERSION);
}

}  // namespace eng
