/*
 * Reduces the running game's state to one 64-bit number, and writes it as text for comparing two
 * runs. SceneHasher numbers the objects and components, then feeds the scene name, clock,
 * counters, random generator, preferences and objects into one shared Hasher. Object passes each
 * reflected field to Field, which reads simple kinds from memory and sends the rest through
 * HashValue; handles end in Ordinal. The hash depends on the order of its input, so adding,
 * dropping or moving a call changes the digest and breaks comparison with digests recorded
 * earlier.
 */
#include "engine/scene/StateHash.h"

#include <bit>
#include <cstring>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Engine.h"

namespace eng {
namespace {

// FNV-1a over 64 bits: plain, stable across builds and machines.
struct Hasher {
    uint64_t h = 0xcbf29ce484222325ull;
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 0x100000001b3ull;
        }
    }
    void U64(uint64_t v) { Bytes(&v, sizeof v); }
    void I32(int32_t v) { Bytes(&v, sizeof v); }
    // Works on the bit pattern, so the smallest difference counts: 0.0 and -0.0 compare equal as
    // floats but hash differently. The 32 bits are widened and fed in as eight bytes.
    void F32(float f) { U64(std::bit_cast<uint32_t>(f)); }
    void F64(double d) { U64(std::bit_cast<uint64_t>(d)); }
    void Str(const std::string& s) {
        // The length goes first to keep neighbouring strings apart: without it "ab" then "c" would
        // feed the same bytes as "a" then "bc".
        U64(s.size());
        Bytes(s.data(), s.size());
    }
};

class SceneHasher {
public:
    explicit SceneHasher(Engine& e) : engine_(e) {}

    uint64_t Run() {
        Scene& scene = engine_.scene();
        // Ordinals first, so that a handle to a later object hashes the same as one to an earlier.
        uint64_t n = 0;
        // Objects and components share one counter. An object with two components takes 1, 2 and
        // 3, and the next object takes 4. Counting starts at 1, which leaves 0 free for "no
        // target".
        for (GameObject* g : scene.objects()) {
            ordinal_[g->id()] = ++n;
            for (auto& c : g->components()) ordinal_[c->id()] = ++n;
        }
        h_.Str(scene.name());
        GameClock clock = engine_.clock();
        h_.F64(engine_.timeD());
        h_.F64(engine_.realTimeD());
        h_.F32(clock.timeScale);
        h_.U64(uint64_t(clock.frameCount));
        h_.U64(engine_.pendingInvokes());
        h_.U64(engine_.runningSequences());
        // Drawing a number advances a generator, so the draw is made on a copy. Drawing from the
        // game's own generator would make the act of hashing change the run being checked.
        std::mt19937_64 copy = Random::Generator();
        h_.U64(copy());
        for (auto& [key, entry] : Prefs::All()) {
            h_.Str(key);
            // The index of the stored alternative separates the types, so an int and a float with
            // the same bits do not hash alike.
            h_.U64(entry.index());
            if (auto* i = std::get_if<int32_t>(&entry)) h_.I32(*i);
            else if (auto* f = std::get_if<float>(&entry)) h_.F32(*f);
            else h_.Str(std::get<std::string>(entry));
        }
        for (GameObject* g : scene.objects()) Object(*g);
        return h_.h;
    }

private:
    void Object(const GameObject& g) {
        h_.Str(g.name());
        h_.Str(g.tag());
        h_.I32(g.layer());
        // One bit per flag, from bit 0: active itself, active in the hierarchy, destroyed,
        // persistent. An active, persistent, living object gives 1 + 2 + 8 = 11.
        h_.U64(uint64_t(g.activeSelf()) | uint64_t(g.activeInHierarchy()) << 1 | uint64_t(g.IsDestroyed()) << 2 |
               uint64_t(g.persistent()) << 3);
        const Transform& t = g.transform();
        const GameObject* parent = t.parentObject();
        // A root object feeds 0, which no numbered parent can have.
        h_.U64(parent ? Ordinal(parent->id()) : 0);
        Vec3 p = t.localPosition(), s = t.localScale();
        Quat q = t.localRotation();
        for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z, s.x, s.y, s.z}) h_.F32(f);
        h_.U64(g.components().size());
        for (auto& c : g.components()) {
            const ClassInfo& cls = c->GetClass();
            h_.Str(cls.name);
            h_.U64(uint64_t(c->enabled()) | uint64_t(c->IsDestroyed()) << 1);
            for (const FieldInfo* f : cls.AllFields()) Field(*f->type, f->Ptr(static_cast<eng::Object*>(c.get())));
        }
    }

    // Recurses through lists and records down to single values. Kinds without a case of their own
    // are read into a Value by the type's get and hashed there.
    void Field(const TypeInfo& t, const void* p) {
        switch (t.kind) {
            case TypeKind::Bool: h_.U64(*static_cast<const bool*>(p)); return;
            case TypeKind::Int: h_.I32(*static_cast<const int*>(p)); return;
            case TypeKind::Float: h_.F32(*static_cast<const float*>(p)); return;
            case TypeKind::String: h_.Str(*static_cast<const std::string*>(p)); return;
            case TypeKind::List: {
                size_t n = t.size(p);
                // The element count keeps two adjacent lists apart: [1, 2] followed by [3] must
                // not hash like [1] followed by [2, 3].
                h_.U64(n);
                for (size_t i = 0; i < n; ++i) Field(*t.element, t.at(const_cast<void*>(p), i));
                return;
            }
            case TypeKind::Record:
                for (const FieldInfo& f : t.record->fields) Field(*f.type, f.Ptr(const_cast<void*>(p)));
                return;
            default: HashValue(t.get(p)); return;
        }
    }

    void HashValue(const Value& v) {
        // The kind goes in before the payload, so an integer 0 and a false differ, and None still
        // leaves a trace although it has no payload.
        h_.U64(uint64_t(v.kind));
        switch (v.kind) {
            case Value::Kind::None: return;
            case Value::Kind::Bool: h_.U64(v.b); return;
            case Value::Kind::Int: h_.I32(v.i); return;
            case Value::Kind::Float: h_.F32(v.f); return;
            case Value::Kind::String:
            case Value::Kind::Name: h_.Str(v.s); return;
            case Value::Kind::Vec2:
            case Value::Kind::Vec3:
            case Value::Kind::Vec4:
            case Value::Kind::Color:
                // The four kinds share one array and all four slots are hashed, including those a
                // Vec2 or Vec3 has no use for.
                for (int i = 0; i < 4; ++i) h_.F32(v.v[i]);
                return;
            case Value::Kind::Quat:
                for (float f : {v.q.w, v.q.x, v.q.y, v.q.z}) h_.F32(f);
                return;
            case Value::Kind::Object: h_.U64(Ordinal(v.object)); return;
            case Value::Kind::List:
                h_.U64(v.list.size());
                for (const Value& x : v.list) HashValue(x);
                return;
            case Value::Kind::Record:
                h_.U64(v.fields.size());
                for (auto& [name, x] : v.fields) {
                    h_.Str(name);
                    HashValue(x);
                }
                return;
        }
    }

    // The target's place in the scene; something outside it (a template, an asset holder) by
    // its class and name; an empty or dangling handle as 0.
    uint64_t Ordinal(ObjectId id) {
        if (!id) return 0;
        if (auto it = ordinal_.find(id); it != ordinal_.end()) return it->second;
        eng::Object* o = eng::Object::Resolve(id);
        if (!o) return 0;
        Hasher outside;
        outside.Str(o->GetClass().name);
        outside.Str(o->DisplayName());
        // The top bit marks a target outside the scene. Ordinals count up from 1 and stay far
        // below 2^63, so the two kinds of result cannot collide.
        return outside.h | 1ull << 63;
    }

    Engine& engine_;
    Hasher h_;
    std::unordered_map<ObjectId, uint64_t> ordinal_;
};

}  // namespace

