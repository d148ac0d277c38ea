# The house's whole route to the front door: the opening flythrough starts the first day; the
# code glowing over the train is the keypad's, and it opens the kitchen; the nursery's key from
# the kitchen table opens the nursery; the picture frames in the corridor open the bedroom and
# send the clown to the train, whose arrival shows the cell's pass code and starts the countdown;
# the pass code opens the cell and its lever frees the prisoner; the poisoned inhaler placed in
# the kitchen during the countdown is taken by the clown after it, and the final key on its body
# opens the front door; the player walks out through the hall and the porch ends the level. He
# waits on the porch, out of the clown's reach, while the clown is on its errands.
load Gameplay
run 3
expect Opening/Glide:Flythrough.state == Started
expect GameplayController:GamePlayController.CurrentDayCount == 0
run 15
expect GameplayController:GamePlayController.CurrentDayCount == 1
expect missing Opening
expect exists HouseInterior
expect Doors/FrontDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Locked

# The shotgun and its shells on the hall table.
call ShotgunPickup:NVX_InventoryItem.AddItem
call ShellsPickup:NVX_InventoryItem.AddItem
run 1
expect missing ShotgunPickup
expect missing ShellsPickup

# The code over the train is the keypad's own (the seed fixes it). The player keeps to the porch
# while the clown is free, out of its reach.
set Player.position (0, 1, -3.5)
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

# The nursery's key on the kitchen table.
expect Doors/NurseryDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Locked
call NurseryKey:NVX_InventoryItem.AddItem
run 1
call Canvas/Inventory:NVX_InventoryManager.UseAllItemsIfNotAlready
run 0.5
expect Doors/NurseryDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Open

# The frames open the bedroom, and the clown goes to play with the train.
set Player.position (0, 1, -3.5)
call Corridor/FrameButton0:Lever.InteractLever
run 1
call Corridor/FrameButton1:Lever.InteractLever
run 1
call Corridor/FrameButton1:Lever.InteractLever
run 1
call Corridor/FrameButton2:Lever.InteractLever
run 1.5
expect Doors/BedroomDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Open
expect exists Living/TrainErrand
expect ClownEnemy:ScaryClownAI.MoveToGO == TrainDestination
expect ClownEnemy:ScaryClownAI.isAllowedPlayerFollowAttack == false
set Player.position (0, 1, -3.5)
run 25 0.03125
expect log "Train Animations Start"
expect exists Living/PassCode
expect Living/PassCode:DigitTextMesh.text == "48631"
expect exists Canvas/TrainCounter

# The poisoned inhaler placed during the countdown.
call Kitchen/PoisonBottle:Lever.InteractLever
run 0.5
expect exists inhalerEnesthetic

# The cell: the pass code opens its gate, its lever frees the prisoner, who walks out.
set Player.position (-6.5, 1, 3)
run 0.5
expect Living/Cell/Gate:NVX_NormalDoor.TypeOfSafe == Locked
# The cell keypad has its own field: nothing of the hall's code is in it.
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
set Player.position (0, 1, -3.5)

# The countdown ends; the clown takes the inhaler and the final key lies on its body.
run 40 0.03125
expect ClownEnemy:ScaryClownAI.MoveToGO == InhalerDestination
run 40 0.03125
expect Kitchen/InhalerErrand:UponFinalInhallerPlaced.Performed == true
expect exists ClownEnemy/RightHand/FinalKey
expect ClownEnemy:ScaryClownAI.isAllowedPlayerFollowAttack == false
call ClownEnemy/RightHand/FinalKey:NVX_InventoryItem.AddItem
run 1
call Canvas/Inventory:NVX_InventoryManager.UseAllItemsIfNotAlready
run 0.5
expect Doors/FrontDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Open

# Out through the hall and the front door.
set Player.position (0, 1, 0.5)
set Player.rotation (0, 180, 0)
call Doors/FrontDoor/Leaf:NVX_NormalDoor.PerformAction
run 1.5
expect Doors/FrontDoor/Leaf:NVX_NormalDoor.isOpen == true
expect missing GameplayScreens/GameCompleteScreen
axis Vertical 1
run 3
axis Vertical 0
expect log "Level completed by the completion trigger"
expect GameplayScreens/GameCompleteScreen.active == true
expect GameplayController:GamePlayController.CurrentDayCount == 1
