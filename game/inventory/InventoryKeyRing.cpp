/*
 * Keeps the taken keys in order, drops the oldest when the places run out, and redraws the places
 * after each new key.
 */
#include "game/inventory/InventoryKeyRing.h"

#include "engine/scene/Engine.h"

using namespace eng;

void InventoryKeyRing::Start() { Show(); }

void InventoryKeyRing::AddKey(const std::string& name, const SpriteRef& icon) {
    keys.push_back(name);
    icons_.push_back(icon);
    // The longer list sets the ring's size: with 6 icons and 4 names, the seventh key pushes out
    // the first. With both lists empty, places is 0 and no key is dropped.
    const size_t places = std::max(Icons.size(), Names.size());
    if (places && keys.size() > places) {
        keys.erase(keys.begin());
        icons_.erase(icons_.begin());
    }
    Show();
}

void InventoryKeyRing::Show() {
    for (size_t i = 0; i < Icons.size(); ++i)
        if (Image* img = Icons[i].get()) {
            const bool held = i < keys.size();
            // A held key without an icon also shows emptyIcon, but at full opacity, which sets it
            // apart from a free place.
            img->sprite = held && icons_[i] ? icons_[i] : emptyIcon;
            img->color = held ? Color::White() : Color(1, 1, 1, 0.45f);
        }
    for (size_t i = 0; i < Names.size(); ++i)
        if (Text* t = Names[i].get()) t->text = i < keys.size() ? keys[i] : std::string();
}

ENG_REGISTER(InventoryKeyRing)
void InventoryKeyRing::Bind(ClassBuilder<InventoryKeyRing>& c) {
    c.field("Icons", &InventoryKeyRing::Icons)
        .field("Names", &InventoryKeyRing::Names)
        .field("emptyIcon", &InventoryKeyRing::emptyIcon)
        .field("keys", &InventoryKeyRing::keys);
}
