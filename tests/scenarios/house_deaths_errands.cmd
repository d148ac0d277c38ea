# Deaths during the house's errands and its cutscene, and the level still finished: the player
# dies while the clown is on its way to the train (the next day's clown goes instead), again
# once the final key lies on the clown's body after the inhaler (the next clown takes the
# inhaler again and brings the key back), and again while the freed captive's run-off plays (it
# plays on). On the fourth day the final key opens the front door and the porch ends the level.
# Between the errands the player waits on the porch, out of the clown's reach.
load Gameplay
run 18
expect GameplayController:GamePlayController.CurrentDayCount == 1
set Player.position (0, 1, -3.5)
# The kitchen's lock opened first, as the route does: the clown takes the inhaler there, and a
# locked door is a wall to it.
send Doors/KitchenDoor/Leaf UnlockDoor
call Corridor/FrameButton0:Lever.InteractLever
run 1
call Corridor/FrameButton1:Lever.InteractLever
run 1
call Corridor/FrameButton1:Lever.InteractLever
run 1
call Corridor/FrameButton2:Lever.InteractLever
run 1.5
expect ClownEnemy:ScaryClownAI.MoveToGO == TrainDestination

# Day 1 ends on the way to the train.
call Player:NVX_PlayerHealth.Die
run 2.5
expect GameplayController:GamePlayController.CurrentDayCount == 2
set Player.position (0, 1, -3.5)
run 0.5
expect ClownEnemy:ScaryClownAI.MoveToGO == TrainDestination
run 25 0.03125
expect exists Living/PassCode
expect exists Canvas/TrainCounter
call Kitchen/PoisonBottle:Lever.InteractLever
run 0.5
expect exists inhalerEnesthetic
run 80 0.03125
expect exists ClownEnemy/RightHand/FinalKey

# Day 2 ends with the key on the clown's body: the key goes with the clown, the next one brings it.
call Player:NVX_PlayerHealth.Die
run 2.5
expect GameplayController:GamePlayController.CurrentDayCount == 3
expect log "the final key went with the clown; the next clown brings it"
set Player.position (0, 1, -3.5)
run 0.5
expect ClownEnemy:ScaryClownAI.MoveToGO == InhalerDestination
run 45 0.03125
expect exists ClownEnemy/RightHand/FinalKey
expect ClownEnemy:ScaryClownAI.isAllowedPlayerFollowAttack == false

# Day 3: the captive freed; the player dies while his run-off plays.
call Corridor/Lever1:Lever.InteractLever
run 1
call Corridor/Lever2:Lever.InteractLever
run 1
call Bedroom/FinalLever/Handle:Lever.InteractLever
run 2
set Player.position (-7.5, 1, 13.3)
run 0.5
expect Bedroom/Cage/Jin:JinAI.isJinFree == true
run 4
expect Bedroom/RunAway:Flythrough.state == Started
call Player:NVX_PlayerHealth.Die
run 2.5
expect GameplayController:GamePlayController.CurrentDayCount == 4
run 6
expect Bedroom/RunAway:Flythrough.state == Stopped
expect Bedroom/Cage/Jin:JinAI.isJinFree == true

# Day 4: the clown took the inhaler again; its key opens the front door.
set Player.position (0, 1, -3.5)
run 45 0.03125
expect exists ClownEnemy/RightHand/FinalKey
call ClownEnemy/RightHand/FinalKey:NVX_InventoryItem.AddItem
run 1
call Canvas/Inventory:NVX_InventoryManager.UseAllItemsIfNotAlready
run 0.5
expect Doors/FrontDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Open
set Player.position (0, 1, 0.5)
set Player.rotation (0, 180, 0)
call Doors/FrontDoor/Leaf:NVX_NormalDoor.PerformAction
run 1.5
axis Vertical 1
run 3
axis Vertical 0
expect GameplayScreens/GameCompleteScreen.active == true
expect GameplayController:GamePlayController.CurrentDayCount == 4
