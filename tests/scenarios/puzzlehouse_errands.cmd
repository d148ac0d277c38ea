# The Puzzle House's errands, with a death during each: the open bedroom sends the clown to the
# train; the player dies on the way, and the next day's clown goes instead. Its arrival shows the
# cell's pass code and starts the train's countdown. The poisoned inhaler placed during the
# countdown sends the clown to it five seconds after the countdown ends, and the final key then
# lies on its body; the player dies again, the clown and its key go with the day, and the next
# day's clown takes the inhaler and brings the key back, which opens the front door. The player
# waits on the porch, out of the clown's reach.
load PuzzleHouse
run 14
expect GameplayController:GamePlayController.CurrentDayCount == 1
set Player.position (0, 1, -3.5)
call Corridor/Frame0:FrameChanger.ChangeFrame
call Corridor/Frame1:FrameChanger.ChangeFrame
call Corridor/Frame1:FrameChanger.ChangeFrame
call Corridor/Frame2:FrameChanger.ChangeFrame
run 1
expect exists Living/TrainErrand
expect ClownEnemy:ScaryClownAI.MoveToGO == TrainDestination

# A death on the way (a fall, a bomb: no clown involved) still ends the day.
call Player:NVX_PlayerHealth.Die
run 2.5
expect GameplayController:GamePlayController.CurrentDayCount == 2
expect log "Game Failed"
set Player.position (0, 1, -3.5)
run 0.5
expect ClownEnemy:ScaryClownAI.MoveToGO == TrainDestination
expect ClownEnemy:ScaryClownAI.isAllowedPlayerFollowAttack == false

# The clown reaches the train: pass code and countdown.
run 25
expect log "coll ClownEnemy"
expect log "Train Animations Start"
expect exists Living/PassCode
expect Living/PassCode:DigitTextMesh.text == "48631"
expect exists Canvas/TrainCounter
expect missing Canvas/Harmless

# The poisoned inhaler placed with 30 s or so left on the countdown.
call Kitchen/PoisonBottle:Lever.InteractLever
run 0.5
expect exists inhalerEnesthetic
expect log "Will Start After 5 seconds of train completion i.e "
# The countdown ends: the clown is itself again, then off to the inhaler.
run 40
expect nolog "UponFinalInhallerPlaced InhalerErrand: no clown yet"
expect ClownEnemy:ScaryClownAI.MoveToGO == InhalerDestination
run 20
expect Kitchen/InhalerErrand:UponFinalInhallerPlaced.Performed == true

# The key on the body; a death now takes the clown, and its key, away with the day: the next
# clown takes the inhaler again and brings the key back.
run 30
expect exists ClownEnemy/RightHand/FinalKey
expect missing ClownEnemy/RightHand/DummyKey
call Player:NVX_PlayerHealth.Die
run 2.5
expect GameplayController:GamePlayController.CurrentDayCount == 3
expect log "the final key went with the clown; the next clown brings it"
log clear
set Player.position (0, 1, -3.5)
run 0.5
expect ClownEnemy:ScaryClownAI.MoveToGO == InhalerDestination
run 45
expect exists ClownEnemy/RightHand/FinalKey
expect ClownEnemy:ScaryClownAI.isAllowedPlayerFollowAttack == false
expect Doors/FrontDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Locked
# Taken, it is the player's; used, it opens the way out.
call ClownEnemy/RightHand/FinalKey:NVX_InventoryItem.AddItem
run 1
expect missing ClownEnemy/RightHand/FinalKey
expect nolog "the final key went with the clown; the next clown brings it"
call Canvas/Inventory:NVX_InventoryManager.UseAllItemsIfNotAlready
run 0.5
expect Doors/FrontDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Open
