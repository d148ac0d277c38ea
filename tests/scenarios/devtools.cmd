# The developer tools' scene: every tool is there, the screenshot number goes on from the stored
# one, the sequence runs from I to O, and the save demonstration puts the block back.
prefs set ImageName int 41
load DevTools
run 0.5
expect DevCamera:ScreenShotScript.imageName == 41
expect exists DevCamera
expect DevCamera:FPSDisplay.deltaTime > 0
expect Sparks:FPSParticleSystemScaler.oldScale == 1
expect exists Tools
key f down
frames 1
key f up
frames 1
expect log "Image 42.png"
# Two seconds of an image sequence at 12 frames a second.
log clear
key i down
frames 1
key i up
frames 1
expect DevCamera:ScreenShotScript.TakingScreenShots == true
run 2
expect log "Image 66.png"
expect nolog "Image 68.png"
key o down
frames 1
key o up
frames 1
expect DevCamera:ScreenShotScript.TakingScreenShots == false
# Pause and resume.
key p down
frames 1
key p up
frames 1
expect log "Pause"
expect DevCamera:ScreenShotScript.paused == true
key p down
frames 1
key p up
frames 1
expect log "Resume"
# Save, move, load.
call Tools:_GameSaveLoad.Save
expect log "File written."
set SaveBlock.position (5, 0.4, 5)
call Tools:_GameSaveLoad.Load
expect log "File Read"
expect SaveBlock.position == (0, 0.4, 0)
