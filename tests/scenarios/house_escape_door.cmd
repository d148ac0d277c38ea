# The house's escape by the main door: the clown is killed with the shotgun from the hall table,
# its final key opens the front door, the player walks out onto the porch and the level ends in
# the completion screen, once.
load Gameplay
run 18
expect GameplayController:GamePlayController.CurrentDayCount == 1
expect Doors/FrontDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Locked
call ShotgunPickup:NVX_InventoryItem.AddItem
call ShellsPickup:NVX_InventoryItem.AddItem
run 1
expect missing ShotgunPickup
send ClownEnemy applyDamage 100000
run 0.5
expect missing ClownEnemy
expect exists FinalKey
call FinalKey:NVX_InventoryItem.AddItem
run 1
call Canvas/Inventory:NVX_InventoryManager.UseAllItemsIfNotAlready
run 0.5
expect Doors/FrontDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Open
call Doors/FrontDoor/Leaf:NVX_NormalDoor.PerformAction
run 1.5
expect Doors/FrontDoor/Leaf:NVX_NormalDoor.isOpen == true
expect missing GameplayScreens/GameCompleteScreen
set Player.position (0, 1, -0.9)
set Player.rotation (0, 180, 0)
axis Vertical 1
run 2.5
axis Vertical 0
expect log "Level completed by the completion trigger"
expect GameplayScreens/GameCompleteScreen.active == true
expect log "Trying To Show Ad GameComplete"
log clear
call Exit:GameCompleteTrigger.GameCompleted
frames 2
expect log "Level completed already; the completion trigger ignored"
