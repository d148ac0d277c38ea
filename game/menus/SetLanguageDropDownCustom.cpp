/*
 * Fills the dropdown each time the panel is enabled and passes the player's choice on to
 * Localization. Options and languages share one order, so an option's index is also the language's
 * index.
 */
#include "game/menus/SetLanguageDropDownCustom.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/services/Localization.h"

using namespace eng;

void SetLanguageDropDownCustom::OnEnable() {
    auto* d = gameObject().GetComponent<Dropdown>();
    if (!d) return;
    const std::string current = Localization::CurrentLanguage();
    if (Localization::SourceCount() == 0) Localization::Reload();
    std::vector<std::string> names = Localization::Languages();
    d->ClearOptions();
    d->AddOptions(names);
    auto it = std::find(names.begin(), names.end(), current);
    // Set without notifying: on a later enable the listener already exists, and a -1 for an
    // unlisted language would reach OnValueChanged and switch to the first language.
    d->SetValueWithoutNotify(it == names.end() ? -1 : int(it - names.begin()));
    d->RefreshShownValue();
    // Once, however often the panel is shown.
    if (!registered_) {
        registered_ = true;
        Ref<SetLanguageDropDownCustom> self(this);
        d->onValueChanged.AddListener([self](const Value& v) {
            if (SetLanguageDropDownCustom* me = self.get()) me->OnValueChanged(int(v.AsFloat()));
        });
    }
}

void SetLanguageDropDownCustom::OnValueChanged(int index) {
    auto* d = gameObject().GetComponent<Dropdown>();
    // A negative index counts as the first option, and the dropdown is moved there silently so
    // that this method isn't entered again.
    if (index < 0) {
        index = 0;
        if (d) d->SetValueWithoutNotify(0);
    }
    std::vector<std::string> names = Localization::Languages();
    // With no languages listed, even index 0 fails this test and the current language stays.
    if (index < int(names.size())) Localization::SetCurrentLanguage(names[size_t(index)]);
}

ENG_REGISTER(SetLanguageDropDownCustom)
void SetLanguageDropDownCustom::Bind(ClassBuilder<SetLanguageDropDownCustom>& c) {
    c.op("OnValueChanged", &SetLanguageDropDownCustom::OnValueChanged);
}
