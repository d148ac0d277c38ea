/*
 * Casts a ray from the player's view each frame and turns what it meets into hints, crosshair
 * changes and actions. Update finds the object, Target or Miss records the result, and Dispatch
 * acts on the buttons according to interactableType. Examining, reading and watching a monitor are
 * modes with an opening and a closing method, and the closing one must undo what the opening one
 * did to the player, the overlays and the zoom. Doors with a physics body are dragged from
 * FixedUpdate instead, by a second ray with its own small state machine. GetPlayer ties all this
 * to the current player and HUD.
 */
#include "game/inventory/NVX_RaycastManager.h"

#include <algorithm>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "game/enemy/ScaryClownAI.h"
#include "game/inventory/DoorLock.h"
#include "game/inventory/NVX_Backpack.h"
#include "game/inventory/NVX_ClockBomb.h"
#include "game/inventory/NVX_Drawer.h"
#include "game/inventory/NVX_InventoryItem.h"
#include "game/inventory/NVX_InventoryManager.h"
#include "game/inventory/NVX_KeypadButton.h"
#include "game/inventory/NVX_NormalDoor.h"
#include "game/inventory/NVX_Note.h"
#include "game/inventory/NVX_PlayableAudio.h"
#include "game/inventory/NVX_UIFade.h"
#include "game/inventory/Terms.h"
#include "game/kit/FirstPersonController.h"
#include "game/kit/Charge.h"
#include "game/kit/NVX_Clock.h"
#include "game/kit/NVX_Flashlight.h"
#include "game/kit/NVX_HeadBob.h"
#include "game/kit/NVX_Leaning.h"
#include "game/kit/NVX_MouseZoom.h"
#include "game/kit/NVX_DigitalCamera.h"
#include "game/kit/NVX_ExamineRotation.h"
#include "game/kit/NVX_MouseLook.h"
#include "game/kit/NVX_PauseManager.h"
#include "game/kit/NVX_Stamina.h"
#include "game/kit/NVX_SwitchableLamp.h"
#include "game/weapons/NVX_GUIReferences.h"
#include "game/weapons/NVX_WeaponsManager.h"
#include "game/weapons/TiltWeapon.h"

using namespace eng;

namespace {

constexpr Color kCrosshairOnObject{1, 0, 0, 1};

// Hints fade through their NVX_UIFade; one without it is switched by its canvas group.
void Fade(GameObject* g, bool in) {
    if (!g) return;
    // Update passes the same wish frame after frame, so FadeIn and FadeOut are called repeatedly,
    // not just on a change.
    if (auto* f = g->GetComponent<NVX_UIFade>()) {
        in ? f->FadeIn() : f->FadeOut();
    } else if (auto* cg = g->GetComponent<CanvasGroup>()) {
        cg->alpha = in ? 1.0f : 0.0f;
    }
}

// These types share one branch in Dispatch, where View examines and Interact picks up. A new type
// that can be picked up belongs in this list; otherwise it reaches the switch, whose default
// ignores it.
bool IsItemType(interactType t) {
    switch (t) {
        case interactType::WeaponAmmo:
        case interactType::Flashlight:
        case interactType::FlashlightBattery:
        case interactType::Consumable:
        case interactType::Key:
        case interactType::DigitalCamera:
        case interactType::Weapon:
        case interactType::ExaminableOnly: return true;
        default: return false;
    }
}

// A door the player drags by hand: a door for the ray with a physics body and neither of the
// kit's hinged or sliding door behaviours.
bool IsDraggableDoor(const GameObject& g) {
    auto* io = g.GetComponent<NVX_InteractObject>();
    // UseDoor and DragDoor both ask this, so a door is either dragged or operated by a button, not
    // both. A door with a body that also carries one of the two behaviours counts as operated.
    return io && io->interactableType == interactType::Door && g.GetComponent<Rigidbody>() &&
           !g.GetComponent<NVX_NormalDoor>() && !g.GetComponent<NVX_Drawer>();
}

void SetTilt(GameObject* player, bool on) {
    if (player)
        if (auto* tilt = player->GetComponentInChildren<TiltWeapon>(true)) tilt->SetEnabled(on);
}

// The lock mode of the first lock the object carries; Open without one.
SafeMode LockOf(const GameObject& g) {
    // Asks through the DoorLock interface, so it works for any behaviour that implements it and
    // needs no list of door classes.
    const DoorLock* lock = g.GetComponent<DoorLock>();
    return lock ? lock->LockMode() : SafeMode::Open;
}

// Any of its charges spent (a barrel gone off, a bomb armed): the bomb is not set off again.
bool Spent(const GameObject& g) {
    for (const Charge* c : g.GetComponents<Charge>())
        if (c->Spent()) return true;
    return false;
}

}  // namespace

// ---- binding and state ---------------------------------------------------------------------

// A scene, and every day's new player, starts with nothing examined, read or watched: a player
// who died with a note open or at a monitor must not leave the next one's hands and keys dead.
void NVX_RaycastManager::Start() {
    ExaminingObject = false;
    ReadingPaper = false;
    UsingSecurityCam = false;
    // A camera set in the scene is kept. Otherwise the object named "Camera" is tried, then this
    // object itself, each step running only while playerCam is still empty.
    if (!playerCam)
        if (GameObject* g = Find("Camera")) playerCam = g->GetComponent<Camera>();
    if (!playerCam) playerCam = GetComponent<Camera>();
    // Takes the first depth blur among the camera's effects; StartExamination switches it on and
    // EndExamination off.
    if (!depthOfField && playerCam)
        for (ImageEffect* e : playerCam->gameObject().GetComponents<ImageEffect>())
            if (e->kind == ImageEffectKind::DepthBlur) {
                depthOfField = e;
                break;
            }
    if (!examinationLight)
        if (GameObject* g = Find("ExaminationLight")) examinationLight = g->GetComponent<Light>();
    if (Light* l = examinationLight.get()) l->SetEnabled(false);
    if (!Sounds.sfx_audioSource) Sounds.sfx_audioSource = GetComponent<AudioSource>();
    BindHud();
    GetPlayer();
}

