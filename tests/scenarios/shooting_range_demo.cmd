# The shooting range's demonstration plays itself: the player turned to his bearing and pitch,
# the shotgun drawn, the clown blinded on the dais, then the turn to the side and its step, and
# the trigger pulled at the demonstration's times (1.5, 2.6 and 3.6 s). What it drives is bound on
# the day's "GetPlayer", never searched for a frame.
load ShootingRangeDemo
run 1
expect Player:NVX_WeaponsManager.activeItemSlot == 1
expect Player/MouseLook:NVX_MouseLook.rotationY == -2
expect ClownEnemy:RayofSight.InSightDistance == 0
run 1.5
expect Player/MouseLook:NVX_MouseLook.rotationY == -4
expect Player/MouseLook/CamHolder/Camera/WeaponSway/PumpShotgun:NVX_PumpShotgun.currentAmmo == 4
run 2
expect Player/MouseLook/CamHolder/Camera/WeaponSway/PumpShotgun:NVX_PumpShotgun.currentAmmo == 2
