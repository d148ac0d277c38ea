# Accessibility from a fresh install: the brightness screen of the first start, captions switched
# on in the accessibility page, the clown heard coming (each caption line with where it is and
# how far), then "Interact" rebound on the controls page and a door opened with the new key.
load MainMenu
frames 2
expect exists SettingsCanvas/Brightness/Page
expect log "Brightness: first start, calibration shown"
call SettingsCanvas/Brightness/Page/Slider:Slider.SetValue 1.3
expectpref Brightness == 1.3
call SettingsCanvas/Brightness:BrightnessScreen.Confirm
expectpref BrightnessCalibrated == 1
expect missing SettingsCanvas/Brightness/Page

# Captions are off until the player switches them on.
expectpref Captions absent
call Menu:NVX_SimpleMenu.SettingsToggle
run 0.5
call SettingsCanvas/Settings/Panel/AccessibilityButton:Button.Press
frames 2
expect SettingsCanvas/Accessibility/Panel/Captions:Toggle.isOn == false
call SettingsCanvas/Accessibility/Panel/Captions:Toggle.SetIsOn true
expectpref Captions == 1

# The clown comes up the hall on the player's left: its saw, its sight of him, its laugh and
# steps are captioned, each with its side and distance, and the score's change too.
load Playground
run 1.6
expect GameplayScreens/Captions:Captions.shownCount <= 3
log clear
set Player.rotation (0, 90, 0)
set ClownEnemy.position (0, 0, 8)
run 1.2
expect log "Caption: Tense music"
expect log "Caption: ← Chainsaw"
expect log "Caption: The clown has seen you"
expect log "Caption: ← Clown laughing, near"
expect GameplayScreens/Captions:Captions.shownCount == 3
expect exists GameplayScreens/Captions/Line2

# "Interact" rebound to G on the controls page; the player's bindings are stored at once.
load MainMenu
frames 2
expect missing SettingsCanvas/Brightness/Page
call Menu:NVX_SimpleMenu.SettingsToggle
run 0.5
call SettingsCanvas/Settings/Panel/AccessibilityButton:Button.Press
frames 2
call SettingsCanvas/Accessibility/Panel/ControlsButton:Button.Press
frames 2
expect exists SettingsCanvas/Controls/Panel/List
log clear
call SettingsCanvas/Controls:ControlsScreen.BeginCapture Interact
frames 1
key f down
frames 1
key f up
frames 1
expect log "Controls: f refused for Interact: View has it"
call SettingsCanvas/Controls:ControlsScreen.BeginCapture Interact
frames 1
key g down
frames 1
key g up
frames 1
expect log "Controls: Interact is now g"

# Back in the house: at the kitchen door E does nothing now, G opens it.
load Playground
run 1.6
set ClownEnemy.position (-6.5, 0, 12.5)
set Player.position (2.2, 0.905, 1.5)
set Player.rotation (0, 90, 0)
set Player/MouseLook:NVX_MouseLook.rotationY 0
frames 3
expect Player/MouseLook/CamHolder/Camera:NVX_RaycastManager.raycastedObjectType == Door
key e down
frames 1
key e up
run 1.3
expect Doors/KitchenDoor/Leaf:NVX_NormalDoor.isOpen == false
key g down
frames 1
key g up
run 1.3
expect Doors/KitchenDoor/Leaf:NVX_NormalDoor.isOpen == true
