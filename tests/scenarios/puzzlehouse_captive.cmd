# The Puzzle House's side characters: the two corridor levers show the footprints and bring out
# the final lever, which opens the cage; walking into it frees the captive, who thanks the
# player, talks, and runs off (the player dies meanwhile: the run-off plays on), and from then on
# the escape takes him along. The pass code opens the prisoner's cell; its lever frees him, and
# after his talk he walks out to the hall. Each day's clown is put down, so that nobody is
# killed on the way.
load PuzzleHouse
run 14
expect GameplayController:GamePlayController.CurrentDayCount == 1
call ClownEnemy:ScaryClownAI.applyDamage 100000
run 0.5
expect missing ClownEnemy

# The levers: each shows the footprints; both together bring out the final lever.
expect Bedroom/Footprints/Step0.active == true
expect missing Bedroom/FinalLever
call Corridor/Lever1:Lever.InteractLever
run 1
expect exists Corridor/Lever1Lamp
expect missing Bedroom/FinalLever
call Corridor/Lever2:Lever.InteractLever
run 1
expect exists Bedroom/FinalLever
expect missing Corridor/LeversWatch
expect Bedroom/Cage/Bars:NVX_Drawer.TypeOfSafe == Locked
call Bedroom/FinalLever/Handle:Lever.InteractLever
run 2
expect Bedroom/Cage/Bars:NVX_Drawer.TypeOfSafe == Open
expect Bedroom/Cage/Bars:NVX_Drawer.isOpen == true

# Into the cage: the captive is freed at once, and the escape variant with him is set.
expect Bedroom/Cage/Jin:JinAI.isJinFree == false
set Player.position (-7.5, 1, 13.3)
run 0.5
expect Bedroom/Cage/Jin:JinAI.isJinFree == true
expect exists Canvas/Thanks
expect Bedroom/RunAway:Flythrough.state == Stopped
run 4
expect Bedroom/RunAway:Flythrough.state == Started
# A death while the run-off plays: the day ends, the run-off plays on.
call Player:NVX_PlayerHealth.Die
run 2.5
expect GameplayController:GamePlayController.CurrentDayCount == 2
call ClownEnemy:ScaryClownAI.applyDamage 100000
run 6
expect Bedroom/RunAway:Flythrough.state == Stopped
expect Bedroom/Cage/Jin.position.z < 2.1
expect Bedroom/Cage/Jin:JinAI.isJinFree == true

# The cell: the pass code opens its gate; its lever frees the prisoner.
set Player.position (-6.5, 1, 3)
run 0.5
expect Living/Cell/Gate:NVX_NormalDoor.TypeOfSafe == Locked
expect Living/CellKeypad:NVX_KeypadManager.validCode == "48631"
call Living/CellKeypad/Key4:NVX_KeypadButton.Press
call Living/CellKeypad/Key8:NVX_KeypadButton.Press
call Living/CellKeypad/Key6:NVX_KeypadButton.Press
call Living/CellKeypad/Key3:NVX_KeypadButton.Press
call Living/CellKeypad/Key1:NVX_KeypadButton.Press
call Living/CellKeypad/KeySubmit:NVX_KeypadButton.Press
run 1
expect Living/Cell/Gate:NVX_NormalDoor.TypeOfSafe == Open
call Living/Cell/CellLever:Lever.InteractLever
run 0.5
expect exists Prisoner
expect Prisoner:Animator.controller == prisoner
run 5
expect Prisoner.position.x < -8
run 12
expect Prisoner.position.x > -1
expect Prisoner.position.z < 1.5
