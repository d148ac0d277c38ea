/*
 * Hands out the ids behind Ref handles from one process-wide slot table. The constructor claims a
 * slot, the destructor empties it and raises its generation, and Resolve returns an object only
 * while both halves of the id still match.
 */
#include "engine/core/Object.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace eng {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct Registry {
    std::vector<Slot> slots{Slot{}};   // slot 0 is never used
    std::vector<uint32_t> free;
    size_t live = 0;
};
Registry& R() {
    // Never destroyed: objects held by statics (a cached template) go during static teardown.
    static Registry* r = new Registry;
    return *r;
}
}  // namespace

Object::Object() {
    auto& r = R();
    uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = uint32_t(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[index].object = this;
    // Slot 5 at generation 1 gives id 0x100000005. Slots start at generation 1 and index 0 is
    // never handed out, so a fresh id cannot be the 0 that means none.
    id_ = (uint64_t(r.slots[index].generation) << 32) | index;
    ++r.live;
}

Object::~Object() {
    auto& r = R();
    uint32_t index = uint32_t(id_ & 0xffffffffu);
    r.slots[index].object = nullptr;
    // Ids given out for the old object stop matching here, before the slot goes back on the free
    // list for reuse.
    ++r.slots[index].generation;
    r.free.push_back(index);
    --r.live;
}

Object* Object::Resolve(ObjectId id) {
    auto& r = R();
    uint32_t index = uint32_t(id & 0xffffffffu);
    if (index == 0 || index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[index];
    return s.generation == uint32_t(id >> 32) ? s.object : nullptr;
}

size_t Object::LiveCount() { return R().live; }

namespace detail {
void EmptyRefDereferenced(const char* typeName) {
    Log::Error("An empty Ref<{}> was dereferenced (the object is gone or was never set)", typeName);
    std::abort();
}
}  // namespace detail

}  // namespace eng
