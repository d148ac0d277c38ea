#pragma once
// What every dialogue that halts play does with the halt: holds it under the dialogue's name as
// it starts, and lets go of it exactly once, whether the dialogue closes itself or goes with its
// scene.
#include <string>

#include "game/menus/TimeHalt.h"

class DialogueHalt {
public:
    explicit DialogueHalt(std::string name) : name_(std::move(name)) {}
    void Hold() { TimeHalt::Hold(name_); }
    // Lets go; true the first time only (the caller then takes the dialogue down).
    bool Close() {
        if (closed_) return false;
        closed_ = true;
        TimeHalt::Release(name_);
        return true;
    }
    bool closed() const { return closed_; }

private:
    std::string name_;
    bool closed_ = false;
};
