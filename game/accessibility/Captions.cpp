/*
 * Turns caption events into timed lines of text. Heard merges an event into a line already there
 * or adds a new one to lines_; Update then ages, fades, hides or drops the lines, words them from
 * the listener's position and ends in Draw, which copies the shown ones onto the line objects. The
 * order of lines_ is the order on screen: Show moves a line to the end, and unseen loops may stand
 * between shown lines. Show and the erasing in Update shift indices, so none may be kept across
 * them.
 */
#include "game/accessibility/Captions.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

namespace {
// Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx). The arrow U+2190
// is stored as E2 86 90 and counts as one.
size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}
}  // namespace

bool Captions::Enabled() { return PrefKeys::Captions.Get() != 0; }

// Turns the offset into the listener's own frame, where +z is ahead and +x is right, and sorts its
// bearing into quadrants. An offset of (3, 0, 1) has a bearing of about 72 degrees and gives
// Right. Height plays no part, and a point straight above or below has no bearing and counts as
// Ahead.
Captions::Direction Captions::DirectionOf(Vec3 ear, Quat rotation, Vec3 at) {
    const Vec3 rel = glm::inverse(rotation) * (at - ear);
    if (glm::length(Vec2(rel.x, rel.z)) < 1e-3f) return Direction::Ahead;
    // Quadrants around the listener, as the ear tells them apart: what is in front needs no marker.
    const float deg = std::atan2(rel.x, rel.z) * 57.29578f;
    if (std::abs(deg) <= 45) return Direction::Ahead;
    if (std::abs(deg) >= 135) return Direction::Behind;
    return deg > 0 ? Direction::Right : Direction::Left;
}

std::string Captions::Format(const std::string& term, Direction d, float distance, bool positioned) const {
    std::string what = Localization::Translate(term);
    if (!positioned) return what;
    // The limits belong to the farther word: with the defaults, 3 m is "near" and 10 m is "far".
    const char* cue = distance < CloseDistance ? "close" : distance < FarDistance ? "near" : "far";
    what = fmt::format("{}, {}", what, Localization::Translate(cue));
    switch (d) {
        case Direction::Left: return "\u2190 " + what;
        case Direction::Right: return what + " \u2192";
        case Direction::Behind: return fmt::format("\u2193 {} ({})", what, Localization::Translate("behind"));
        default: return what;
    }
}

std::vector<std::string> Captions::ShownTexts() const {
    std::vector<std::string> out;
    for (const Line& l : lines_)
        if (l.shown) out.push_back(l.text);
    return out;
}

void Captions::OnEnable() {
    system_ = AudioSystem::Of(*this);
    // The handler holds this object's address, so OnDisable has to remove it by its token.
    if (system_) token_ = system_->AddCaptionHandler([this](const CaptionEvent& e) { Heard(e); });
}

void Captions::OnDisable() {
    if (system_ && token_) system_->RemoveCaptionHandler(token_);
    token_ = 0;
    system_ = nullptr;
    lines_.clear();
    // With lines_ empty, this switches the line objects off.
    Draw();
}

bool Captions::Audible(const AudioSource& s) const {
    return system_ && system_->HeardGain(s) >= AudibleGain;
}

