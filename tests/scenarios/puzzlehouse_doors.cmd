# The Puzzle House, its first chains: the opening flythrough starts gameplay; the code glowing on
# the hall wall is the one the keypad drew at start, and entering it opens the kitchen; the three
# picture frames, changed by their buttons, open the bedroom once all are right, and that sends
# the clown to the train. The player waits on the porch, out of the clown's reach.
load PuzzleHouse
run 3
expect Opening/Glide:Flythrough.state == Started
expect GameplayController:GamePlayController.CurrentDayCount == 0
run 11
expect log "Turning On"
expect GameplayController:GamePlayController.CurrentDayCount == 1
expect exists Player
expect missing Opening
expect exists Canvas/Typer
set Player.position (0, 1, -3.5)
run 1

# The code on the wall is the keypad's own, drawn at start (the seed fixes it).
expect Hall/CodeDisplay:DigitTextMesh.text == "35083"
expect Hall/Keypad:NVX_KeypadManager.validCode == "35083"
expect Doors/KitchenDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Locked
call Hall/Keypad/Key3:NVX_KeypadButton.Press
call Hall/Keypad/Key5:NVX_KeypadButton.Press
call Hall/Keypad/Key0:NVX_KeypadButton.Press
call Hall/Keypad/Key8:NVX_KeypadButton.Press
call Hall/Keypad/Key3:NVX_KeypadButton.Press
call Hall/Keypad/KeySubmit:NVX_KeypadButton.Press
run 1
expect Doors/KitchenDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Open

# The frames: the first and third need one change, the second two.
expect Doors/BedroomDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Locked
call Corridor/FrameButton0:Lever.InteractLever
run 1
expect Corridor/Frame0:FrameChanger.isCorrect == true
call Corridor/FrameButton1:Lever.InteractLever
run 1
call Corridor/FrameButton1:Lever.InteractLever
run 1
expect Doors/BedroomDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Locked
call Corridor/FrameButton2:Lever.InteractLever
run 1.5
expect Doors/BedroomDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Open
expect Doors/BedroomDoor/Leaf:NVX_NormalDoor.isOpen == true
# The nursery door follows the bedroom's.
expect Doors/NurseryDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Open
# The open bedroom sends the clown to the train.
expect exists Living/TrainErrand
expect ClownEnemy:ScaryClownAI.isAllowedPlayerFollowAttack == false
expect exists Canvas/Harmless
# Not again: a frame changed after the door opened leaves it open.
call Corridor/FrameButton0:Lever.InteractLever
run 1
expect Doors/BedroomDoor/Leaf:NVX_NormalDoor.isOpen == true
