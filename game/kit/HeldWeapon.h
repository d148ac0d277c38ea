#pragma once
// What the kit needs of a weapon in the player's hands, whatever its kind (fire weapon, shotgun,
// melee weapon, flashlight): how long its draw and put-away clips last, and its put-away. The
// weapon behaviours implement it, so the flashlight and the item id reach them typed and without
// their headers.
class HeldWeapon {
public:
    virtual ~HeldWeapon() = default;
    // Seconds of the draw and the put-away clip; 0 when the weapon has none.
    virtual float DrawClipLength() const = 0;
    virtual float UndrawClipLength() const = 0;
    // Starts the put-away (the guns' PutdownGun, the melee weapon's _UndrawMelee).
    virtual void PutAway() = 0;
};