void NVX_RaycastManager::GetPlayer() {
    BindHud();   // a new day's player brings a new HUD
    player_ = FindWithTag("Player");
    // With nothing tagged "Player", the root of this object's own hierarchy stands in, which is
    // why p is used below without a null check.
    if (!player_) player_ = transform().root()->gameObject();
    GameObject* p = player_.get();
    // Looked up afresh on each call, because the weapons belong to the current player; the three
    // references below keep a value they already have.
    weaponManager = p->GetComponentInChildren<NVX_WeaponsManager>(true);
    if (!examineRotation) examineRotation = p->GetComponentInChildren<NVX_ExamineRotation>(true);
    if (!stamina) stamina = p->GetComponentInChildren<NVX_Stamina>(true);
    if (!digitalCamera) digitalCamera = p->GetComponentInChildren<NVX_DigitalCamera>(true);
}

GameObject* NVX_RaycastManager::PlayerObject() {
    // The player is searched for again whenever the reference is empty, so callers need not follow
    // the change from one player to the next.
    if (!player_) GetPlayer();
    return player_.get();
}

void NVX_RaycastManager::BindHud() {
    auto bind = [](Ref<GameObject>& r, const char* name) {
        // Only an empty reference is looked up, so what the scene assigned survives and repeated
        // calls search just for what is absent.
        if (!r) r = Find(name);
    };
    bind(ExamineObjectInfoGUI, "examineControls");
    bind(InteractInfoGui, "interactControl");
    bind(InventoryOnlyControls, "InventoryOnlyControls");
    bind(ItemNameText, "itemName");
    if (!itemNameText_ && ItemNameText) itemNameText_ = ItemNameText->GetComponentInChildren<Text>(true);
    // If either part is absent both are fetched again, so the group and the image come from the
    // same object.
    if (!crosshairGroup_ || !crosshairImage_) {
        // The HUD's references name the crosshair; without them it is the object "Crosshair".
        const NVX_GUIReferences* refs = FindObjectOfType<NVX_GUIReferences>();
        GameObject* c = refs ? refs->Crosshair.get() : nullptr;
        if (!c) c = Find("Crosshair");
        if (c) {
            crosshairGroup_ = c->GetComponent<CanvasGroup>();
            crosshairImage_ = c->GetComponent<Image>();
        }
    }
}

NVX_WeaponsManager* NVX_RaycastManager::Weapons() {
    if (!weaponManager)
        if (GameObject* p = PlayerObject()) weaponManager = p->GetComponentInChildren<NVX_WeaponsManager>(true);
    return weaponManager.get();
}

// ---- every frame -----------------------------------------------------------------------------

void NVX_RaycastManager::Update() {
    // ExaminingObject is the real state and examining a copy for this frame. StartExamination and
    // EndExamination write both, so the copy is right for the rest of the frame too.
    examining = ExaminingObject;

    // FadeInteractInfoGUI still holds the last frame's result here, as the ray is cast further
    // down. During an examination neither branch runs once the flag is off, so the name is not
    // faded out.
    if (FadeInteractInfoGUI) Fade(ItemNameText.get(), true);
    else if (!examining) Fade(ItemNameText.get(), false);
    Fade(ExamineObjectInfoGUI.get(), ShowExaminingInfoGui);

    // While the game is paused with the inventory open, the crosshair's alpha is left as it is.
    if (CanvasGroup* cross = crosshairGroup_.get(); cross && !(NVX_PauseManager::GamePaused && NVX_InventoryManager::inventoryOpen)) {
        // Examining gives 0. With a gun in use the crosshair shows only on an object, so 1 on a
        // door and 0 on nothing; without a gun it is 1. The next line overrides all of these for
        // reading and monitors.
        float a = examining ? 0.0f : ((Weapons() && Weapons()->usingGun) ? (raycastingObj ? 1.0f : 0.0f) : 1.0f);
        if (ReadingPaper || UsingSecurityCam) a = 0;
        cross->alpha = a;
    }

    bool hit = false;
    NVX_InteractObject* io = nullptr;
    if (Camera* cam = playerCam.get()) {
        const Transform& view = cam->transform();
        // The direction is the camera's but the start is its parent's position when it has one, so
        // an offset of the camera within its parent does not move the start of the ray.
        const Vec3 origin = view.parent() ? view.parent()->position() : view.position();
        RaycastHit h;
        hit = Physics::Raycast(origin, view.forward(), distance, layerMaskInteract, h);
        if (hit) {
            // The interaction component is looked for on the hit object first, then on the object
            // of the hit's transform, which can be a different one.
            io = h.gameObject ? h.gameObject->GetComponent<NVX_InteractObject>() : nullptr;
            if (!io && h.transform) io = h.transform->gameObject()->GetComponent<NVX_InteractObject>();
        }
        // Aiming a weapon counts as hitting nothing, so the hints vanish and Interact has no
        // target. This comes before the examination check, which can still set the hit again.
        if (hit && (Weapons() && Weapons()->aiming)) hit = false;
    }
    // The item under examination keeps the ray, wherever its flight took it, so "View" and
    // "Interact" always reach it.
    if (examining)
        if (NVX_InteractObject* ex = examined_.get()) {
            hit = true;
            io = ex;
        }
    if (!hit) {
        Miss();
        return;
    }
    if (io) Target(io);
    if (raycastingObj)
        if (NVX_InteractObject* target = raycastedObject.get()) Dispatch(target);
}

