# The game from its first scene to a failed level and back to the main menu, on a fresh install:
# first scene, loading, main menu, settings (difficulty 2 and a language), level selection, the
# level, pause and resume, five deaths, the failure screen, and home to the main menu; the stored
# keys checked along the way.
load Intro
expect exists Intro
expectpref TOLVSceneToLoadName absent
# The title animation, then the main menu without the loading scene.
run 2.4
expect exists Intro
run 0.2
expect exists Menu
expect missing Intro


# Settings: opening the panel writes the defaults of the settings never stored.
call Menu:NVX_SimpleMenu.SettingsToggle
run 0.5
expect exists SettingsCanvas/Settings
expectpref DifficultyLevel == 2
expectpref QualityLevel == 1
expectpref MouseSensitivity == 0.25
expectpref FarSettings absent
expect SettingsCanvas/Settings/Panel/ViewDistance:Slider.value == 2
expect SettingsCanvas/Settings/Panel/Difficulty:Dropdown.value == 2
# Hard, then medium again: each choice is stored at once.
call SettingsCanvas/Settings/Panel/Difficulty:Dropdown.SetValue 3
expectpref DifficultyLevel == 3
call SettingsCanvas/Settings/Panel/Difficulty:Dropdown.SetValue 2
expectpref DifficultyLevel == 2
# A language: every visible text changes at once, and the choice is stored.
expect SettingsCanvas/Settings/Panel/Heading:Text.text == "SETTINGS"
call SettingsCanvas/Settings/Panel/Language:Dropdown.SetValue 1
frames 1
expectpref Language == "Deutsch"
expect SettingsCanvas/Settings/Panel/Heading:Text.text == "EINSTELLUNGEN"
expect Canvas/Play/Label:Text.text == "SPIELEN"
expect SettingsCanvas/Settings/Panel/Difficulty/Caption:Text.text == "Mittel"
call Menu:NVX_SimpleMenu.SettingsToggle
run 1.1
expect missing SettingsCanvas/Settings

# Play: through the loading scene to the level selection.
call Menu:MainMenuButtons.StartButtonPressed
frames 2
expect exists Loader
expectpref TOLVSceneToLoadName == ""
expect log "Executing WithoudLoading With Delay"
run 0.6
expect Loader:LoadingScreen.shownProgress > 0.3
expect Loader:LoadingScreen.shownProgress < 1
run 1
expect exists Selection
expectpref UnlockedLevelsCount == 1
# The main menu's ads start-up wrote the number of levels of the level list, though its download
# failed (no server in the tests).
expectpref TotalLevels == 10
expect Canvas/Levels/Level1:LevelSelectionButton.locked == false
expect Canvas/Levels/Level2:LevelSelectionButton.locked == true
expect Canvas/Heading:Text.text == "WÄHLE EIN LEVEL"

# The first level.
call Canvas/Levels/Level1:Button.Press
call Selection:SelectionSceneButtons.NextButtonPressed
expectpref SelectedLevel == 0
run 2
expect exists GameplayScreens
expect missing GameplayScreens/PauseScreen
expect log "Ad request ShowGamePlayStartAdd"
# The house's opening flythrough, then the first day.
run 16
expect exists Player

# Pause and resume.
call GameplayScreens/PauseButton:Button.Press
expect exists GameplayScreens/PauseScreen
expecthalt 0.01
expect log "Ad request ShowGamePausedAdd"
# The back key opens the exit dialogue over the pause; closing it leaves play halted behind the
# pause screen.
key escape down
frames 1
key escape up
expect exists GameplayExitDialogue
expecthalt 0.01
call GameplayExitDialogue/Panel/No:Button.Press
frames 1
expect missing GameplayExitDialogue
expect exists GameplayScreens/PauseScreen
expecthalt 0.01
call GameplayScreens/PauseScreen/Panel/Resume:Button.Press
expect missing GameplayScreens/PauseScreen
expecthalt 1

# Five deaths: the first four start the next day, the fifth fails the level.
call GameplayController:GamePlayController.GameDidFailed
call GameplayController:GamePlayController.GameDidFailed
call GameplayController:GamePlayController.GameDidFailed
call GameplayController:GamePlayController.GameDidFailed
expect missing GameplayScreens/GameFailScreen
expect GameplayController:GamePlayController.CurrentDayCount == 5
call GameplayController:GamePlayController.GameDidFailed
expect exists GameplayScreens/GameFailScreen
expect GameplayScreens:GameplayScreensHandler.outcome == Failed
expecthalt 0.01
expect GameplayScreens/GameFailScreen/Panel/Heading:Text.text == "DU BIST TOT"

# Home: the level selection, and back to the main menu.
call GameplayScreens/GameFailScreen/Panel/Home:Button.Press
run 2
expect exists Selection
expectpref UnlockedLevelsCount == 1
expecthalt 1
# The back key of the level selection: straight to the main menu.
key escape down
frames 1
key escape up
frames 1
expect exists Menu
expect log "selectionscene Back 2"
expectpref Language == "Deutsch"
expectpref DifficultyLevel == 2
