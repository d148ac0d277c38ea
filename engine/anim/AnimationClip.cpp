/*
 * Samples keyframed curves and writes the blended result onto transforms. A clip comes from a YAML
 * file through Load and Parse, or from code through AddCurve. A caller maps its playing time into
 * the clip with WrapTime, hands clip, time and weight to PoseBlender::Add, and then calls Apply
 * once. Apply evaluates the curves of every entry, merges those that drive the same property of
 * the same transform, and writes each merged value once.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/ContentReader.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {

// An unknown name returns false and leaves `out` as it was.
bool WrapFromName(const std::string& s, WrapMode& out) {
    static const std::pair<const char*, WrapMode> names[] = {
        {"Default", WrapMode::Default}, {"Once", WrapMode::Once}, {"Loop", WrapMode::Loop},
        {"PingPong", WrapMode::PingPong}, {"ClampForever", WrapMode::ClampForever}};
    for (auto& [n, m] : names)
        if (s == n) {
            out = m;
            return true;
        }
    return false;
}

}  // namespace

// Keys at 0 and 0.4 with y values -0.4 and 0 give, at t = 0.1, u = 0.25 and y = -0.3. A curve
// without keys yields zero, for scale curves too.
Vec3 TransformCurve::Evaluate(float t) const {
    if (keys.empty()) return Vec3(0);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than t. For a finite t the two returns above rule out
    // both ends of the list, so `it` and `it - 1` are valid keys.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * u;
}

TransformCurve& AnimationClip::AddCurve(std::string path, CurveProperty property, std::vector<Keyframe> keys) {
    // Evaluate searches by time, so the order matters. The stable sort keeps keys of equal time in
    // the order given, which makes a step: with keys at 0, 1, 1 and 2, sampling at exactly 1
    // returns the second of the pair.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Only ever grows the length, so a shorter curve added later does not cut the clip.
    if (!keys.empty()) length = std::max(length, keys.back().time);
    curves.push_back({std::move(path), property, std::move(keys)});
    // The reference points into the vector, so another AddCurve may invalidate it.
    return curves.back();
}

float AnimationClip::WrapTime(float t, WrapMode mode) const {
    // Default passes the choice to the clip's own mode. A clip that is itself set to Default plays
    // as Once, so the switch below never sees Default.
    if (mode == WrapMode::Default) mode = wrapMode == WrapMode::Default ? WrapMode::Once : wrapMode;
    // Keeps a zero length out of fmod, which would return NaN.
    if (length <= 0) return 0;
    switch (mode) {
        case WrapMode::Loop: {
            // fmod keeps the sign of t. With length 2, t = -0.5 gives -0.5, which is moved up to
            // 1.5.
            float w = std::fmod(t, length);
            return w < 0 ? w + length : w;
        }
        case WrapMode::PingPong: {
            // One period runs forward and back, so it is twice the length. With length 2, t = 3
            // lies on the way back and gives 4 - 3 = 1.
            float w = std::fmod(t, 2 * length);
            if (w < 0) w += 2 * length;
            return w <= length ? w : 2 * length - w;
        }
        // Once and ClampForever both hold the first and last pose.
        default: return std::clamp(t, 0.0f, length);
    }
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(const std::string& text, const std::string& name,
                                                    const std::string& file, std::string& error) {
    ContentReader r(file);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    // The checks in this block index straight into nodes after a failed test would have called
    // Fail, so they count on Fail not returning.
    if (!r.Run(error, [&] {
            YAML::Node root = r.Parse(text);
            r.Keys(root, {"length", "wrap", "curves"}, "a clip file");
            if (root["wrap"] && !WrapFromName(r.Text(root["wrap"]), clip->wrapMode))
                r.Fail(root["wrap"], "wrap is Once, Loop, PingPong or ClampForever");
            YAML::Node curves = r.Required(root, "curves", "a list of curves");
            r.ExpectList(curves, "curves");
            for (auto c : curves) {
                r.Keys(c, {"path", "property", "keys"}, "a curve");
                std::string path = r.TextOrEmpty(c["path"], "a path");
                CurveProperty p = r.Enum<CurveProperty>(r.Required(c, "property", "position, rotation or scale"),
                                                        {{"position", CurveProperty::Position},
                                                         {"rotation", CurveProperty::Rotation},
                                                         {"scale", CurveProperty::Scale}},
                                                        "property");
                YAML::Node keys = r.Required(c, "keys", "a list of keys [time, x, y, z]");
                if (!keys.IsSequence() || keys.size() == 0) r.Fail(keys, "keys must be a non-empty list");
                std::vector<Keyframe> out;
                // Starting at -1 lets a first key at time 0 pass the test below. Times from a file
                // must rise strictly, so equal times can only come from AddCurve calls in code.
                float last = -1;
                for (auto k : keys) {
                    if (!k.IsSequence() || k.size() != 4) r.Fail(k, "a key is [time, x, y, z]");
                    Keyframe kf{r.Float(k[0]), Vec3(r.Float(k[1]), r.Float(k[2]), r.Float(k[3]))};
                    if (kf.time < 0 || kf.time <= last) r.Fail(k, "key times must be ascending and not negative");
                    last = kf.time;
                    out.push_back(kf);
                }
                // The empty path is the form PoseBlender::Apply takes for the root itself, so "."
                // is turned into it here.
                clip->AddCurve(path == "." ? std::string() : path, p, std::move(out));
            }
            // Read after the curves because AddCurve stretches the length. A written length wins
            // in both directions: 0.3 with a last key at 0.4 never reaches that key, and 1.0 holds
            // the last pose for the remaining 0.6.
            if (root["length"]) {
                float len = r.Float(root["length"]);
                if (len < 0) r.Fail(root["length"], "length cannot be negative");
                clip->length = len;
            }
        }))
        return nullptr;
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& name, std::string& error) {
    std::string path;
    auto text = ContentReader::ReadContent("animations", name, ".yaml", "AnimationClip", path, error);
    if (!text) return nullptr;
    return Parse(*text, name, path, error);
}

// ---- blending --------------------------------------------------------------------------------

void PoseBlender::Add(const AnimationClip* clip, float clipTime, float weight) {
    // The entry keeps a plain pointer, so the clip must stay alive until Apply. Entries without
    // weight are dropped, which means they also create no accumulator there.
    if (clip && weight > 0) entries_.push_back({clip, clipTime, weight});
}

void PoseBlender::Apply(Transform& root) {
    // One accumulator per transform and property. Position and scale use the weighted `sum`,
    // rotation uses the running `rotation`, and `weight` is the total so far.
    struct Acc {
        Transform* target;
        CurveProperty property;
        float weight;
        Vec3 sum;
        Quat rotation;
    };
    std::vector<Acc> acc;
    for (const Entry& e : entries_) {
        for (const TransformCurve& c : e.clip->curves) {
            Transform* t = c.path.empty() ? &root : root.Find(c.path);
            // A path that is not found below the root is skipped, so a clip can be played on a
            // hierarchy that has only some of its parts.
            if (!t) continue;
            Vec3 v = c.Evaluate(e.time);
            auto it = std::find_if(acc.begin(), acc.end(), [&](const Acc& a) { return a.target == t && a.property == c.property; });
            if (it == acc.end()) {
                acc.push_back({t, c.property, e.weight, v * e.weight, math::Euler(v)});
                continue;
            }
            float total = it->weight + e.weight;
            // Quaternions are blended step by step, each new one by its share of the total so far.
            // Weights 0.5, 0.3 and 0.2 give slerp factors 0.3 / 0.8 = 0.375 and then 0.2 / 1.0 =
            // 0.2.
            if (c.property == CurveProperty::Rotation) it->rotation = math::Slerp(it->rotation, math::Euler(v), e.weight / total);
            else it->sum += v * e.weight;
            it->weight = total;
        }
    }
    entries_.clear();
    for (const Acc& a : acc) {
        // The tolerance absorbs rounding in weights meant to add up to 1. Totals above 1 are
        // normalised by the division. Below it, the present pose fills the gap: a position of 2
        // under a clip value of 4 at weight 0.5 becomes 2 * 0.5 + 2 = 3.
        bool full = a.weight >= 0.9999f;
        switch (a.property) {
            case CurveProperty::Position: {
                Vec3 v = full ? a.sum / a.weight : a.target->localPosition() * (1 - a.weight) + a.sum;
                a.target->SetLocalPosition(v);
                break;
            }
            case CurveProperty::Scale: {
                Vec3 v = full ? a.sum / a.weight : a.target->localScale() * (1 - a.weight) + a.sum;
                a.target->SetLocalScale(v);
                break;
            }
            case CurveProperty::Rotation:
                a.target->SetLocalRotation(full ? a.rotation : math::Slerp(a.target->localRotation(), a.rotation, a.weight));
                break;
        }
    }
}

namespace {
// Runs during static initialisation, so the loader is registered without an explicit call.
[[maybe_unused]] const bool registered = [] {
    Assets::RegisterLoader(AnimationClip::kAssetKind, [](const std::string& name, std::string& error) -> std::shared_ptr<void> {
        return AnimationClip::Load(name, error);
    });
    return true;
}();
}  // namespace

}  // namespace eng