// Undoes what Target set, in every frame without a hit. Clearing raycastedObject makes the next
// object count as fresh even if it is the same one, and clearing raycastedObjectType keeps
// DragDoor from taking hold of a door this ray is not on.
void NVX_RaycastManager::Miss() {
    raycastedObject = nullptr;
    if (Image* img = crosshairImage_.get()) img->color = Color::White();
    Fade(InteractInfoGui.get(), false);
    Fade(InventoryOnlyControls.get(), false);
    FadeInteractInfoGUI = false;
    raycastedObjectType.clear();
    raycastingObj = false;
}

void NVX_RaycastManager::Target(NVX_InteractObject* io) {
    // Must be compared before the next line stores io, or no object would ever count as fresh.
    const bool fresh = raycastedObject.get() != io;
    raycastedObject = io;
    raycastedObjectType = InteractTypeName(io->interactableType);
    raycastingObj = true;
    FadeInteractInfoGUI = true;
    if (Image* img = crosshairImage_.get()) img->color = kCrosshairOnObject;
    io->raycasted = !examining;
    // Told once each time the ray comes to the object, not every frame it rests there.
    if (fresh && io->highlightType == highlightingType::Material && (!io->normalMaterial || !io->highlightedMaterial))
        Log::Warning("No materials found for the highlight of the object!");
    if (fresh && io->highlightType == highlightingType::Light && !io->highlightingLight)
        Log::Warning("No light found for the highlight of the object!");
    auto* item = io->GetComponent<NVX_InventoryItem>();
    if (!examining) {
        Fade(InteractInfoGui.get(), true);
        // These extra controls apply only to things that can go into the inventory, so they follow
        // the presence of an NVX_InventoryItem.
        Fade(InventoryOnlyControls.get(), item != nullptr);
    } else {
        Fade(InteractInfoGui.get(), false);
        Fade(InventoryOnlyControls.get(), false);
    }
    // An item not yet known shows an empty name until Reveal sets ObjectKnown. An object that is
    // not an inventory item shows its own ItemName at once.
    if (Text* t = itemNameText_.get()) t->text = item ? (item->ObjectKnown ? item->itemName : "") : io->ItemName;
}

// ---- the dispatch table ----------------------------------------------------------------------

void NVX_RaycastManager::Dispatch(NVX_InteractObject* io) {
    GameObject& target = io->gameObject();
    const bool interact = Input::GetButtonDown("Interact");
    const interactType type = io->interactableType;
    // Items are finished here and do not reach the switch.
    if (IsItemType(type)) {
        // View toggles: the first press starts the examination and the next ends it, putting the
        // object back. If both buttons go down in one frame, View wins and nothing is picked up.
        if (Input::GetButtonDown("View")) {
            if (!ExaminingObject) StartExamination(io);
            else EndExamination(true);
        } else if (interact) {
            PickUp(io);
        }
        return;
    }
    switch (type) {
        case interactType::ReadablePaper:
            // Notes answer to View, not Interact. The same press closes an open note, because
            // ToggleNote decides by the panel's state.
            if (Input::GetButtonDown("View") && !ExaminingObject) ToggleNote(io);
            break;
        case interactType::Lamp:
            if (!interact || ExaminingObject) break;
            if (auto* lamp = target.GetComponent<NVX_SwitchableLamp>()) {
                // A lamp that needs power and has none only explains itself. Otherwise its present
                // state picks the message: a lit lamp gets SwitchOff, a dark one SwitchOn.
                if (lamp->needPower && !lamp->hasPower) ShowText(Term("RESTORE THE POWER TO USE THIS LIGHT SWITCH"));
                else target.SendMessage(lamp->isOn ? "SwitchOff" : "SwitchOn");
            }
            break;
        case interactType::AudioPlayer:
            if (interact) {
                auto* audio = target.GetComponent<NVX_PlayableAudio>();
                // PlaySound would start over, so a player that is still sounding is left alone. An
                // object without NVX_PlayableAudio gets the message regardless.
                if (!audio || !audio->isPlaying) target.SendMessage("PlaySound");
            }
            break;
        case interactType::SecurityMonitor:
            if (interact) ToggleMonitor(io);
            break;
        // UseDoor reads the button itself, because hinged doors react to a held button and drawers
        // to a press.
        case interactType::Door: UseDoor(io); break;
        case interactType::Backpack:
            if (interact) OpenBackpack(io);
            break;
        case interactType::ClockBomb:
            if (interact) {
                auto* bomb = target.GetComponent<NVX_ClockBomb>();
                if (!bomb || !bomb->activated) target.SendMessage("attiva");
            }
            break;
        case interactType::NormalBomb:
            if (interact && !Spent(target)) target.SendMessage("attiva");
            break;
        case interactType::Clock:
            if (interact) {
                std::string text = io->ItemName;
                const auto* clock = target.GetComponent<NVX_Clock>();
                // ItemName serves as a template here: "It is %1$s" with a currentTime of 07:30
                // becomes "It is 07:30". The 4 is the placeholder's length, only its first
                // occurrence is replaced, and without a clock it becomes empty.
                if (size_t at = text.find("%1$s"); at != std::string::npos) text.replace(at, 4, clock ? clock->currentTime : "");
                ShowText(text);
            }
            break;
        case interactType::KeypadButton:
            if (interact)
                if (auto* key = target.GetComponent<NVX_KeypadButton>()) key->Press();
            break;
        case interactType::PowerGenerator:
            if (interact) {
                target.SendMessage("interactGenerator");
                // The noise alerts the enemies on each press, also when the generator was already
                // running and only reports so.
                AlertAllDueToSound();
            }
            break;
        case interactType::PowerControl:
            if (interact) target.SendMessage("RestorePower");
            break;
        case interactType::Dropable:
            if (interact) target.SendMessage("InteractDropable");
            break;
        case interactType::Interact:
            if (interact) target.SendMessage("Interact");
            break;
        case interactType::Lever:
            if (interact) target.SendMessage("InteractLever");
            break;
        default: break;
    }
}

