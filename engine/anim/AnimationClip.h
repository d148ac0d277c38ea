#pragma once
// A keyframed clip that moves transforms: local position, rotation (Euler degrees) and scale
// curves on paths below the animated object. Assets of kind "AnimationClip", loaded from
// content/animations/NAME.yaml or built in code.
//
//   length: 0.4                 # optional: the last key's time
//   wrap: Once                  # Once, Loop, PingPong, ClampForever
//   curves:
//     - path: Model             # "" or "." is the animated object itself
//       property: position      # position, rotation, scale
//       keys:                   # [time, x, y, z], times ascending
//         - [0, 0, -0.4, 0]
//         - [0.4, 0, 0, 0]
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace eng {

class Transform;

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };
enum class CurveProperty { Position = 0, Rotation = 1, Scale = 2 };

struct Keyframe {
    float time = 0;
    Vec3 value{0};
};

struct TransformCurve {
    std::string path;
    CurveProperty property = CurveProperty::Position;
    std::vector<Keyframe> keys;   // ascending times
    Vec3 Evaluate(float t) const;  // linear between keys, held before the first and after the last
};

class AnimationClip {
public:
    static constexpr const char* kAssetKind = "AnimationClip";

    std::string name;
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<TransformCurve> curves;

    // Adds a curve and stretches `length` to its last key.
    TransformCurve& AddCurve(std::string path, CurveProperty property, std::vector<Keyframe> keys);
    // Clip time for a playing time under the wrap mode (Default counts as Once).
    float WrapTime(float t, WrapMode mode) const;

    static std::shared_ptr<AnimationClip> Parse(const std::string& text, const std::string& name,
                                                const std::string& file, std::string& error);
    static std::shared_ptr<AnimationClip> Load(const std::string& name, std::string& error);
};

using AnimationClipRef = AssetRef<AnimationClip>;

// Weighted blend of clip poses onto a hierarchy. Weights below a total of 1 leave the rest to
// the pose the transforms already have, so a fade-in starts from where the object stands.
class PoseBlender {
public:
    void Add(const AnimationClip* clip, float clipTime, float weight);
    void Apply(Transform& root);   // and clears the entries
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        const AnimationClip* clip;
        float time;
        float weight;
    };
    std::vector<Entry> entries_;
};

}  // namespace eng
