#pragma once
// The player's interaction ray. Every frame it finds the interactable object in front of the
// view, shows the hints and the crosshair for it, and turns "View" and "Interact" into what the
// object's kind asks for: examining and picking up items, reading notes, working doors, lamps,
// monitors, keypads and props. It owns four of the process-wide interaction flags, which the
// weapons and the look, lean, flashlight and camera behaviours read every frame.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/DoorGrabClass.h"
#include "game/inventory/NVX_InteractObject.h"
#include "game/inventory/RaycastManager_SFX.h"

class NVX_ExamineRotation;
class NVX_Stamina;
class NVX_DigitalCamera;

class NVX_WeaponsManager;

class NVX_RaycastManager : public eng::Behaviour {
    ENG_CLASS(NVX_RaycastManager, eng::Behaviour)
public:
    static inline bool ExaminingObject = false;   // an item is held up for examination
    static inline bool ReadingPaper = false;      // a note is open
    static inline bool UsingSecurityCam = false;  // the view goes through a security monitor
    static inline bool raycastingObj = false;     // the ray rests on an interactable object this frame

    float distance = 2;
    int layerMaskInteract = eng::layers::kDefaultRaycastLayers;
    bool ShouldExamineBeforePickup = true;
    bool ShouldUseImmediateAfterPickup = true;    // kept for content: a pick-up always uses and equips
    float maxDistanceGrab = 4;
    DoorGrabClass DoorGrab;
    RaycastManager_SFX Sounds;
    eng::Ref<NVX_InteractObject> raycastedObject;
    std::string raycastedObjectType;              // name of its interactType, "" on a miss
    eng::Ref<eng::GameObject> targetPaperNote;
    eng::Ref<eng::GameObject> ExamineObjectInfoGUI, InteractInfoGui, InventoryOnlyControls, ItemNameText;
    eng::Ref<eng::Light> examinationLight;
    eng::Ref<eng::Camera> playerCam;
    eng::Ref<NVX_WeaponsManager> weaponManager;   // the player's, if he has one
    eng::AudioClipRef lockedDoor;
    eng::Ref<eng::GameObject> objectHeld;
    bool isObjectHeld = false;
    bool tryPickupObject = false;
    std::string furnitureRaycasted;
    bool examining = false;                       // ExaminingObject as this frame began
    bool FadeInteractInfoGUI = false;
    bool ShowExaminingInfoGui = false;
    eng::Ref<eng::ImageEffect> depthOfField;      // the camera's depth blur unless configured
    eng::Ref<NVX_ExamineRotation> examineRotation;
    eng::Ref<NVX_Stamina> stamina;
    eng::Ref<NVX_DigitalCamera> digitalCamera;

    // The world object whose pick-up is running; set by the item while it hands itself over.
    eng::Ref<eng::GameObject> pickedObject;

    void CompleteItemPickup();
    void inventoryFull();
    void AlertAllDueToSound();
    void CloseCam();
    void ClosePaper();
    void PutDownObject();
    void GetPlayer();

    void Start() override;
    // A player who dies with a note open, at a monitor or examining an item lets go of them: the
    // note's panel fades, the monitor's camera goes off and the item goes back where it lay.
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    eng::GameObject* PlayerObject();
    NVX_WeaponsManager* Weapons();
    void BindHud();
    void Miss();
    void Target(NVX_InteractObject* io);
    void Dispatch(NVX_InteractObject* io);
    void StartExamination(NVX_InteractObject* io);
    void EndExamination(bool restorePosition);
    void PickUp(NVX_InteractObject* io);
    void ToggleNote(NVX_InteractObject* io);
    void CloseNote(eng::GameObject* panel);
    void ToggleMonitor(NVX_InteractObject* io);
    void UseDoor(NVX_InteractObject* io);
    void Refuse(eng::GameObject* door, const char* text);
    void OpenBackpack(NVX_InteractObject* io);
    void DragDoor();
    void DropDoor();
    void ShowText(const std::string& text);
    void PlayOnce(const eng::AudioClipRef& clip, float volume);
    void PlayAny(const std::vector<eng::AudioClipRef>& clips, float volume);
    void FreezePlayer(bool frozen);               // head bob and lean, stamina, controller
    void SetZoomOut();
    void SetController(bool on);
    eng::Sequence Reveal(eng::Ref<NVX_InteractObject> io);

    eng::Ref<NVX_InteractObject> examined_;
    eng::Ref<eng::GameObject> player_;
    eng::Ref<eng::Behaviour> stoppedHeadBob_, stoppedLean_;
    eng::Ref<eng::Camera> monitorCam_;
    eng::Ref<eng::CanvasGroup> crosshairGroup_;
    eng::Ref<eng::Image> crosshairImage_;
    eng::Ref<eng::Text> itemNameText_;
    bool grabArmed_ = false;       // the first physics step of a hold only remembers the door
    bool grabRefused_ = false;     // a locked door refused this hold
};