void NVX_RaycastManager::UseDoor(NVX_InteractObject* io) {
    GameObject& target = io->gameObject();
    if (IsDraggableDoor(target)) return;   // dragged in the physics steps
    const bool pressed = Input::GetButtonDown("Interact");
    if (auto* drawer = target.GetComponent<NVX_Drawer>()) {
        // Drawers move once per press. The check stands before the switch, so it covers the
        // refusals as well.
        if (!pressed) return;
        switch (drawer->TypeOfSafe) {
            case SafeMode::Open:
                if (!drawer->performing) target.SendMessage("PerformAction");
                AlertAllDueToSound();
                break;
            case SafeMode::Locked: Refuse(&target, "IT'S LOCKED"); break;
            case SafeMode::Jammed: Refuse(&target, "IT'S JAMMED"); break;
        }
        return;
    }
    if (auto* door = target.GetComponent<NVX_NormalDoor>()) {
        switch (door->TypeOfSafe) {
            case SafeMode::Open:
                // Held: the door swings again as soon as the last swing is over.
                if (!Input::GetButton("Interact") || door->performing) return;
                // PerformAction toggles without looking at the lock or at performing, so both are
                // tested here first. With an animationTime of 1, a held button swings the door
                // about once a second.
                target.SendMessage("PerformAction");
                if (!door->Silent) AlertAllDueToSound();
                break;
            // A refusal is told once per press, not every frame the button is held.
            case SafeMode::Locked:
                if (pressed) Refuse(&target, "IT'S LOCKED");
                break;
            case SafeMode::Jammed:
                if (pressed) Refuse(&target, "IT'S JAMMED");
                break;
        }
    }
}

void NVX_RaycastManager::Refuse(GameObject* door, const char* text) {
    // The text comes first, so a refusal is still shown when there are no clips to play.
    ShowText(Term(text));
    const auto& clips = DoorGrab.Locked;
    if (clips.empty()) return;
    lockedDoor = clips[size_t(Random::Range(0, int(clips.size())))];
    // The sound comes from the door: the clip's name is sent to the door's own PlayAudioClip, not
    // played on this object's source.
    if (lockedDoor) door->SendMessage("PlayAudioClip", Value(lockedDoor.name));
}

// ---- examination and pick-up -----------------------------------------------------------------

void NVX_RaycastManager::FreezePlayer(bool frozen) {
    // Examinations and notes use this in pairs, true on opening and false on closing. Freezing
    // twice does no harm: the second call finds the components already disabled and leaves the
    // remembered ones as they are.
    GameObject* p = PlayerObject();
    if (frozen) {
        // Only what was running is stopped, so only that is started again.
        auto stop = [](Ref<Behaviour>& memo, Behaviour* c) {
            if (c && c->enabled()) {
                c->SetEnabled(false);
                memo = c;
            }
        };
        stop(stoppedHeadBob_, p ? p->GetComponentInChildren<NVX_HeadBob>(true) : nullptr);
        stop(stoppedLean_, p ? p->GetComponentInChildren<NVX_Leaning>(true) : nullptr);
    } else {
        for (Ref<Behaviour>* memo : {&stoppedHeadBob_, &stoppedLean_}) {
            if (Component* c = memo->get()) c->SetEnabled(true);
            // Forgotten after use, so another unfreeze cannot switch on something that was
            // disabled elsewhere in the meantime.
            memo->reset();
        }
    }
    if (NVX_Stamina* s = stamina.get()) s->busy = frozen;
    // The controller has no memo like the two components above: unfreezing switches it on whatever
    // its state was before.
    SetController(!frozen);
}

void NVX_RaycastManager::SetController(bool on) {
    if (GameObject* p = PlayerObject())
        if (auto* c = p->GetComponentInChildren<FirstPersonController>(true)) c->SetEnabled(on);
}

void NVX_RaycastManager::SetZoomOut() {
    if (GameObject* p = PlayerObject())
        if (auto* zoom = p->GetComponentInChildren<NVX_MouseZoom>(true)) zoom->isZoomed = false;
}

