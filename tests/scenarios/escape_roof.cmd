# The escape over the roof: the roof door, locked until its key is used, opens and flies the
# view up to the helicopter; the escape takes player and clown out of play, spins the rotor up
# and flies off, and the level ends in the completion screen.
load Playground
run 2.2
expect GameplayController:GamePlayController.CurrentDayCount == 1
expect RoofDoor/LockedSign.active == true
expect exists RoofDoorWatch
# What the roof key does when it is used on the door.
call RoofDoor/Leaf:NVX_NormalDoor.UnlockDoor
frames 2
expect missing RoofDoorWatch
expect RoofDoor/Leaf:NVX_NormalDoor.isOpen == true
expect Roof/RoofCamera.active == true
run 3.5
expect Roof/Escape.active == true
expect missing Player
expect missing ClownEnemy
expect Roof/ClownOnRoof.active == true
expect Roof/Leave.active == true
expect missing Roof/LeaveWithJin
expect missing Roof/Helicopter/Captive
expect log "Level completed by the escape"
# The rotor spins up while the helicopter waits on the pad.
run 1.5
expect Roof/Helicopter.position.y < 3.2
run 0.5
expect Roof/Helicopter:HelicopterControl.CurrentWingSpeed >= 900
# Off the pad and away; the screen goes black and the completion screen comes.
run 3
expect Roof/Helicopter.position.y > 8
expect EndingCanvas/Closing.active == true
expect missing GameplayScreens/GameCompleteScreen
run 4
expect EndingCanvas/Escaped.active == true
expect log "Trying To Show Ad GameComplete"
expect GameplayScreens/GameCompleteScreen.active == true
expect log "Completion screen"
expect GameplayController:GamePlayController.CurrentDayCount == 1
