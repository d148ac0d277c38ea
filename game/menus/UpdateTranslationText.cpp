/*
 * Checks its Text each frame and translates again only when the localization revision moves or the
 * text was changed from outside. Awake, Start and LateUpdate share Refresh for this.
 */
#include "game/menus/UpdateTranslationText.h"

#include "engine/scene/GameObject.h"
#include "engine/services/Localization.h"

using namespace eng;

void UpdateTranslationText::Awake() {
    T = gameObject().GetComponent<Text>();
    Refresh();
}

void UpdateTranslationText::Start() { Refresh(); }

void UpdateTranslationText::LateUpdate() { Refresh(); }

// A revision_ of 0 means nothing has been shown yet, so a term set beforehand is not replaced by
// the text's content. Example: "Door" shows as "Tür"; when another behaviour writes "Key", the
// text differs from shown_ and "Key" becomes the term.
void UpdateTranslationText::Refresh() {
    Text* t = T.get();
    if (!t) return;
    // Someone else wrote the text: that is the new term.
    if (term.empty() || (t->text != shown_ && revision_ != 0)) {
        term = t->text;
        revision_ = 0;
    }
    if (revision_ == Localization::Revision()) return;
    revision_ = Localization::Revision();
    std::optional<std::string> found = Localization::Find(term);
    // A text that is not a term keeps its content.
    shown_ = found && !found->empty() ? *found : Localization::IsTerm(term) ? Localization::Translate(term) : term;
    t->text = shown_;
}

ENG_REGISTER(UpdateTranslationText)
void UpdateTranslationText::Bind(ClassBuilder<UpdateTranslationText>& c) {
    c.field("T", &UpdateTranslationText::T).field("term", &UpdateTranslationText::term);
}