void NVX_RaycastManager::StartExamination(NVX_InteractObject* io) {
    GameObject* p = PlayerObject();
    auto* item = io->GetComponent<NVX_InventoryItem>();
    // With a gun or item in use, the hands are lowered by a clip on "CamHolder" and the weapon's
    // tilt is switched off. EndExamination tests the same condition to raise them again, so the
    // two must stay alike.
    if ((Weapons() && Weapons()->usingGun) || (Weapons() && Weapons()->usingItem)) {
        if (GameObject* holder = Find("CamHolder"))
            if (auto* clips = holder->GetComponent<ClipPlayer>()) clips->Play("PutDownForExamination");
        SetTilt(p, false);
    }
    NVX_DigitalCamera* camera = digitalCamera.get();
    if (camera) camera->ClearZoom();
    // The object is asked to bring itself into view, and EndExamination sends RestorePos to
    // reverse it. This class moves nothing itself.
    io->gameObject().SendMessage("Examine");
    if (camera) camera->HideOverlays();
    // An item that is already known needs no reveal, and a sequence needs an active object to run
    // on.
    if (item && !item->ObjectKnown && gameObject().activeInHierarchy()) StartSequence(Reveal(io));
    FreezePlayer(true);
    if (ImageEffect* dof = depthOfField.get()) dof->SetEnabled(true);
    ShowExaminingInfoGui = true;
    ExaminingObject = true;
    examining = true;
    // Kept for the whole examination: Update forces the ray onto it, Reveal checks that it is
    // still the same one, and EndExamination sends it back.
    examined_ = io;
    if (Light* l = examinationLight.get()) l->SetEnabled(true);
    if (NVX_ExamineRotation* turn = examineRotation.get()) {
        // The target is set before the rotation is enabled, and EndExamination disables it before
        // clearing the target, so it is not left enabled without something to turn.
        turn->target = &io->gameObject();
        turn->SetEnabled(true);
    }
    if (camera) camera->canZoom = false;
}

// Gives an unknown item its name after a wait. The reference is taken by value, since the sequence
// outlives the call that started it.
Sequence NVX_RaycastManager::Reveal(Ref<NVX_InteractObject> io) {
    auto* item = io ? io->GetComponent<NVX_InventoryItem>() : nullptr;
    co_await WaitSeconds(item ? item->revealWait : 0);
    // Looked up again after the wait, because the object may have been destroyed meanwhile and the
    // first pointer would then dangle.
    item = io ? io->GetComponent<NVX_InventoryItem>() : nullptr;
    // With a revealWait of 2, an examination ended after 1 second reveals nothing: the item stays
    // unknown and the next examination waits again. The same holds if another object is being
    // examined by then.
    if (!item || !ExaminingObject || examined_.get() != io.get()) co_return;
    // Written directly for this frame; from then on Target shows the name by itself, because
    // ObjectKnown is set.
    if (Text* t = itemNameText_.get()) t->text = item->itemName;
    item->ObjectKnown = true;
    PlayAny(Sounds.sfx_examinationReveal, Sounds.sfx_examinationRevealVolume);
    FadeInteractInfoGUI = true;
}

// Reverses StartExamination. restorePosition is false when the object has just been picked up and
// has no place to go back to, and true when the player merely puts it down.
void NVX_RaycastManager::EndExamination(bool restorePosition) {
    if ((Weapons() && Weapons()->usingGun) || (Weapons() && Weapons()->usingItem)) {
        SetTilt(PlayerObject(), true);
        if (GameObject* holder = Find("CamHolder"))
            if (auto* clips = holder->GetComponent<ClipPlayer>()) clips->Play("RestoreAfterExamination");
    }
    // Must run while examined_ is still set; it is cleared at the end of this method.
    if (restorePosition)
        if (NVX_InteractObject* io = examined_.get()) io->gameObject().SendMessage("RestorePos");
    NVX_DigitalCamera* camera = digitalCamera.get();
    if (camera) camera->ShowOverlays();
    FreezePlayer(false);
    if (ImageEffect* dof = depthOfField.get()) dof->SetEnabled(false);
    ExaminingObject = false;
    examining = false;
    if (Light* l = examinationLight.get()) l->SetEnabled(false);
    ShowExaminingInfoGui = false;
    if (NVX_ExamineRotation* turn = examineRotation.get()) {
        turn->SetEnabled(false);
        turn->target = nullptr;
    }
    if (camera) camera->canZoom = true;
    // From here on Update no longer forces the ray onto the object, and a Reveal still waiting for
    // it gives up.
    examined_ = nullptr;
}

void NVX_RaycastManager::PutDownObject() {
    // Can be called at any time: without an examination it does nothing, so it cannot unfreeze a
    // player who is reading a note.
    if (ExaminingObject) EndExamination(true);
}

void NVX_RaycastManager::PickUp(NVX_InteractObject* io) {
    // With ShouldExamineBeforePickup set, Interact takes an object only while it is being
    // examined, so View has to come first.
    if (!ExaminingObject && ShouldExamineBeforePickup) return;
    if (io->interactableType == interactType::ExaminableOnly) {
        PlayOnce(Sounds.sfx_inventoryFull, 1);
        const std::string text = Term("CAN'T TAKE THIS OBJECT");
        ShowText(text);
        Log::Info(std::string_view("Can't take" + text));
        return;
    }
    auto* item = io->GetComponent<NVX_InventoryItem>();
    if (!item) {
        Log::Warning("{} can be picked up but carries no NVX_InventoryItem", io->gameObject().name());
        return;
    }
    // Only asks the item to add itself. Removing the object, the pickup sound and the message are
    // the work of CompleteItemPickup.
    item->AddItem();
    if (auto* inventory = FindObjectOfType<NVX_InventoryManager>()) {
        inventory->UseAllItemsIfNotAlready();
        inventory->EquipAllItemsIfNotAlready();
    }
}

