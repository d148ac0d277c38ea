# The first-run tutorial walked through: look, walk, flashlight, use, inventory, each hint after
# its delay and gone once done, the done list growing; then the next start has no tutorial.
load Playground
expect Tutorial.active == true
run 1
expect missing Tutorial/TutorialUI/LookHint
run 2.2
expect Tutorial/TutorialUI/LookHint.active == true
expect Tutorial/TutorialUI/LookHint/Keys.active == true
expect missing Tutorial/TutorialUI/LookHint/Finger
expect Canvas/HUD/Crosshair.active == true
# Input before its hint counts for nothing: the flashlight now leaves the tutorial where it is.
tap Flashlight
frames 3
expect Tutorial:TutotialManager.CurrentHelpToShowShownIndex == 0
axis "Mouse X" 1
run 0.7
axis "Mouse X" 0
expect missing Tutorial/TutorialUI/LookHint
expect Tutorial/TutorialUI/Done/LookDone.active == true
run 0.6
expect Tutorial/TutorialUI/WalkHint.active == true
axis Vertical 1
run 1
axis Vertical 0
expect Tutorial/TutorialUI/Done/WalkDone.active == true
run 1
expect Tutorial/TutorialUI/LightHint.active == true
tap Flashlight
frames 3
expect Tutorial/TutorialUI/Done/LightDone.active == true
run 1
expect Tutorial/TutorialUI/UseHint.active == true
tap Interact
frames 3
run 1
expect Tutorial/TutorialUI/BagHint.active == true
tap Inventary
frames 3
expect log "Tutorial done"
expect missing Tutorial/TutorialUI
# The bag closed again, every control is there.
tap Inventary
run 0.5
expect Canvas/HUD/Crosshair.active == true
# The next start of the game: no tutorial.
load Playground
run 4
expect missing Tutorial/TutorialUI/LookHint
expect Canvas/HUD/Crosshair.active == true
