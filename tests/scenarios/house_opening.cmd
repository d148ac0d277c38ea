# The opening shows the house floor by floor and ends where the player stands: the roof deck,
# the attic, the first floor, the basement, the ground floor; the interior is there from its
# start, the screen is not black over it, and the tutorial's first hint waits for its end.
load Gameplay
frames 2
expect Canvas/DeathFade:CanvasGroup.alpha == 0
expect exists HouseInterior
run 1.5
expect Opening/OpeningCamera.position.y > 7.5
expect Opening/OpeningCamera.position.x < -6
run 2.7
expect Opening/OpeningCamera.position.y > 7.5
expect Opening/OpeningCamera.position.x > 9
run 2
expect Opening/OpeningCamera.position.y > 4
expect Opening/OpeningCamera.position.y < 5.5
run 1.8
expect Opening/OpeningCamera.position.y < -1
run 2.2
expect Opening/OpeningCamera.position.y > 1
expect Opening/OpeningCamera.position.y < 2
expect missing Tutorial/TutorialUI/LookHint
run 3
expect missing Opening
expect GameplayController:GamePlayController.CurrentDayCount == 1
expect Player/MouseLook/CamHolder/Camera.position.x > -0.1
expect Player/MouseLook/CamHolder/Camera.position.x < 0.1
expect Player/MouseLook/CamHolder/Camera.position.z > -1
expect Player/MouseLook/CamHolder/Camera.position.z < -0.8
expect Player/MouseLook/CamHolder/Camera.position.y > 1.6
expect Player/MouseLook/CamHolder/Camera.position.y < 1.8
expect missing Tutorial/TutorialUI/LookHint
run 3
expect Tutorial/TutorialUI/LookHint.active == true