void NVX_RaycastManager::CompleteItemPickup() {
    // While the inventory is open nothing below happens: no object is removed and no message or
    // sound is given.
    if (NVX_InventoryManager::inventoryOpen) return;
    // A harmless default for a pickup without an object or interaction component, since it matches
    // neither of the grants below. The real type is read before the object is destroyed, so the
    // later steps need not touch it.
    interactType kind = interactType::ExaminableOnly;
    if (GameObject* picked = pickedObject.get()) {
        auto* io = picked->GetComponent<NVX_InteractObject>();
        if (io) kind = io->interactableType;
        // A duration above zero hides the object and lets it return later; with zero, or without
        // an interaction component, it is destroyed for good.
        const float again = io ? io->ReEnableDuration : 0;
        if (again > 0) {
            picked->SetActive(false);
            // The inventory outlives the player (and this ray with him), so it brings the item back.
            if (auto* inventory = FindObjectOfType<NVX_InventoryManager>()) inventory->ReEnableLater(picked, again);
            else Log::Warning("No inventory to show {} again", picked->name());
        } else {
            Destroy(picked);
        }
    }
    PlayAny(Sounds.sfx_itemPickup, Sounds.sfx_itemPickupVolume);
    ShowText(Term("ITEM PICKED"));
    if (Light* l = examinationLight.get()) l->SetEnabled(false);
    // The flashlight and the digital camera are abilities of the player as well as items, so
    // picking one up also sets its flag on the player.
    if (kind == interactType::Flashlight)
        if (GameObject* p = PlayerObject())
            if (auto* light = p->GetComponentInChildren<NVX_Flashlight>(true)) light->hasFlashlight = true;
    if (kind == interactType::DigitalCamera)
        if (NVX_DigitalCamera* camera = digitalCamera.get()) camera->HasCamera = true;
    // No RestorePos here, as the object is hidden or gone. The rest of the ending still has to
    // run, or the player would stay frozen.
    if (ExaminingObject) EndExamination(false);
}

void NVX_RaycastManager::inventoryFull() {
    ShowText("INVENTORY IS FULL");
    PlayOnce(Sounds.sfx_inventoryFull, 1);
}

void NVX_RaycastManager::AlertAllDueToSound() {
    // The message goes to the whole object, so an object carrying two ScaryClownAI components
    // would be alerted twice. The list keeps it to one message per object.
    std::vector<GameObject*> told;
    for (ScaryClownAI* clown : FindObjectsOfType<ScaryClownAI>()) {
        GameObject* g = &clown->gameObject();
        if (std::find(told.begin(), told.end(), g) != told.end()) continue;
        told.push_back(g);
        g->SendMessage("Alert");
        Log::Info("Alerting Sounds");
    }
}

// ---- notes, monitors, backpacks -------------------------------------------------------------

void NVX_RaycastManager::ToggleNote(NVX_InteractObject* io) {
    auto* note = io->GetComponent<NVX_Note>();
    GameObject* panel = note ? note->UI_Note.get() : nullptr;
    auto* group = panel ? panel->GetComponent<CanvasGroup>() : nullptr;
    // The panel's alpha is what tells open from closed, so a note without a canvas group cannot be
    // read at all.
    if (!group) return;
    // Any alpha other than zero counts as open, a panel in mid-fade included, and the press then
    // closes it.
    if (group->alpha != 0) {
        CloseNote(panel);
        return;
    }
    NVX_DigitalCamera* camera = digitalCamera.get();
    FreezePlayer(true);
    if (camera) camera->HideOverlays();
    ReadingPaper = true;
    SetZoomOut();
    if (camera) {
        camera->ClearZoom();
        camera->canZoom = false;
    }
    if (auto* fade = panel->GetComponent<NVX_UIFade>()) fade->FadeIn();
    PlayAny(Sounds.sfx_paperInteract, Sounds.sfx_itemPickupVolume);
    // Remembered so that ClosePaper and OnDestroy can fade the panel without knowing the note it
    // belongs to.
    targetPaperNote = panel;
}

// Reverses the opening half of ToggleNote. The panel may be null, for instance if it was destroyed
// while open; the player is still released and the flags still cleared.
void NVX_RaycastManager::CloseNote(GameObject* panel) {
    NVX_DigitalCamera* camera = digitalCamera.get();
    if (camera) camera->canZoom = true;
    FreezePlayer(false);
    ReadingPaper = false;
    if (camera) camera->ShowOverlays();
    if (panel)
        if (auto* fade = panel->GetComponent<NVX_UIFade>()) fade->FadeOut();
    PlayAny(Sounds.sfx_paperInteract, Sounds.sfx_itemPickupVolume);
    // Closing leaves the cursor hidden and locked for play, whatever state it was in before.
    Cursor::visible = false;
    Cursor::lockState = CursorLockMode::Locked;
    targetPaperNote = nullptr;
}

// Only what lies in the scene is touched: the player that held it is going away.
void NVX_RaycastManager::OnDestroy() {
    if (ReadingPaper)
        if (GameObject* panel = targetPaperNote.get())
            if (auto* fade = panel->GetComponent<NVX_UIFade>()) fade->FadeOut();
    if (Camera* cam = monitorCam_.get()) cam->SetEnabled(false);
    // EndExamination is not used here, since it would also reach into the player's components.
    // Just the object, the light and the rotation's target are put back.
    if (examining) {
        if (NVX_InteractObject* io = examined_.get()) io->gameObject().SendMessage("RestorePos");
        if (Light* l = examinationLight.get()) l->SetEnabled(false);
        if (NVX_ExamineRotation* turn = examineRotation.get()) turn->target = nullptr;
    }
    // Cleared last, because the checks above still read these references and flags.
    targetPaperNote = nullptr;
    monitorCam_ = nullptr;
    examined_ = nullptr;
    examining = false;
    ExaminingObject = ReadingPaper = UsingSecurityCam = false;
}

void NVX_RaycastManager::ClosePaper() {
    if (ReadingPaper) CloseNote(targetPaperNote.get());
}

