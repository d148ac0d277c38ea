# Deaths behind the house's halting screens and in the roof's flythrough, and the level still
# finished: a kill behind the pause screen ends the day once play resumes; a death while reading
# the study's note leaves the next player free with the note put away; a death at the security
# monitor in the basement turns its view off and the next player walks; a death while the view
# flies out of the roof door still ends in the escape and the completion screen.
prefs set SelectedLevel int 0
prefs set UnlockedLevelsCount int 1
prefs set TotalLevels int 10
load Gameplay
run 18
expect GameplayController:GamePlayController.CurrentDayCount == 1

# Day 1: the pause screen over the clown's kill.
call ClownEnemy:FinalAttack.StartFinalAttack
run 0.5
call GameplayScreens/PauseButton:Button.Press
expect exists GameplayScreens/PauseScreen
expecthalt 0.01
run 3
expect GameplayController:GamePlayController.CurrentDayCount == 1
call GameplayScreens/PauseScreen/Panel/Resume:Button.Press
expecthalt 1
run 3.2
expect GameplayController:GamePlayController.CurrentDayCount == 2
call ClownEnemy:ScaryClownAI.applyDamage 100000
run 0.5

# Day 2: reading the note by the study's desk.
set Player.position (5.2, 4.2, -0.9)
set Player.rotation (0, 180, 0)
frames 3
expect Player/MouseLook/CamHolder/Camera:NVX_RaycastManager.raycastedObjectType == "ReadablePaper"
tap View
frames 2
run 0.5
expect Canvas/StudyNotePanel:CanvasGroup.alpha == 1
call Player:NVX_PlayerHealth.Die
run 2.5
expect GameplayController:GamePlayController.CurrentDayCount == 3
expect Canvas/StudyNotePanel:CanvasGroup.alpha == 0
call ClownEnemy:ScaryClownAI.applyDamage 100000
run 0.5
set Player.position (0, 1, -0.9)
set Player.rotation (0, 0, 0)
axis Vertical 1
run 0.6
axis Vertical 0
expect Player.position.z > -0.5

# Day 3: the generator, then the security monitor on the desk in the basement.
call Basement/Generator:NVX_PowerGenerator.interactGenerator
run 1
set Player.position (7.2, -2.2, 13.6)
set Player.rotation (0, 0, 0)
frames 3
expect Player/MouseLook/CamHolder/Camera:NVX_RaycastManager.raycastedObjectType == "SecurityMonitor"
tap Interact
frames 2
# The monitor's view stops the player's legs.
set Player.rotation (0, 180, 0)
axis Vertical 1
run 0.5
axis Vertical 0
expect Player.position.z > 13.5
call Player:NVX_PlayerHealth.Die
run 2.5
expect GameplayController:GamePlayController.CurrentDayCount == 4
call ClownEnemy:ScaryClownAI.applyDamage 100000
run 0.5
set Player.position (0, 1, -0.9)
set Player.rotation (0, 0, 0)
axis Vertical 1
run 0.6
axis Vertical 0
expect Player.position.z > -0.5

# Day 4: the roof key opens the roof door; the player dies as the view flies out.
set Player.position (8.3, -2.2, 13.9)
call RoofKey:NVX_InventoryItem.AddItem
run 1
set Player.position (3, 7.4, 1.6)
call Canvas/Inventory:NVX_InventoryManager.UseAllItemsIfNotAlready
frames 4
expect Roof/RoofCamera.active == true
call Player:NVX_PlayerHealth.Die
run 3.5
expect Roof/Escape.active == true
expect log "Level completed by the escape"
run 12
expect GameplayScreens/GameCompleteScreen.active == true
expect missing GameplayScreens/GameFailScreen
