# The day cycle from the console: the opening runs out, then the player dies five times the
# way the clown's kill sequence does it (a hit of 200, then GameDidFailed).
prefs set DifficultyLevel int 2
load DayCycleTest
expect log "Gameplay Controller Awake"
expect log "Gameplay Controller OnEnable"
expect GameplayController:GamePlayController.LastClownHealth == 750
# First run of the game: the first-run objects are switched.
expect exists Canvas/FirstRunHelp
expect missing Opening/SkipButton
expect missing Canvas/HUD
frames 1
expect log "Gameplay Controller Start"

# The opening lasts 10 s.
run 9.9
expect GameplayController:GamePlayController.CurrentDayCount == 0
expect exists Opening
expect missing Player
run 0.2
expect missing Opening
expect exists HouseInterior
expect exists ClownEnemy
expect exists MissionStart
expect exists Canvas/HUD
expect MainDoor:NVX_NormalDoor.TypeOfSafe == Locked
expect GameplayController:GamePlayController.CurrentDayCount == 1
expect log "Health To Set 100"
expect Player:NVX_PlayerHealth.Health == 100
expect Player.position == (0,1,-4)

# Day 1 ends.
log clear
set Canvas/HUD.active false
call Player:NVX_PlayerHealth.TakeDamage 200
expect missing Player
expect exists #DeadPlayer
call GameplayController:GamePlayController.GameDidFailed
expect log "Game Failed"
expect missing #DeadPlayer
expect GameplayController:GamePlayController.CurrentDayCount == 2
expect log "Health To Set 80"
expect Player:NVX_PlayerHealth.Health == 80
expect exists Canvas/HUD
frames 30
expect Player:NVX_PlayerHealth.Health == 80
expect Canvas/DeathFade:CanvasGroup.alpha == 0

# Day 2 ends.
log clear
call Player:NVX_PlayerHealth.TakeDamage 200
expect exists #DeadPlayer
call GameplayController:GamePlayController.GameDidFailed
expect log "Game Failed"
expect missing #DeadPlayer
expect log "Health To Set 60"
expect Player:NVX_PlayerHealth.Health == 60
frames 30

# Day 3 ends.
log clear
call Player:NVX_PlayerHealth.TakeDamage 200
expect exists #DeadPlayer
call GameplayController:GamePlayController.GameDidFailed
expect log "Game Failed"
expect missing #DeadPlayer
expect log "Health To Set 40"
expect Player:NVX_PlayerHealth.Health == 40
frames 30

# Day 4 ends: the last day starts.
log clear
call Player:NVX_PlayerHealth.TakeDamage 200
expect exists #DeadPlayer
call GameplayController:GamePlayController.GameDidFailed
expect log "Game Failed"
expect missing #DeadPlayer
expect log "Health To Set 20"
expect Player:NVX_PlayerHealth.Health == 20
expect GameplayController:GamePlayController.CurrentDayCount == 5
frames 30

# Day 5 ends: the level has failed; the clown stays.
log clear
call Player:NVX_PlayerHealth.TakeDamage 200
expect exists #DeadPlayer
call GameplayController:GamePlayController.GameDidFailed
expect log "Game Failed"
expect nolog "Health To Set"
expect missing #DeadPlayer
frames 30
expect missing Player
expect exists ClownEnemy
expect GameplayController:GamePlayController.CurrentDayCount == 5
expect exists HouseInterior

# The next start of the level is no longer the first run: the first-run objects stay as they are.
load DayCycleTest
expect exists Opening/SkipButton
expect missing Canvas/FirstRunHelp