namespace {
// The look of the player: the object named "MouseLook" if the scene has one, else his own.
std::vector<NVX_MouseLook*> MouseLooks(GameObject* player) {
    GameObject* g = Find("MouseLook");
    if (!g) g = player;
    return g ? g->GetComponentsInChildren<NVX_MouseLook>(true) : std::vector<NVX_MouseLook*>{};
}
}  // namespace

void NVX_RaycastManager::ToggleMonitor(NVX_InteractObject* io) {
    // Interact both opens and closes a monitor, so a second press ends the watching.
    if (UsingSecurityCam) {
        CloseCam();
        return;
    }
    UsingSecurityCam = true;
    // Unlike an examination, a monitor stops just the controller and the mouse look; head bob,
    // leaning and stamina are not touched.
    SetController(false);
    for (NVX_MouseLook* look : MouseLooks(PlayerObject())) look->SetEnabled(false);
    if (Camera* cam = io->gameObject().GetComponentInChildren<Camera>(true)) {
        // A camera renders only if its object is active and the component enabled, so both are
        // seen to. CloseCam disables just the component and leaves the object active.
        if (!cam->gameObject().activeSelf()) cam->gameObject().SetActive(true);
        cam->SetEnabled(true);
        monitorCam_ = cam;
    }
    if (NVX_DigitalCamera* camera = digitalCamera.get()) camera->HideOverlays();
    SetZoomOut();
}

void NVX_RaycastManager::CloseCam() {
    // Without this check, a call while no monitor is in use would switch the controller on in the
    // middle of an examination or a note.
    if (!UsingSecurityCam) return;
    UsingSecurityCam = false;
    SetController(true);
    for (NVX_MouseLook* look : MouseLooks(PlayerObject())) look->SetEnabled(true);
    if (Camera* cam = monitorCam_.get()) cam->SetEnabled(false);
    monitorCam_ = nullptr;
    if (NVX_DigitalCamera* camera = digitalCamera.get()) camera->ShowOverlays();
}

void NVX_RaycastManager::OpenBackpack(NVX_InteractObject* io) {
    auto* inventory = FindObjectOfType<NVX_InventoryManager>();
    auto* pack = io->GetComponent<NVX_Backpack>();
    if (!inventory || !pack) return;
    const int locked = inventory->lockedSlotsCount;
    const int size = pack->slotsCount;
    // With 5 locked slots and a pack of 3, three are unlocked. With 2 locked and a pack of 3, two
    // are unlocked and the pack is still used up. With none locked, the pack stays where it is.
    if (locked <= 0) {
        ShowText("YOU CAN'T UNLOCK OTHER SLOTS");
    } else if (locked >= size) {
        inventory->UnlockSlots(size);
        Destroy(&io->gameObject());
        ShowText(fmt::format("YOU UNLOCKED {} SLOTS IN YOUR LOOT", size));
    } else {
        inventory->UnlockSlots(locked);
        Destroy(&io->gameObject());
        ShowText(fmt::format("YOU ONLY UNLOCKED {} SLOTS IN YOUR LOOT", locked));
    }
}

// ---- dragging a door -------------------------------------------------------------------------

void NVX_RaycastManager::FixedUpdate() { DragDoor(); }

// Runs in each physics step and takes two steps to grab a door. The first step that sees one arms
// the grab; the next, still on the same door, checks the lock and frees the body. While the button
// stays down, later steps pull the door towards a point in front of the camera. isObjectHeld,
// grabArmed_ and grabRefused_ tell these stages apart.
void NVX_RaycastManager::DragDoor() {
    Camera* cam = playerCam.get();
    const bool holding = Input::GetButton("Interact");
    if (!holding || !cam) {
        DropDoor();
        // Letting go of the button is what permits another try after a refusal. DropDoor does not
        // clear this flag, so it is done here.
        grabRefused_ = false;
        return;
    }
    const Transform& view = cam->transform();
    if (!isObjectHeld) {
        // After a refusal nothing is tried while the button stays down; otherwise a locked door
        // would repeat its text and sound every few steps.
        if (grabRefused_) return;
        RaycastHit h;
        GameObject* door = nullptr;
        if (Physics::Raycast(view.position(), view.forward(), distance, layerMaskInteract, h) && h.transform)
            door = h.transform->gameObject();
        if (!door || !IsDraggableDoor(*door)) {
            // Looking away disarms the grab, so coming back to the door starts again at the first
            // step.
            grabArmed_ = false;
            return;
        }
        furnitureRaycasted = door->name();
        // A different door from the one armed starts over too, so the door grabbed was seen in two
        // steps running.
        if (!grabArmed_ || objectHeld.get() != door) {
            grabArmed_ = true;
            objectHeld = door;
            tryPickupObject = true;
            return;
        }
        // This type is written by Update, so its ray must be on a door as well; during aiming it
        // is empty and no grab happens. The grab stays armed and is tried again in the next step.
        if (raycastedObjectType != InteractTypeName(interactType::Door)) return;
        const SafeMode lock = LockOf(*door);
        if (lock != SafeMode::Open) {
            // Set before DropDoor, which resets the rest of the grab but keeps this flag.
            grabRefused_ = true;
            Refuse(door, lock == SafeMode::Locked ? "IT'S LOCKED" : "IT'S JAMMED");
            DropDoor();
            return;
        }
        auto* body = door->GetComponent<Rigidbody>();
        body->useGravity = true;
        // A kinematic body would ignore the velocity set below, and constraints could block it, so
        // the body is fully freed before the pull.
        body->isKinematic = false;
        body->constraints = RigidbodyConstraints::None;
        distance = DoorGrab.DoorDistance;
        maxDistanceGrab = DoorGrab.DoorMaxGrab;
        isObjectHeld = true;
    }
    GameObject* door = objectHeld.get();
    auto* body = door ? door->GetComponent<Rigidbody>() : nullptr;
    // The door may have been destroyed or have lost its body while held, in which case the hold
    // ends.
    if (!body) {
        DropDoor();
        return;
    }
    // With maxDistanceGrab at 3, a door whose origin is 3.5 units from the camera slips out of the
    // hand. It can be grabbed again without releasing the button, since no refusal is set.
    if (glm::length(door->transform().position() - view.position()) > maxDistanceGrab) {
        DropDoor();
        return;
    }
    // The velocity is ten times the gap to the aim point, so the door slows as it gets there: a
    // gap of 0.1 gives 1 unit per second. The aim point moves with the view, which is how turning
    // swings the door.
    const Vec3 aim = view.position() + view.forward() * distance;
    body->SetVelocity((aim - door->transform().position()) * 10.0f);
}

