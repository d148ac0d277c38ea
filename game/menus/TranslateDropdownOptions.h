#pragma once
// A dropdown whose options are terms: they show in the current language, and again in the new
// one when the language changes. The chosen index stays.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Dropdown.h"

class TranslateDropdownOptions : public eng::Behaviour {
    ENG_CLASS(TranslateDropdownOptions, eng::Behaviour)
public:
    std::vector<std::string> terms;   // empty: the options it starts with
    void Awake() override;
    void LateUpdate() override;

private:
    uint64_t revision_ = 0;
};
