# The clown of the test house sees the player, runs at him, starts its chainsaw within ten units
# and kills him within five; the next day's clown starts with the health the first one had left.
prefs set DifficultyLevel int 2
load ClownTest
run 1.1
expect GameplayController:GamePlayController.CurrentDayCount == 1
expect ClownEnemy:ScaryClownAI.Health == 750
expect ClownEnemy:RayofSight.isInSight == false
# A shot earlier in the day took 450 of its health.
send ClownEnemy applyDamage 450
expect ClownEnemy:ScaryClownAI.Health == 300
run 1.5

# The player walks into the hall, fourteen units in front of the clown.
log clear
set Player.position (6,1,0)
frames 2
expect ClownEnemy:RayofSight.isInSight == true
expect ClownEnemy:ScaryClownAI.MoveToGO == Player
expect log "Loop Music Play"
expect ClownEnemy:ScaryClownAI.isInHighAlertZone == true
frames 1
expect ClownEnemy:ScaryClownAI.isRunningTowardsDestination == true
expect ClownEnemy:NavAgent.speed == 2
expect ClownEnemy:NavAgent.angularSpeed == 140

# Beyond ten units the chainsaw stays off; within, it starts.
run 1.5
expect ClownEnemy:RayofSight.distance > 10
expect ClownEnemy/Chainsaw:ChainSaw.isOn == false
expect nolog "Turning On"
run 1
expect ClownEnemy:RayofSight.distance < 10
expect ClownEnemy/Chainsaw:ChainSaw.isOn == true
expect log "Turning On"
expect ClownEnemy:NavAgent.stoppingDistance == 2

# Within five units the kill sequence starts: the brain goes, leaving its health behind, the HUD
# goes off and the player's view turns to the clown.
run 2.5
expect GameplayController:GamePlayController.LastClownHealth == 300
expect missing Canvas/Hud
expect Player/Camera:SmoothLookAt.target == DeathLookPoint
expect exists Player
# The fatal hit a second after the attack started.
run 1
expect missing Player
expect exists #DeadPlayer
expect nolog "Game Failed"
# Two seconds later the next day begins.
run 2
expect log "Game Failed"
expect GameplayController:GamePlayController.CurrentDayCount == 2
expect log "Health To Set 80"
expect missing #DeadPlayer
expect exists Canvas/Hud
frames 1
expect ClownEnemy:ScaryClownAI.Health == 300
expect ClownEnemy/Chainsaw:ChainSaw.isOn == false
expect ClownEnemy:RayofSight.isInSight == false
