# The house's escape over the roof: the roof key from the security room in the basement (once
# the generator runs) opens the roof door in the attic's loft; the view flies out onto the roof
# deck, the escape takes
# player and clown out of play, the helicopter lifts off the pad and flies away, and the level
# ends in the completion screen. The player climbs every stair on the way by walking.
load Gameplay
run 18
expect GameplayController:GamePlayController.CurrentDayCount == 1
expect exists HouseInterior
expect RoofDoor/Lock/LockedSign.active == true
# Down the cellar stairs from the stairwell into the basement hall.
set Player.position (10.75, 1, 7.6)
set Player.rotation (0, 0, 0)
axis Vertical 1
run 4
axis Vertical 0
expect Player.position.y < -2
expect Player.position.z > 13.6
# The key cabinet keeps the roof key until the generator brings the power back.
expect missing RoofKey
call Basement/Generator:NVX_PowerGenerator.interactGenerator
run 1
expect exists RoofKey
set Player.position (8.3, -2.2, 13.9)
call RoofKey:NVX_InventoryItem.AddItem
run 1
expect missing RoofKey
# Up the main stairs to the landing, then the attic stairs to the attic.
set Player.position (17.25, 1, 0.6)
set Player.rotation (0, 0, 0)
axis Vertical 1
run 5
axis Vertical 0
expect Player.position.y > 4
set Player.position (10.75, 4.2, 7.6)
axis Vertical 1
run 4
axis Vertical 0
expect Player.position.y > 7.2
# At the roof door the key is used.
set Player.position (3, 7.4, 1.6)
call Canvas/Inventory:NVX_InventoryManager.UseAllItemsIfNotAlready
frames 4
expect missing RoofDoorWatch
expect RoofDoor/Leaf:NVX_NormalDoor.isOpen == true
expect Roof/RoofCamera.active == true
run 3.5
expect Roof/Escape.active == true
expect missing Player
expect missing ClownEnemy
expect Roof/ClownOnRoof.active == true
expect Roof/Leave.active == true
expect missing Roof/LeaveWithJin
expect log "Level completed by the escape"
run 1.5
expect Roof/Helicopter.position.y < 6.5
run 0.5
expect Roof/Helicopter:HelicopterControl.CurrentWingSpeed >= 900
run 3
expect Roof/Helicopter.position.y > 11
expect EndingCanvas/Closing.active == true
run 4
expect EndingCanvas/Escaped.active == true
expect GameplayScreens/GameCompleteScreen.active == true
expect log "Completion screen"
expect GameplayController:GamePlayController.CurrentDayCount == 1
