# The escape by the main door: the clown is killed, its final key opens the front door, the
# player walks out onto the porch and the level ends in the completion screen, once.
load Playground
run 2.2
expect GameplayController:GamePlayController.CurrentDayCount == 1
expect Doors/FrontDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Locked
send ClownEnemy applyDamage 100000
run 0.5
expect missing ClownEnemy
# What the final key does at the door; then the door opens.
call Doors/FrontDoor/Leaf:NVX_NormalDoor.UnlockDoor
call Doors/FrontDoor/Leaf:NVX_NormalDoor.PerformAction
run 1.5
expect Doors/FrontDoor/Leaf:NVX_NormalDoor.isOpen == true
expect missing GameplayScreens/GameCompleteScreen
# He turns round and walks out.
set Player.rotation (0, 180, 0)
axis Vertical 1
run 2.5
axis Vertical 0
expect log "Level completed by the completion trigger"
expect GameplayScreens/GameCompleteScreen.active == true
expect log "Trying To Show Ad GameComplete"
# The exit reached again gives no second completion (nor a second reward).
log clear
call Exit:GameCompleteTrigger.GameCompleted
frames 2
expect log "Level completed already; the completion trigger ignored"
expect nolog "Trying To Show Ad GameComplete"
