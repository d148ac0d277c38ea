# The house's whole route to the roof, with the captive: the clown is put down each day so that
# nobody is killed on the way. The corridor's two levers show the clown's footprints and bring
# out the final lever in the bedroom, which opens the cage; walking into it frees the captive,
# who runs off to the roof. The note on the study's desk, upstairs, says where the roof key is and
# what it needs; the generator in the basement brings the power back: the basement's lamps come
# on and the key cabinet in the security room lets the roof key go. Down the cellar stairs for
# it, up the main stairs and the attic stairs to the loft, where it opens the roof door; the
# helicopter takes the player and the captive away.
load Gameplay
run 18
expect GameplayController:GamePlayController.CurrentDayCount == 1
call ClownEnemy:ScaryClownAI.applyDamage 100000
run 0.5
expect missing ClownEnemy

# The levers, the footprints, the final lever and the cage.
expect Bedroom/Footprints/Step0.active == true
call Corridor/Lever1:Lever.InteractLever
run 1
call Corridor/Lever2:Lever.InteractLever
run 1
expect exists Bedroom/FinalLever
call Bedroom/FinalLever/Handle:Lever.InteractLever
run 2
expect Bedroom/Cage/Bars:NVX_Drawer.isOpen == true
set Player.position (-7.5, 1, 13.3)
run 0.5
expect Bedroom/Cage/Jin:JinAI.isJinFree == true
expect exists Canvas/Thanks
run 12
expect Bedroom/RunAway:Flythrough.state == Stopped

# The note by the study's desk (F reads it, F puts it down).
set Player.position (5.2, 4.2, -0.9)
set Player.rotation (0, 180, 0)
frames 3
expect Player/MouseLook/CamHolder/Camera:NVX_RaycastManager.raycastedObjectType == "ReadablePaper"
tap View
frames 2
run 0.5
expect Canvas/StudyNotePanel:CanvasGroup.alpha == 1
expect Canvas/StudyNotePanel/Text:Text.text == "The roof key hangs in the key cabinet in the security room, down in the basement. Its lock is electric and the power is out: start the generator first. The helicopter on the roof will wait for us. - J."
tap View
frames 2
run 0.5
expect Canvas/StudyNotePanel:CanvasGroup.alpha == 0

# Down the cellar stairs; the basement is dark and the key cabinet shut.
set Player.position (10.75, 1, 7.6)
set Player.rotation (0, 0, 0)
axis Vertical 1
run 4
axis Vertical 0
expect Player.position.y < -2
expect missing Basement/HallLamp
expect missing RoofKey
# The generator.
set Player.position (14, -2.2, 2.8)
set Player.rotation (0, 180, 0)
frames 3
expect Player/MouseLook/CamHolder/Camera:NVX_RaycastManager.raycastedObjectType == "PowerGenerator"
tap Interact
frames 2
run 1
expect Basement/Generator:NVX_PowerGenerator.isWorking == true
expect Basement/HallLamp.active == true
expect Basement/SecurityLamp.active == true
expect exists RoofKey
# The roof key from the cabinet.
set Player.position (8.3, -2.2, 13.9)
call RoofKey:NVX_InventoryItem.AddItem
run 1
expect missing RoofKey
# A new day's clown would be on its rounds: put it down.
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
# The key at the roof door.
set Player.position (3, 7.4, 1.6)
call Canvas/Inventory:NVX_InventoryManager.UseAllItemsIfNotAlready
frames 4
expect RoofDoor/Leaf:NVX_NormalDoor.isOpen == true
run 3.5
expect Roof/Escape.active == true
expect missing Player
expect Roof/LeaveWithJin.active == true
expect Roof/Helicopter/Captive.active == true
expect missing Roof/Leave
run 11
expect EndingCanvas/Escaped.active == true
expect GameplayScreens/GameCompleteScreen.active == true
expect log "Completion screen"
expect GameplayController:GamePlayController.CurrentDayCount == 1
