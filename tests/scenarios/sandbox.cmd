# The sandbox scene runs its behaviours from the file.
load Sandbox
expect exists Turntable
expect exists Windmill/Hub/Blades
expect missing Lamp
expect Turntable:Spinner.speed == 90
run 1
# 90 degrees a second for one second
expect Turntable.rotation.y == 90
expect Windmill/Hub/Blades:Spinner.turns == 0
run 2
expect Windmill/Hub/Blades:Spinner.turns >= 1
set Turntable:Spinner.speed 0
run 1
expect Turntable.rotation.y == 270
call Turntable:Spinner.Reverse
set Lamp.active true
expect exists #Light
prefs set SandboxVisits int 3
prefs get SandboxVisits
