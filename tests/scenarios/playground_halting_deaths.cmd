# A death behind each of the Playground's halting screens, and the level still finished: the kill
# runs on behind the pause screen at the halted pace and ends the day once play resumes; a death
# with a note open, at the security monitor, in the inventory or examining an item leaves the next
# day's player free (the note put away, the monitor's view off, the inventory closed, the item
# back where it lay); on the last day the clown's kill that lands after the level is complete
# starts no day and puts no failure screen over the completion screen.
# As the level selection leaves them for the first level of ten.
prefs set SelectedLevel int 0
prefs set UnlockedLevelsCount int 1
prefs set TotalLevels int 10
load Playground
run 3.5
expect GameplayController:GamePlayController.CurrentDayCount == 1

# Day 1: the pause screen over the clown's kill. Behind the halt the kill takes a hundred times
# longer; the day ends once play resumes.
call ClownEnemy:FinalAttack.StartFinalAttack
run 0.5
call GameplayScreens/PauseButton:Button.Press
expect exists GameplayScreens/PauseScreen
expecthalt 0.01
run 3
expect GameplayController:GamePlayController.CurrentDayCount == 1
expect exists Player
call GameplayScreens/PauseScreen/Panel/Resume:Button.Press
expecthalt 1
run 3.2
expect GameplayController:GamePlayController.CurrentDayCount == 2
expect missing GameplayScreens/PauseScreen
set Player.position (0, 1, -0.9)
set Player.rotation (0, 0, 0)
axis Vertical 1
run 0.6
axis Vertical 0
expect Player.position.z > -0.5
run 4

# Day 2: reading the note by the west wall. The death puts it away; the next player walks.
set Player.position (-1.6, 1, 0.2)
set Player.rotation (0, -90, 0)
frames 2
expect Player/MouseLook/CamHolder/Camera:NVX_RaycastManager.raycastedObjectType == "ReadablePaper"
tap View
frames 2
run 0.5
expect Canvas/NotePanel:CanvasGroup.alpha == 1
expect Canvas/NotePanel/Text:Text.text == "It hears the doors. It hears the shotgun. It does not look under the beds. The nursery key is on the kitchen table."
call Player:NVX_PlayerHealth.Die
run 2.5
expect GameplayController:GamePlayController.CurrentDayCount == 3
expect Canvas/NotePanel:CanvasGroup.alpha == 0
expect Canvas/NotePanel:NVX_UIFade.TextOut == true
set Player.position (0, 1, -0.9)
set Player.rotation (0, 0, 0)
axis Vertical 1
run 0.6
axis Vertical 0
expect Player.position.z > -0.5
run 4

# Day 3: at the security monitor on the east wall, whose view stops the player's legs. The death
# turns the view off; the next player walks, and the monitor works for him.
set Player.position (1.6, 1, 0.9)
set Player.rotation (0, 90, 0)
frames 2
expect Player/MouseLook/CamHolder/Camera:NVX_RaycastManager.raycastedObjectType == "SecurityMonitor"
tap Interact
frames 2
axis Vertical 1
run 0.5
axis Vertical 0
expect Player.position.x < 1.65
call Player:NVX_PlayerHealth.Die
run 2.5
expect GameplayController:GamePlayController.CurrentDayCount == 4
set Player.position (0, 1, -0.9)
set Player.rotation (0, 0, 0)
axis Vertical 1
run 0.6
axis Vertical 0
expect Player.position.z > -0.5
set Player.position (1.6, 1, 0.9)
set Player.rotation (0, 90, 0)
frames 2
tap Interact
frames 2
axis Vertical 1
run 0.5
axis Vertical 0
expect Player.position.x < 1.65
tap Interact
frames 2
run 4

# Day 4: the inventory open at the death. It closes with the day; the next player walks, and
# Tab opens it for him.
tap Inventary
frames 3
expect Canvas/Inventory/Panel.active == true
call ClownEnemy:FinalAttack.StartFinalAttack
run 3.2
expect GameplayController:GamePlayController.CurrentDayCount == 5
expect missing Canvas/Inventory/Panel
set Player.position (0, 1, -0.9)
set Player.rotation (0, 0, 0)
axis Vertical 1
run 0.6
axis Vertical 0
expect Player.position.z > -0.5
tap Inventary
frames 3
expect Canvas/Inventory/Panel.active == true
tap Inventary
frames 3
expect missing Canvas/Inventory/Panel
run 4

# Day 5, the last: the level is completed as the clown's chainsaw swings. Behind the completion
# screen the kill lands (five minutes of waiting there, in quarter-second frames), and starts no
# day; no failure screen comes over the completion screen, and no pause either.
log clear
call ClownEnemy:FinalAttack.StartFinalAttack
run 0.9
call Exit:GameCompleteTrigger.GameCompleted
frames 2
expect GameplayScreens/GameCompleteScreen.active == true
expecthalt 0.01
run 320 0.25
expect missing Player
expect log "The level has ended: no new day"
expect GameplayController:GamePlayController.CurrentDayCount == 5
expect missing GameplayScreens/GameFailScreen
expect GameplayScreens/GameCompleteScreen.active == true
tap PauseMenu
frames 2
expect missing GameplayScreens/PauseScreen
expecthalt 0.01
expectpref UnlockedLevelsCount == 2
# The next level starts through the loading scene.
call GameplayScreens/GameCompleteScreen/Panel/Next:Button.Press
expecthalt 1
run 2.5
expectpref SelectedLevel == 1
expect exists GameplayScreens