uint64_t StateHash(Engine& engine) { return SceneHasher(engine).Run(); }

// Floats are printed with {:a}, as hexadecimal, which is exact: two values that differ only in the
// last bit still give different lines, where rounded decimals could look the same. The random
// value is again drawn from a temporary copy, so dumping does not disturb the run.
std::string StateText(Engine& engine) {
    std::string out;
    GameClock clock = engine.clock();
    out += fmt::format("scene {} time {:a} real {:a} scale {} frame {} invokes {} sequences {} random {:016x}\n",
                       engine.sceneName(), engine.timeD(), engine.realTimeD(), clock.timeScale, clock.frameCount,
                       engine.pendingInvokes(), engine.runningSequences(), std::mt19937_64(Random::Generator())());
    for (auto& [key, entry] : Prefs::All()) {
        out += "pref " + key + " = ";
        if (auto* i = std::get_if<int32_t>(&entry)) out += std::to_string(*i);
        else if (auto* f = std::get_if<float>(&entry)) out += fmt::format("{:a}", *f);
        else out += std::get<std::string>(entry);
        out += "\n";
    }
    for (GameObject* g : engine.scene().objects()) {
        const Transform& t = g->transform();
        Vec3 p = t.localPosition(), sc = t.localScale();
        Quat q = t.localRotation();
        // The object's own flag and the inherited one are shown separately: an object switched on
        // under an inactive parent reads "on hidden".
        out += fmt::format("{} [{} {} {}{}] pos {:a} {:a} {:a} rot {:a} {:a} {:a} {:a} scale {:a} {:a} {:a}\n", g->Path(), g->tag(),
                           g->layer(), g->activeSelf() ? "on" : "off", g->activeInHierarchy() ? "" : " hidden", p.x, p.y, p.z, q.w,
                           q.x, q.y, q.z, sc.x, sc.y, sc.z);
        for (auto& c : g->components()) {
            out += fmt::format("  {}{}", c->GetClass().name, c->enabled() ? "" : " (disabled)");
            for (const FieldInfo* f : c->GetClass().AllFields())
                out += " " + f->name + "=" + f->type->get(f->Ptr(static_cast<eng::Object*>(c.get()))).ToString();
            out += "\n";
        }
    }
    return out;
}

std::string HashText(uint64_t h) { return fmt::format("{:016x}", h); }

}  // namespace eng