// Ends a hold or an armed grab, and also runs in every step without the button, so it must do no
// harm when nothing is held. The body is touched only after a real grab, and is left free to move,
// so the door keeps its swing.
void NVX_RaycastManager::DropDoor() {
    if (isObjectHeld)
        if (GameObject* door = objectHeld.get())
            if (auto* body = door->GetComponent<Rigidbody>()) {
                body->useGravity = true;
                body->isKinematic = false;
                body->constraints = RigidbodyConstraints::None;
            }
    isObjectHeld = false;
    tryPickupObject = false;
    grabArmed_ = false;
    objectHeld = nullptr;
}

// ---- output ----------------------------------------------------------------------------------

void NVX_RaycastManager::ShowText(const std::string& text) {
    // The message line belongs to the player, so with no player the text is dropped.
    if (GameObject* p = PlayerObject()) p->SendMessage("ShowTextInfo", Value(text));
}

void NVX_RaycastManager::PlayOnce(const AudioClipRef& clip, float volume) {
    if (AudioSource* a = Sounds.sfx_audioSource.get(); a && clip) a->PlayOneShot(clip, volume);
}

void NVX_RaycastManager::PlayAny(const std::vector<AudioClipRef>& clips, float volume) {
    // An empty list has no valid index, so it must be ruled out before the random pick.
    if (clips.empty()) return;
    PlayOnce(clips[size_t(Random::Range(0, int(clips.size())))], volume);
}

ENG_REGISTER(NVX_RaycastManager)
void NVX_RaycastManager::Bind(ClassBuilder<NVX_RaycastManager>& c) {
    c.field("distance", &NVX_RaycastManager::distance)
        .field("layerMaskInteract", &NVX_RaycastManager::layerMaskInteract)
        .field("ShouldExamineBeforePickup", &NVX_RaycastManager::ShouldExamineBeforePickup)
        .field("ShouldUseImmediateAfterPickup", &NVX_RaycastManager::ShouldUseImmediateAfterPickup)
        .field("maxDistanceGrab", &NVX_RaycastManager::maxDistanceGrab)
        .field("DoorGrab", &NVX_RaycastManager::DoorGrab)
        .field("Sounds", &NVX_RaycastManager::Sounds)
        .field("raycastedObject", &NVX_RaycastManager::raycastedObject)
        .field("raycastedObjectType", &NVX_RaycastManager::raycastedObjectType)
        .field("targetPaperNote", &NVX_RaycastManager::targetPaperNote)
        .field("ExamineObjectInfoGUI", &NVX_RaycastManager::ExamineObjectInfoGUI)
        .field("InteractInfoGui", &NVX_RaycastManager::InteractInfoGui)
        .field("InventoryOnlyControls", &NVX_RaycastManager::InventoryOnlyControls)
        .field("ItemNameText", &NVX_RaycastManager::ItemNameText)
        .field("examinationLight", &NVX_RaycastManager::examinationLight)
        .field("playerCam", &NVX_RaycastManager::playerCam)
        .field("weaponManager", &NVX_RaycastManager::weaponManager)
        .field("lockedDoor", &NVX_RaycastManager::lockedDoor)
        .field("objectHeld", &NVX_RaycastManager::objectHeld)
        .field("isObjectHeld", &NVX_RaycastManager::isObjectHeld)
        .field("tryPickupObject", &NVX_RaycastManager::tryPickupObject)
        .field("furnitureRaycasted", &NVX_RaycastManager::furnitureRaycasted)
        .field("examining", &NVX_RaycastManager::examining)
        .field("FadeInteractInfoGUI", &NVX_RaycastManager::FadeInteractInfoGUI)
        .field("ShowExaminingInfoGui", &NVX_RaycastManager::ShowExaminingInfoGui)
        .field("depthOfField", &NVX_RaycastManager::depthOfField)
        .field("examineRotation", &NVX_RaycastManager::examineRotation)
        .field("stamina", &NVX_RaycastManager::stamina)
        .field("digitalCamera", &NVX_RaycastManager::digitalCamera)
        .op("CompleteItemPickup", &NVX_RaycastManager::CompleteItemPickup)
        .op("inventoryFull", &NVX_RaycastManager::inventoryFull)
        .op("AlertAllDueToSound", &NVX_RaycastManager::AlertAllDueToSound)
        .op("CloseCam", &NVX_RaycastManager::CloseCam)
        .op("ClosePaper", &NVX_RaycastManager::ClosePaper)
        .op("PutDownObject", &NVX_RaycastManager::PutDownObject)
        .op("GetPlayer", &NVX_RaycastManager::GetPlayer);
}
