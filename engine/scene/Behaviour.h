#pragma once
// A behaviour is a component with the per-frame callbacks, scheduled calls and timed sequences.
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Sequence.h"

namespace eng {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    static const char* StaticClassName() { return "Behaviour"; }
    static ClassInfo& StaticClass();
    static Object* AdaptObject(Object* o);
    const ClassInfo& GetClass() const override { return StaticClass(); }

    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerStay(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }

    // Scheduled calls of this behaviour's own parameterless operations, in game seconds.
    void Invoke(std::string_view op, float delay);
    void InvokeRepeating(std::string_view op, float delay, float interval);
    bool IsInvoking(std::string_view op) const;
    bool IsInvoking() const;
    void CancelInvoke(std::string_view op);
    void CancelInvoke();

    // Timed sequences: the body runs at once up to its first wait.
    SequenceHandle StartSequence(Sequence seq);
    void StopSequence(SequenceHandle h);
    void StopAllSequences();

    bool started() const { return started_; }

protected:
    Behaviour() = default;

private:
    friend class Engine;
    friend class GameObject;
    bool started_ = false;
    bool inStartList_ = false;
};

}  // namespace eng
