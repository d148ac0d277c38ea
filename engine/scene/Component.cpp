/*
 * Allocates components from free lists by size, fed from large slabs, and keeps the enabled flag
 * in step with OnEnable and OnDisable. A freed slot goes to the head of the list for its size and
 * is the first to be handed out again; a new slot is cut from the current slab only when that list
 * is empty. The pools take no lock, so allocation and deletion must stay on one thread.
 */
#include "engine/scene/Component.h"

#include <cstddef>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {
// Under AddressSanitizer components keep using the general heap, so a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kGrain = 16;
constexpr size_t kLargest = 1024;        // bigger components use the general heap
constexpr size_t kSlab = 256 * 1024;

// Written over the freed component itself, so the lists need no memory of their own; the smallest
// slot, 16 bytes, has room for the pointer.
struct FreeSlot {
    FreeSlot* next;
};
struct ComponentPools {
    // Indexed by slot size in grains: 1024 / 16 + 1 gives 65 entries, so index 64 serves the
    // largest pooled size.
    FreeSlot* free[kLargest / kGrain + 1] = {};
    std::byte* cursor = nullptr;
    size_t left = 0;
};
ComponentPools& Pools() {
    static ComponentPools* p = new ComponentPools;   // never destroyed: components may outlive static teardown
    return *p;
}
}  // namespace

void* Component::operator new(size_t size) {
    if (!kPooled || size > kLargest) return ::operator new(size);
    // Rounds up to whole grains: 40 bytes give (40 + 15) / 16 = 3, a slot of 48 bytes. Cutting
    // whole grains also keeps later slots on 16-byte offsets within the slab.
    size_t cls = (size + kGrain - 1) / kGrain;
    ComponentPools& p = Pools();
    if (FreeSlot* s = p.free[cls]) {
        p.free[cls] = s->next;
        return s;
    }
    size_t bytes = cls * kGrain;
    // What is left of the old slab is given up here; it is always less than the slot asked for, so
    // under 1024 bytes.
    if (p.left < bytes) {
        p.cursor = static_cast<std::byte*>(::operator new(kSlab));   // slabs are kept for reuse
        p.left = kSlab;
    }
    void* out = p.cursor;
    p.cursor += bytes;
    p.left -= bytes;
    return out;
}

// Nothing in a slot records its size, so the size passed here must lead to the same branch and the
// same list as it did in operator new.
void Component::operator delete(void* ptr, size_t size) noexcept {
    if (!ptr) return;
    if (!kPooled || size > kLargest) return ::operator delete(ptr);
    size_t cls = (size + kGrain - 1) / kGrain;
    auto* s = static_cast<FreeSlot*>(ptr);
    s->next = Pools().free[cls];
    Pools().free[cls] = s;
}

ClassInfo& Component::StaticClass() {
    static ClassInfo& info = Registry::Declare("Component");
    return info;
}

Object* Component::AdaptObject(Object* o) { return AdaptTo<Component>(o); }

std::string Component::DisplayName() const {
    return gameObject_ ? gameObject_->name() + ":" + GetClass().name : GetClass().name;
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
Engine* Component::engine() const { return gameObject_ ? gameObject_->engine() : nullptr; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

// The flag is stored even when no callback may run yet, for example before Awake or under an
// inactive parent.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    // While the operation is open, removals are queued, so a callback can destroy this component
    // without freeing it during its own call. enableNotified_ changes before the callback, so a
    // nested SetEnabled sees the new state and the callbacks stay paired.
    Engine::Operation op(engine());
    if (on && !enableNotified_) {
        enableNotified_ = true;
        OnEnable();
    } else if (!on && enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
}

}  // namespace eng
