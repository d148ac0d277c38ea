# A death behind each halting screen of the Puzzle House, and the level still finished by the front
# door: the kill runs on behind the exit dialogue at the halted pace and ends the day once the
# dialogue is closed; a death while an item is held up to the eye puts it back where it lay; a
# death behind the pause screen (which closed the inventory) ends the day once play resumes and
# leaves the next player free. Then the clown is put down, its final key opens the front door and
# the player walks out past the porch into the completion screen.
prefs set SelectedLevel int 0
prefs set UnlockedLevelsCount int 1
prefs set TotalLevels int 10
load PuzzleHouse
run 14
expect GameplayController:GamePlayController.CurrentDayCount == 1

# Day 1: the back key's exit dialogue over the clown's kill.
call ClownEnemy:FinalAttack.StartFinalAttack
run 0.5
key escape down
frames 1
key escape up
frames 1
expect exists GameplayExitDialogue
expecthalt 0.01
run 3
expect GameplayController:GamePlayController.CurrentDayCount == 1
call GameplayExitDialogue/Panel/No:Button.Press
frames 1
expect missing GameplayExitDialogue
expecthalt 1
run 3.2
expect GameplayController:GamePlayController.CurrentDayCount == 2
set Player.position (0, 1, -0.9)
set Player.rotation (0, 0, 0)
axis Vertical 1
run 0.6
axis Vertical 0
expect Player.position.z > -0.5
run 4

# Day 2: the nursery key held up to the eye at the death; it goes back where it lay.
set Player.position (6.15, 1, 0.2)
set Player.rotation (0, 0, 0)
set NurseryKey.position (6.15, 1.6, 0.9)
frames 2
expect Player/MouseLook/CamHolder/Camera:NVX_RaycastManager.raycastedObjectType == "Key"
tap View
frames 2
run 0.5
expect Player/MouseLook/CamHolder/Camera:NVX_RaycastManager.examining == true
call Player:NVX_PlayerHealth.Die
run 2.5
expect GameplayController:GamePlayController.CurrentDayCount == 3
expect NurseryKey.position == (6.15, 1.6, 0.9)
expect Player/MouseLook/CamHolder/Camera:NVX_RaycastManager.examining == false
set Player.position (6.15, 1, 0.2)
set Player.rotation (0, 0, 0)
frames 2
tap Interact
frames 2
expect missing NurseryKey
run 4

# Day 3: the inventory open, then the pause over it (the pause closes it), and a death behind the
# pause: the day ends once play resumes, and the next player walks.
tap Inventary
frames 3
expect exists Canvas/Inventory/Panel
call GameplayScreens/PauseButton:Button.Press
expect exists GameplayScreens/PauseScreen
expect missing Canvas/Inventory/Panel
call Player:NVX_PlayerHealth.Die
run 3
expect GameplayController:GamePlayController.CurrentDayCount == 3
expecthalt 0.01
call GameplayScreens/PauseScreen/Panel/Resume:Button.Press
expecthalt 1
run 2.2
expect GameplayController:GamePlayController.CurrentDayCount == 4
expect missing GameplayScreens/PauseScreen
expect missing Canvas/Inventory/Panel
set Player.position (0, 1, -0.9)
set Player.rotation (0, 0, 0)
axis Vertical 1
run 0.6
axis Vertical 0
expect Player.position.z > -0.5
run 4

# Day 4: the way out. The clown put down, its final key opens the front door; out past the porch.
send ClownEnemy applyDamage 100000
run 0.5
expect missing ClownEnemy
call Doors/FrontDoor/Leaf:NVX_NormalDoor.UnlockDoor
call Doors/FrontDoor/Leaf:NVX_NormalDoor.PerformAction
run 1.5
expect Doors/FrontDoor/Leaf:NVX_NormalDoor.isOpen == true
set Player.position (0, 1, -0.9)
set Player.rotation (0, 180, 0)
axis Vertical 1
run 3
axis Vertical 0
expect log "Level completed by the completion trigger"
expect GameplayScreens/GameCompleteScreen.active == true
expecthalt 0.01
expectpref UnlockedLevelsCount == 2
expect GameplayController:GamePlayController.CurrentDayCount == 4
