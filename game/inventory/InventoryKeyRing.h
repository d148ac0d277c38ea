#pragma once
// The keys the player has taken, in the inventory panel. A key opens its door the moment it is
// picked up and leaves its loot slot at once, so without the ring the panel would never show
// it: each ring place shows a used key's icon and its name with what it opened.
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class InventoryKeyRing : public eng::Behaviour {
    ENG_CLASS(InventoryKeyRing, eng::Behaviour)
public:
    eng::RefList<eng::Image> Icons;   // the ring's places, in order
    eng::RefList<eng::Text> Names;    // a label under each place
    eng::SpriteRef emptyIcon;         // a place without a key
    std::vector<std::string> keys;    // the names of the keys taken, oldest first

    // A key was used: it takes the next place (the oldest gives way when the ring is full).
    void AddKey(const std::string& name, const eng::SpriteRef& icon);

    void Start() override;

private:
    void Show();
    std::vector<eng::SpriteRef> icons_;
};
