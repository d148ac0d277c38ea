# A minute of the Playground at 64 frames a second, driven only as a player drives it:
# walking, running, strafing, looking, using, examining, the flashlight, the pause menu.
# replay_test.sh records it and replays the recording.
load Playground
run 2
axis Vertical 1
frames 60
axis "Mouse X" 1.5
frames 20
axis "Mouse X" 0
frames 40
axis Vertical 0
frames 10
press Run
axis Vertical 1
frames 45
release Run
axis Vertical 0
tap Interact
frames 12
tap View
frames 20
axis Horizontal -1
frames 40
axis Horizontal 0
axis "Mouse Y" -1
frames 12
axis "Mouse Y" 1
frames 12
axis "Mouse Y" 0
tap Flashlight
frames 30
key w down
frames 50
key w up
key d down
frames 30
key d up
axis "Mouse X" -2
frames 30
axis "Mouse X" 0
frames 10
tap PauseMenu
frames 40
tap PauseMenu
frames 20
press Crouch
axis Vertical -1
frames 40
release Crouch
axis Vertical 0
frames 20
axis Vertical 1
frames 60
axis "Mouse X" 1.5
frames 20
axis "Mouse X" 0
frames 40
axis Vertical 0
frames 10
press Run
axis Vertical 1
frames 45
release Run
axis Vertical 0
tap Interact
frames 12
tap View
frames 20
axis Horizontal -1
frames 40
axis Horizontal 0
axis "Mouse Y" -1
frames 12
axis "Mouse Y" 1
frames 12
axis "Mouse Y" 0
tap Flashlight
frames 30
key w down
frames 50
key w up
key d down
frames 30
key d up
axis "Mouse X" -2
frames 30
axis "Mouse X" 0
frames 10
tap PauseMenu
frames 40
tap PauseMenu
frames 20
press Crouch
axis Vertical -1
frames 40
release Crouch
axis Vertical 0
frames 20
axis Vertical 1
frames 60
axis "Mouse X" 1.5
frames 20
axis "Mouse X" 0
frames 40
axis Vertical 0
frames 10
press Run
axis Vertical 1
frames 45
release Run
axis Vertical 0
tap Interact
frames 12
tap View
frames 20
axis Horizontal -1
frames 40
axis Horizontal 0
axis "Mouse Y" -1
frames 12
axis "Mouse Y" 1
frames 12
axis "Mouse Y" 0
tap Flashlight
frames 30
key w down
frames 50
key w up
key d down
frames 30
key d up
axis "Mouse X" -2
frames 30
axis "Mouse X" 0
frames 10
tap PauseMenu
frames 40
tap PauseMenu
frames 20
press Crouch
axis Vertical -1
frames 40
release Crouch
axis Vertical 0
frames 20
axis Vertical 1
frames 60
axis "Mouse X" 1.5
frames 20
axis "Mouse X" 0
frames 40
axis Vertical 0
frames 10
press Run
axis Vertical 1
frames 45
release Run
axis Vertical 0
tap Interact
frames 12
tap View
frames 20
axis Horizontal -1
frames 40
axis Horizontal 0
axis "Mouse Y" -1
frames 12
axis "Mouse Y" 1
frames 12
axis "Mouse Y" 0
tap Flashlight
frames 30
key w down
frames 50
key w up
key d down
frames 30
key d up
axis "Mouse X" -2
frames 30
axis "Mouse X" 0
frames 10
tap PauseMenu
frames 40
tap PauseMenu
frames 20
press Crouch
axis Vertical -1
frames 40
release Crouch
axis Vertical 0
frames 20
axis Vertical 1
frames 60
axis "Mouse X" 1.5
frames 20
axis "Mouse X" 0
frames 40
axis Vertical 0
frames 10
press Run
axis Vertical 1
frames 45
release Run
axis Vertical 0
tap Interact
frames 12
tap View
frames 20
axis Horizontal -1
frames 40
axis Horizontal 0
axis "Mouse Y" -1
frames 12
axis "Mouse Y" 1
frames 12
axis "Mouse Y" 0
tap Flashlight
frames 30
key w down
frames 50
key w up
key d down
frames 30
key d up
axis "Mouse X" -2
frames 30
axis "Mouse X" 0
frames 10
tap PauseMenu
frames 40
tap PauseMenu
frames 20
press Crouch
axis Vertical -1
frames 40
release Crouch
axis Vertical 0
frames 20
axis Vertical 1
frames 60
axis "Mouse X" 1.5
frames 20
axis "Mouse X" 0
frames 40
axis Vertical 0
frames 10
press Run
axis Vertical 1
frames 45
release Run
axis Vertical 0
tap Interact
frames 12
tap View
frames 20
axis Horizontal -1
frames 40
axis Horizontal 0
axis "Mouse Y" -1
frames 12
axis "Mouse Y" 1
frames 12
axis "Mouse Y" 0
tap Flashlight
frames 30
key w down
frames 50
key w up
key d down
frames 30
key d up
axis "Mouse X" -2
frames 30
axis "Mouse X" 0
frames 10
tap PauseMenu
frames 40
tap PauseMenu
frames 20
press Crouch
axis Vertical -1
frames 40
release Crouch
axis Vertical 0
frames 20
axis Vertical 1
frames 60
axis "Mouse X" 1.5
frames 20
axis "Mouse X" 0
frames 40
axis Vertical 0
frames 10
press Run
axis Vertical 1
frames 45
release Run
axis Vertical 0
tap Interact
frames 12
tap View
frames 20
axis Horizontal -1
frames 40
axis Horizontal 0
axis "Mouse Y" -1
frames 12
axis "Mouse Y" 1
frames 12
axis "Mouse Y" 0
tap Flashlight
frames 30
key w down
frames 50
key w up
key d down
frames 30
key d up
axis "Mouse X" -2
frames 30
axis "Mouse X" 0
frames 10
tap PauseMenu
frames 40
tap PauseMenu
frames 20
press Crouch
axis Vertical -1
frames 40
release Crouch
axis Vertical 0
frames 20
echo done