void Captions::Heard(const CaptionEvent& e) {
    if (!Enabled() || e.term.empty()) return;
    Line l;
    l.term = e.term;
    l.spoken = e.spoken;
    l.voice = e.voice;
    l.loop = e.seconds < 0;
    // A negative length marks a loop. It gets no countdown, as its voice tells when it ends.
    l.sounds = e.seconds < 0 ? 0 : e.seconds;
    if (e.source) {
        l.source = e.source;
        l.positioned = e.source->spatialBlend > 0.5f;
    }
    // Without a source or a length there is nothing to follow, so the line gets a time of its own.
    // A spoken line of length 0 gets SpokenSeconds below.
    if (!l.spoken && !l.source && l.sounds <= 0) l.sounds = MinSeconds;
    if (l.spoken && l.sounds <= 0) l.sounds = SpokenSeconds;
    // The same sound again from the same place (a footstep after a footstep) carries on its line.
    if (!l.spoken)
        for (Line& old : lines_)
            if (old.term == l.term && old.source.get() == l.source.get()) {
                old.voice = l.voice;
                old.loop = l.loop;
                // The longer time wins: with 0.4 s left and a new sound of 1.2 s, the line sounds
                // for 1.2 s more.
                old.sounds = std::max(old.sounds, l.sounds);
                if (old.shown) {
                    // A line already fading comes back to full strength and its reading time
                    // starts again.
                    old.fade = -1;
                    old.age = 0;
                    old.alpha = 1;
                }
                return;
            }
    AudioSource* s = l.source.get();
    if (s && !l.loop && !Audible(*s)) return;   // a one-shot nobody here would hear
    // A loop that is not heard yet is stored all the same, unseen, and Update shows it once it
    // becomes audible.
    const bool now = !l.loop || (s && Audible(*s));
    lines_.push_back(std::move(l));
    if (now) Show(lines_.size() - 1);
}

// The caller's index is stale afterwards: the line moves to the end, and older ones may be erased
// before it.
size_t Captions::Show(size_t idx) {
    // Shown now, so the newest: it goes to the end, under the lines already there.
    Line l = std::move(lines_[idx]);
    lines_.erase(lines_.begin() + long(idx));
    l.shown = true;
    l.age = 0;
    l.fade = -1;
    lines_.push_back(std::move(l));
    idx = lines_.size() - 1;
    // At most three lines: the oldest gives way.
    int shown = 0;
    for (const Line& o : lines_) shown += o.shown ? 1 : 0;
    // Unseen loops are stepped over, as they take no room on screen. With three lines shown and a
    // fourth added, the first shown one is erased; k stays put after an erase because the next
    // line has moved into its place.
    for (size_t k = 0; shown > kMaxLines && k < idx;) {
        if (lines_[k].shown) {
            lines_.erase(lines_.begin() + long(k));
            --idx;
            --shown;
        } else {
            ++k;
        }
    }
    return idx;
}

void Captions::Update() {
    const float dt = std::max(0.0f, Time::deltaTime);
    if (!Enabled()) {
        if (!lines_.empty()) lines_.clear();
        Draw();
        return;
    }
    Vec3 ear(0);
    Quat facing(1, 0, 0, 0);
    if (system_)
        if (AudioListener* l = system_->listener()) {
            ear = l->transform().position();
            facing = l->transform().rotation();
        }
    // Voices are noted rather than indices, because later erasures in the pass and Show itself
    // move the lines.
    std::vector<uint64_t> heard;
    for (size_t i = 0; i < lines_.size(); ++i) {
        AudioSource* s = lines_[i].source.get();
        bool sounding;
        // A one-shot is followed until its voice stops, even if the listener walks away; a loop
        // must stay audible as well.
        if (lines_[i].voice && s) sounding = s->IsVoicePlaying(lines_[i].voice) && (!lines_[i].loop || Audible(*s));
        else if (lines_[i].voice) sounding = false;   // its source is gone
        else sounding = (lines_[i].sounds -= dt) > 0;
        if (!lines_[i].shown) {
            // A loop out of earshot waits unseen while it plays; heard, it is shown after this pass.
            const bool waiting = lines_[i].loop && s && s->IsVoicePlaying(lines_[i].voice);
            // i-- makes up for the line removed. At index 0 it wraps round, and the loop's ++i
            // brings it back to 0, which unsigned arithmetic allows.
            if (!sounding && !waiting) lines_.erase(lines_.begin() + long(i--));
            else if (sounding) heard.push_back(lines_[i].voice);
            continue;
        }
        Line& l = lines_[i];
        l.age += dt;
        // A sound of 0.2 s still keeps its line at full strength until age reaches MinSeconds.
        if (sounding || l.age < MinSeconds) {
            l.fade = -1;
            l.alpha = 1;
        } else {
            if (l.fade < 0) l.fade = 0;
            l.fade += dt;
            // With a fade of 0.75 s, 0.3 s into it gives an alpha of 0.6. The lower bound keeps a
            // FadeSeconds of 0 from dividing by zero.
            l.alpha = 1 - l.fade / std::max(0.01f, FadeSeconds);
            if (l.alpha <= 0) {
                // A loop gone out of earshot waits unseen again, to be captioned when it comes back.
                if (l.loop && s && s->IsVoicePlaying(l.voice)) {
                    l.shown = false;
                    // The empty text makes NameNewLines word and log the line anew when it is
                    // shown again.
                    l.text.clear();
                    l.alpha = 1;
                    l.fade = -1;
                } else {
                    lines_.erase(lines_.begin() + long(i--));
                }
                continue;
            }
        }
        const std::string before = l.text;
        if (s && l.positioned) {
            const Vec3 at = s->transform().position();
            // Worded again every frame, as both the source and the listener move. Once the source
            // is gone, the last wording stays through the fade.
            l.text = Format(l.term, DirectionOf(ear, facing, at), glm::length(at - ear), true);
        } else if (l.text.empty()) {
            l.text = Format(l.term, Direction::None, 0, false);
        }
        if (l.text != before && before.empty()) Log::Info("Caption: {}", l.text);
    }
    if (!heard.empty()) {
        for (uint64_t v : heard)
            for (size_t i = 0; i < lines_.size(); ++i)
                if (!lines_[i].shown && lines_[i].voice == v) {
                    Show(i);
                    break;
                }
        // Lines shown just now missed the wording in the pass above and would otherwise be drawn
        // empty.
        NameNewLines(ear, facing);
    }
    Draw();
}

