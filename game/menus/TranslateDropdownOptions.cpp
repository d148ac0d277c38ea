/*
 * Keeps a dropdown in the current language by comparing a stored revision number with the
 * localization's each frame. Awake takes the terms before the first translation overwrites the
 * options, so later translations start from terms, not from words already translated.
 */
#include "game/menus/TranslateDropdownOptions.h"

#include "engine/scene/GameObject.h"
#include "engine/services/Localization.h"

using namespace eng;

void TranslateDropdownOptions::Awake() {
    if (auto* d = gameObject().GetComponent<Dropdown>(); d && terms.empty()) terms = d->options;
    LateUpdate();
}

void TranslateDropdownOptions::LateUpdate() {
    auto* d = gameObject().GetComponent<Dropdown>();
    if (!d || revision_ == Localization::Revision()) return;
    revision_ = Localization::Revision();
    std::vector<std::string> shown;
    for (const std::string& t : terms) shown.push_back(Localization::Translate(t));
    // The index is read before the options are replaced and put back without a notification, so a
    // language switch does not pass for a player's choice.
    const int v = d->value();
    d->options = shown;
    d->SetValueWithoutNotify(v);
    d->RefreshShownValue();
}

ENG_REGISTER(TranslateDropdownOptions)
void TranslateDropdownOptions::Bind(ClassBuilder<TranslateDropdownOptions>& c) {
    c.field("terms", &TranslateDropdownOptions::terms);
}
