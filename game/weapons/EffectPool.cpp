/*
 * Lends out instances of effect templates and gets them back by hiding them. Show takes the oldest
 * lasting instance, an idle one or a new copy, places it and files it in its pool's timed or
 * lasting queue. Update returns timed instances to the idle list when they are due. Lasting ones
 * never go idle; they are only moved.
 */
#include "game/weapons/EffectPool.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "game/weapons/DestroyAfter.h"

using namespace eng;

EffectPool& EffectPool::Current() {
    // One lookup per scene: the handle empties when the scene (and the pool with it) goes, and
    // a pool of another engine's scene is not this one's.
    static Ref<EffectPool> cached;
    Engine& e = Engine::Current();
    if (EffectPool* p = cached.get(); p && p->gameObject().engine() == &e && !p->gameObject().IsDestroyed()) return *p;
    EffectPool* p = FindObjectOfType<EffectPool>();
    if (!p) p = e.CreateObject("EffectPool")->AddComponent<EffectPool>();
    cached = p;
    return *p;
}

float EffectPool::LifetimeOf(const Template& t, float fallback) {
    const DestroyAfter* d = t.root().GetComponent<DestroyAfter>();
    return d ? std::max(0.0f, d->seconds) : fallback;
}

// Finds the pool by the template's address, adding one if needed. The reference holds only until
// another template is added, since pools_ may then move its elements.
EffectPool::Pool& EffectPool::PoolOf(const TemplateRef& t) {
    for (Pool& p : pools_)
        if (p.tmpl == t.ptr) return p;
    pools_.push_back(Pool{});
    pools_.back().tmpl = t.ptr;
    return pools_.back();
}

const EffectPool::Pool* EffectPool::FindPool(const TemplateRef& t) const {
    for (const Pool& p : pools_)
        if (p.tmpl == t.ptr) return &p;
    return nullptr;
}

// Reuses the instance hidden last, dropping handles whose object has been destroyed. Only a
// successful copy raises made, and it comes back inactive.
GameObject* EffectPool::Take(Pool& p) {
    while (!p.idle.empty()) {
        GameObject* g = p.idle.back().get();
        p.idle.pop_back();
        if (g && !g->IsDestroyed()) return g;
    }
    GameObject* g = Instantiate(*p.tmpl, &gameObject());
    if (!g) return nullptr;
    ++p.made;
    g->SetActive(false);
    // The pool hides the instance when its time is up; its own timer would destroy it.
    if (DestroyAfter* d = g->GetComponent<DestroyAfter>()) Destroy(d);
    return g;
}

GameObject* EffectPool::Show(const TemplateRef& t, Vec3 position, Quat rotation, float lifetime) {
    if (!t.ptr) return nullptr;
    Pool& p = PoolOf(t);
    GameObject* g = nullptr;
    if (lifetime <= 0) {
        while (!p.lasting.empty() && !p.lasting.front()) p.lasting.pop_front();
        // With maxLasting at 128, the 129th lasting effect takes the oldest one's instance. The
        // minimum of 1 keeps front() off an empty queue when maxLasting is 0 or less.
        if (int(p.lasting.size()) >= std::max(1, maxLasting)) {
            g = p.lasting.front().get();
            p.lasting.pop_front();
        }
    }
    if (!g) g = Take(p);
    if (!g) return nullptr;
    g->SetActive(false);   // a moved one plays its particles again
    g->transform().SetPositionAndRotation(position, rotation);
    g->SetActive(true);
    if (lifetime <= 0) {
        p.lasting.push_back(g);
    } else {
        const float hideAt = Time::time + lifetime;
        // Keeps the queue sorted by hiding time although lifetimes differ: with 2.0 and 3.0
        // queued, 2.5 goes between them. Equal times go behind those already there.
        auto at = std::upper_bound(p.timed.begin(), p.timed.end(), hideAt,
                                   [](float h, const Timed& e) { return h < e.hideAt; });
        p.timed.insert(at, Timed{g, hideAt});
    }
    return g;
}

void EffectPool::Update() {
    const float now = Time::time;
    for (Pool& p : pools_) {
        // The queue is sorted, so the first entry not yet due ends the search. An instance
        // destroyed elsewhere is dropped instead of going idle.
        while (!p.timed.empty() && p.timed.front().hideAt <= now) {
            if (GameObject* g = p.timed.front().obj.get(); g && !g->IsDestroyed()) {
                g->SetActive(false);
                p.idle.push_back(g);
            }
            p.timed.pop_front();
        }
    }
}

int EffectPool::Instances(const TemplateRef& t) const {
    const Pool* p = FindPool(t);
    return p ? p->made : 0;
}

// Counts only active instances, so one that other code has switched off is left out although it is
// still queued.
int EffectPool::Shown(const TemplateRef& t) const {
    const Pool* p = FindPool(t);
    if (!p) return 0;
    int n = 0;
    for (const Timed& e : p->timed)
        if (GameObject* g = e.obj.get(); g && g->activeSelf()) ++n;
    for (const Ref<GameObject>& r : p->lasting)
        if (GameObject* g = r.get(); g && g->activeSelf()) ++n;
    return n;
}

ENG_REGISTER(EffectPool)
void EffectPool::Bind(ClassBuilder<EffectPool>& c) { c.field("maxLasting", &EffectPool::maxLasting); }