void Captions::NameNewLines(Vec3 ear, Quat facing) {
    // The text of lines shown this frame, so that they never show empty.
    for (Line& l : lines_) {
        if (!l.shown || !l.text.empty()) continue;
        AudioSource* s = l.source.get();
        if (s && l.positioned) {
            const Vec3 at = s->transform().position();
            l.text = Format(l.term, DirectionOf(ear, facing, at), glm::length(at - ear), true);
        } else {
            l.text = Format(l.term, Direction::None, 0, false);
        }
        Log::Info("Caption: {}", l.text);
    }
}

// Walks the line objects and the shown lines side by side; objects left over are switched off.
void Captions::Draw() {
    shownCount = 0;
    for (const Line& l : lines_) shownCount += l.shown ? 1 : 0;
    auto it = lines_.begin();
    for (auto& ref : Lines) {
        GameObject* g = ref.get();
        while (it != lines_.end() && !it->shown) ++it;
        const Line* l = it != lines_.end() ? &*it : nullptr;
        if (it != lines_.end()) ++it;
        if (!g) continue;
        if (!l) {
            if (g->activeSelf()) g->SetActive(false);
            continue;
        }
        if (!g->activeSelf()) g->SetActive(true);
        Text* t = g->GetComponent<Text>();
        if (!t) t = g->GetComponentInChildren<Text>();
        if (t) t->text = l->text;
        if (auto* group = g->GetComponent<CanvasGroup>()) group->alpha = std::clamp(l->alpha, 0.0f, 1.0f);
        // The backing fits the line, roughly: the overlay's letters average 0.55 em.
        if (auto* rt = g->GetComponent<RectTransform>(); rt && g->GetComponent<Image>() && t)
            rt->sizeDelta.x = 40 + float(t->fontSize) * 0.56f * float(Utf8Length(l->text));
    }
}

ENG_REGISTER(Captions)
void Captions::Bind(ClassBuilder<Captions>& c) {
    c.field("Lines", &Captions::Lines)
        .field("MinSeconds", &Captions::MinSeconds)
        .field("SpokenSeconds", &Captions::SpokenSeconds)
        .field("FadeSeconds", &Captions::FadeSeconds)
        .field("AudibleGain", &Captions::AudibleGain)
        .field("CloseDistance", &Captions::CloseDistance)
        .field("FarDistance", &Captions::FarDistance)
        .field("shownCount", &Captions::shownCount);
}
