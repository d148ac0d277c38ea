# One block of the five minutes: walk, look, run, strafe, use, examine, the flashlight, crouch.
axis Vertical 1
frames 50
axis "Mouse X" 1.5
frames 16
axis "Mouse X" 0
press Run
frames 30
release Run
axis Vertical 0
tap Interact
frames 10
tap View
frames 12
axis Horizontal -1
axis "Mouse Y" -0.5
frames 24
axis "Mouse Y" 0.5
frames 12
axis "Mouse Y" 0
axis Horizontal 0
tap Flashlight
key s down
frames 30
key s up
axis "Mouse X" -2
frames 14
axis "Mouse X" 0
press Crouch
axis Vertical 1
frames 40
release Crouch
axis Vertical 0
tap Flashlight
frames 76
