#pragma once
// What the ray asks of a bomb's behaviours before it sets one off ("attiva"): whether it is
// spent (gone off, or armed already). The exploding barrel and the time bomb implement it, and
// the ray finds them by type on the bomb object.
class Charge {
public:
    virtual ~Charge() = default;
    virtual bool Spent() const = 0;
};
