#pragma once
// A digest of everything a replay must reproduce: the live scene's objects in creation order
// (name, tag, layer, active flags, parent, local transform) with every component's class,
// enabled flag and reflected fields, plus the clock, the random generator and the preferences.
// Floats are hashed by their bits; handles by the position of their target in the scene, so
// the digest never depends on addresses, ids, hash-map order or the wall clock.
#include <cstdint>
#include <string>

namespace eng {

class Engine;

uint64_t StateHash(Engine& engine);
// The same state as readable lines, one per object and component, for finding what differs
// when a replay diverges (CLOWNHOUSE_REPLAY_DUMP, docs/replay.md).
std::string StateText(Engine& engine);
std::string HashText(uint64_t h);   // 16 hex digits

}  // namespace eng
