# The roof escape waits for the player at the roof door. The roof key, taken from the key
# cabinet in the security room far below, unlocks the door as it is picked up (every pick-up
# uses its item) and takes the door's "locked" sign away, and nothing more: no flythrough, no
# helicopter, the player goes on playing. The escape starts only when he walks up to the
# unlocked door in the loft. A visit to the locked door before that arms nothing.
load Gameplay
run 18
expect GameplayController:GamePlayController.CurrentDayCount == 1
call ClownEnemy:ScaryClownAI.applyDamage 100000
run 0.5
# The sign shows on the locked door; the roof's watcher and the place before the door sleep
# (an object switched off is missing to the lookups).
expect RoofDoor/Lock/LockedSign.active == true
expect missing RoofDoorWatch
expect missing RoofDoor/Reach

# At the locked door first: it stays shut, and nothing is armed for later.
set Player.position (3.2, 7.4, 1.6)
set Player.rotation (0, -90, 0)
set Player/MouseLook:NVX_MouseLook.rotationY 0
frames 3
expect Player/MouseLook/CamHolder/Camera:NVX_RaycastManager.raycastedObjectType == "Door"
tap Interact
run 1.5
expect RoofDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Locked
expect RoofDoor/Leaf:NVX_NormalDoor.isOpen == false
expect RoofDoor/Lock/LockedSign.active == true
expect missing RoofDoorWatch
expect missing RoofDoor/Reach
expect missing Roof/RoofCamera

# The generator lets the key go; the player takes it from the cabinet by hand.
call Basement/Generator:NVX_PowerGenerator.interactGenerator
run 1
expect exists RoofKey
set Player.position (9.45, -2.2, 14.2)
set Player.rotation (0, -67, 0)
set Player/MouseLook:NVX_MouseLook.rotationY -35
frames 3
expect Player/MouseLook/CamHolder/Camera:NVX_RaycastManager.raycastedObjectType == "Key"
tap Interact
frames 3
expect missing RoofKey
# The key has unlocked the door, up in the loft, and that is all.
expect RoofDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Open
expect missing RoofDoor/Lock
expect RoofDoor/Reach.active == true
run 8
expect exists Player
expect RoofDoor/Leaf:NVX_NormalDoor.isOpen == false
expect Roof/ToTheRoof:Flythrough.state == Stopped
expect missing Roof/RoofCamera
expect missing Roof/Escape
expect Roof/Helicopter:HelicopterControl.Started == false
expect nolog "Level completed by the escape"
expect Player.position.y < -2

# Up in the loft, the player walks west to the roof door: it opens and the view flies out.
set Player.position (9, 7.4, 1.6)
set Player.rotation (0, -90, 0)
frames 3
expect missing Roof/RoofCamera
axis Vertical 1
run 2.5
axis Vertical 0
expect RoofDoor/Leaf:NVX_NormalDoor.isOpen == true
expect Roof/RoofCamera.active == true
expect Roof/ToTheRoof:Flythrough.state != Stopped
run 3.5
expect Roof/Escape.active == true
expect missing Player
expect log "Level completed by the escape"
run 12
expect GameplayScreens/GameCompleteScreen.active == true
