#pragma once
// Graphics quality: a list of named levels, each a full set of settings, and the settings in
// force, which the menus may also change one by one. Values outside what a setting takes are
// refused with a log line and the setting keeps its value.
#include <string>
#include <vector>

namespace eng {

enum class AnisotropicFiltering { Disable, Enable, ForceEnable };
enum class ShadowQuality { Disable, HardOnly, All };

struct QualityLevel {
    std::string name;
    int antiAliasing = 0;          // multisample count: 0 (off), 2, 4 or 8
    int masterTextureLimit = 0;    // mip levels dropped: 0 full size, 1 half, 2 quarter, 3 eighth
    AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
    int skinWeights = 2;           // bone weights per skinned vertex: 1, 2 or 4
    int vSyncCount = 1;            // 0: off; n: one frame every n vertical blanks (up to 4)
    int shadowCascades = 2;        // 0, 1, 2 or 4
    float shadowDistance = 40;
    ShadowQuality shadows = ShadowQuality::All;
    int pixelLightCount = 8;       // the lights a mesh is shaded by, its brightest (1 to 8)
    // The 3D scene is drawn at this share of the screen's width and height and scaled up in the
    // post pass (the HUD stays sharp): the pixels a phone's GPU, or software GL, must shade.
    float renderScale = 1;
    // Dynamic resolution: below `dynamicFrameRate` frames a second the scene's share drops, as
    // far as `minRenderScale`, and comes back when there is room (DynamicResolution.h). 0 frames
    // a second, or a floor at the render scale, draws at the render scale always.
    float minRenderScale = 1;
    float dynamicFrameRate = 0;
};

class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int levelCount();
    static const QualityLevel& level(int index);
    static int GetQualityLevel();
    // Takes every setting of level `index`. Without applyExpensiveChanges the anti-aliasing,
    // which needs new render targets, stays as it is. An index outside the list is refused.
    static bool SetQualityLevel(int index, bool applyExpensiveChanges = true);

    static const QualityLevel& current();
    static int antiAliasing() { return current().antiAliasing; }
    static int masterTextureLimit() { return current().masterTextureLimit; }
    static AnisotropicFiltering anisotropicFiltering() { return current().anisotropicFiltering; }
    static int skinWeights() { return current().skinWeights; }
    static int vSyncCount() { return current().vSyncCount; }
    static int shadowCascades() { return current().shadowCascades; }
    static float shadowDistance() { return current().shadowDistance; }
    static ShadowQuality shadows() { return current().shadows; }
    static int pixelLightCount() { return current().pixelLightCount; }
    static float renderScale() { return current().renderScale; }

    static bool SetAntiAliasing(int samples);
    static bool SetMasterTextureLimit(int limit);
    static bool SetAnisotropicFiltering(AnisotropicFiltering a);
    static bool SetSkinWeights(int weights);
    static bool SetVSyncCount(int count);
    static bool SetShadowCascades(int cascades);
    static bool SetShadowDistance(float distance);
    static bool SetRenderScale(float scale);
    static bool SetShadows(ShadowQuality s);
    static bool SetPixelLightCount(int count);

    static void Reset();   // the default level, its settings
    static constexpr int kDefaultLevel = 2;
};

}  // namespace eng
