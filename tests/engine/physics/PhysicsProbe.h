/*
 * Turns physics callbacks into a list a test can read after running frames, and builds the plain
 * box objects the tests fill their scenes with. Each callback appends one entry in order of
 * arrival and nothing here clears the list, so a count covers the probe's whole life and a test
 * compares before and after.
 */
#pragma once
// A behaviour that writes down the physics callbacks it receives.
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"

namespace eng::test {

class PhysicsProbe : public Behaviour {
    ENG_CLASS(PhysicsProbe, Behaviour)
public:
    struct Entry {
        std::string what;    // "enter", "stay", "exit", "collision"
        std::string other;   // the other collider's object
        float speed = 0;
        Vec3 normal{0};
        bool inFixedStep = false;
        // Filled by collisions, left null by the trigger callbacks. It does not keep the body
        // alive.
        Rigidbody* otherBody = nullptr;
    };
    std::vector<Entry> log;

    void OnTriggerEnter(Collider* c) override { log.push_back({"enter", c->gameObject().name(), 0, {}, Time::inFixedStep}); }
    void OnTriggerStay(Collider* c) override { log.push_back({"stay", c->gameObject().name(), 0, {}, Time::inFixedStep}); }
    void OnTriggerExit(Collider* c) override { log.push_back({"exit", c->gameObject().name(), 0, {}, Time::inFixedStep}); }
    void OnCollisionEnter(const Collision& c) override {
        log.push_back({"collision", c.gameObject->name(), c.relativeSpeed(), c.normal(), Time::inFixedStep, c.rigidbody});
    }
    // An empty other matches every object, so Count("enter") adds up the entries of all colliders.
    int Count(const std::string& what, const std::string& other = "") const {
        int n = 0;
        for (auto& e : log)
            if (e.what == what && (other.empty() || e.other == other)) ++n;
        return n;
    }
    // The callbacks other than "stay", in order, as "enter:Name".
    std::vector<std::string> Changes() const {
        std::vector<std::string> out;
        for (auto& e : log)
            if (e.what != "stay") out.push_back(e.what + ":" + e.other);
        return out;
    }
};

// Adds no Rigidbody. The size is written before the first query; a later direct write counts from
// the next frame.
inline GameObject* MakeBox(Engine& e, const std::string& name, Vec3 pos, Vec3 size, int layer = 0) {
    GameObject* g = e.CreateObject(name);
    g->transform().SetPosition(pos);
    g->SetLayer(layer);
    g->AddComponent<BoxCollider>()->size = size;
    return g;
}

}  // namespace eng::test
