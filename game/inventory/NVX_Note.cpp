/*
 * Only registers the note with its panel field; the note runs no logic.
 */
#include "game/inventory/NVX_Note.h"

ENG_REGISTER(NVX_Note)
void NVX_Note::Bind(eng::ClassBuilder<NVX_Note>& c) { c.field("UI_Note", &NVX_Note::UI_Note); }
