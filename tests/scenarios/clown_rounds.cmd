# The player stays on the porch, out of the clown's sight, and the clown makes its rounds: it
# waits five seconds where it stands, heads for the start point farthest from the player, waits
# there, and moves on to the point nearest that one when the farthest is where it already is.
prefs set DifficultyLevel int 2
load ClownTest
run 1.5
expect exists ClownEnemy
expect log "null"
log clear
run 4
expect nolog "Go Away"

# Five seconds after it started: to the farthest point. Start points 1 and 2 are equally far
# from the player; the first one listed wins.
run 1
expect log "Go Away"
expect log "Going to StartPoint1"
expect ClownEnemy:ScaryClownAI.MoveToGO == StartPoint1
expect ClownEnemy:ScaryClownAI.isWalkingTowardsDestination == true
expect ClownEnemy:NavAgent.speed == 1.75
expect ClownEnemy:NavAgent.stoppingDistance == 2
log clear
run 6
expect nolog "null"
run 1.5
expect log "null"
expect ClownEnemy:ScaryClownAI.MoveToGO == none

# At start point 1 the farthest point is the one it stands at: it goes to the nearest other one.
log clear
run 3.5
expect nolog "Go Away"
run 1.5
expect log "Go Away"
expect log "StartPoint1 Already There Find Another Point Nearest"
expect log "Ignoring Self"
expect log "Going to StartPoint3"
expect ClownEnemy:ScaryClownAI.MoveToGO == StartPoint3
log clear
run 6
expect log "null"
run 5
expect log "Go Away"
expect log "Going to StartPoint1"

# All the while it never saw the player.
expect ClownEnemy:RayofSight.isInSight == false
expect nolog "Loop Music Play"
expect exists Player
expect GameplayController:GamePlayController.CurrentDayCount == 1
