# Five days, five deaths: every death requests the failure-screen ad, the first four start the
# next day with less health and a fresh banner, and the fifth shows the failure screen.
load Playground
run 2.2
expect GameplayController:GamePlayController.CurrentDayCount == 1
expect Canvas/Mission/Day:Text.text == "Day 1"
# The first banner is over before the day ends (a day starting under it keeps it).
run 1
log clear
call ClownEnemy:FinalAttack.StartFinalAttack
run 3.2
expect log "Game Failed"
expect log "Trying To Show Ad GameFail"
expect GameplayController:GamePlayController.CurrentDayCount == 2
expect Canvas/Mission/Day:Text.text == "Day 2"
expect log "Health To Set 80"
run 4.5
log clear
call ClownEnemy:FinalAttack.StartFinalAttack
run 3.2
expect log "Trying To Show Ad GameFail"
expect GameplayController:GamePlayController.CurrentDayCount == 3
expect Canvas/Mission/Day:Text.text == "Day 3"
run 4.5
log clear
call ClownEnemy:FinalAttack.StartFinalAttack
run 3.2
expect log "Trying To Show Ad GameFail"
expect GameplayController:GamePlayController.CurrentDayCount == 4
run 4.5
log clear
call ClownEnemy:FinalAttack.StartFinalAttack
run 3.2
expect log "Trying To Show Ad GameFail"
expect GameplayController:GamePlayController.CurrentDayCount == 5
expect log "Health To Set 20"
expect missing GameplayScreens/GameFailScreen
run 4.5
log clear
call ClownEnemy:FinalAttack.StartFinalAttack
run 3.2
expect log "Game Failed"
expect log "Trying To Show Ad GameFail"
expect log "Level failed by the last day's death"
expect GameplayScreens/GameFailScreen.active == true
expect GameplayController:GamePlayController.CurrentDayCount == 5
expect exists ClownEnemy
expect missing Player
expect missing GameplayScreens/GameCompleteScreen
