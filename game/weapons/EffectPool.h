#pragma once
// The scene's pool of shot effects (bullet marks, blood, muzzle flashes, smoke), one per
// template: a shot shows and moves an instance an earlier shot left instead of copying the
// template anew (some 30 µs a copy), and hides it again when its time is up. The instances live
// under the object "EffectPool" and go with the scene.
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

class EffectPool : public eng::Behaviour {
    ENG_CLASS(EffectPool, eng::Behaviour)
public:
    // Effects that stay (blood) are kept up to this many per template; past it the oldest moves.
    int maxLasting = 128;

    // The current scene's pool, made on first use.
    static EffectPool& Current();
    // Shows an instance of `t` at the pose for `lifetime` seconds of game time; one with a
    // lifetime of 0 or less stays (within maxLasting). Its particles play again at every show.
    // Nothing without a template.
    eng::GameObject* Show(const eng::TemplateRef& t, eng::Vec3 position, eng::Quat rotation, float lifetime);
    // The seconds of the template's own DestroyAfter (the pool hides instead of destroying), or
    // `fallback` without one.
    static float LifetimeOf(const eng::Template& t, float fallback);

    // Instances made so far of `t`, shown or idle.
    int Instances(const eng::TemplateRef& t) const;
    // Instances of `t` now shown.
    int Shown(const eng::TemplateRef& t) const;

    void Update() override;

private:
    struct Timed {
        eng::Ref<eng::GameObject> obj;
        float hideAt = 0;
    };
    struct Pool {
        std::shared_ptr<eng::Template> tmpl;   // held, so its address stays its own
        int made = 0;
        std::vector<eng::Ref<eng::GameObject>> idle;
        std::deque<Timed> timed;   // by hiding time
        std::deque<eng::Ref<eng::GameObject>> lasting;
    };
    Pool& PoolOf(const eng::TemplateRef& t);
    const Pool* FindPool(const eng::TemplateRef& t) const;
    eng::GameObject* Take(Pool& p);
    std::vector<Pool> pools_;
};
