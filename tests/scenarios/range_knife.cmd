# The knife in the shooting range: key 3 draws it; a swing at a steel target knocks it down and
# shows the hit marker, alerting nobody; a swing at a barrel dents nothing and sets nothing off.
load ShootingRange
run 0.5
expect exists Player
set ClownEnemy:RayofSight.InSightDistance 0
set ClownEnemy:ScaryClownAI.MoveToGO none
set ClownEnemy.position (0, 0.5, 12)
key 3 down
frames 1
key 3 up
run 1
expect Player:NVX_WeaponsManager.activeItemSlot == 3
expect Player:NVX_WeaponsManager.usingGun == false
expect Player/MouseLook/CamHolder/Camera/WeaponSway/Knife:NVX_MeleeWeapon.isActive == true

# Up to the first target, looking down at its face, and a swing: the blade strikes a fifth of a
# second in, the target falls, the hit marker shows.
set Player.position (4.5, 0.905, -6.9)
set Player.rotation (0, 0, 0)
set Player/MouseLook:NVX_MouseLook.rotationY -53.7
frames 2
log clear
tap WeaponShoot
frames 1
expect Player/MouseLook/CamHolder/Camera/WeaponSway/Knife:NVX_MeleeWeapon.isAttacking == true
expect Player/MouseLook/CamHolder/Camera/WeaponSway/Knife:NVX_MeleeWeapon.hitCount == 0
run 0.3
expect Player/MouseLook/CamHolder/Camera/WeaponSway/Knife:NVX_MeleeWeapon.hitCount == 1
expect Player:NVX_WeaponsManager.alphaHit > 0.8
expect nolog "Alerting Sounds"
run 0.5
expect Player/MouseLook/CamHolder/Camera/WeaponSway/Knife:NVX_MeleeWeapon.isAttacking == false

# The barrel beside the path: struck, it stays whole.
set Player.position (2.5, 0.905, 4)
set Player/MouseLook:NVX_MouseLook.rotationY -55
frames 2
tap WeaponShoot
run 0.6
expect Player/MouseLook/CamHolder/Camera/WeaponSway/Knife:NVX_MeleeWeapon.hitCount == 2
expect Barrels/Barrel1:NVX_ExplodingBarrel.exploded == false
expect Barrels/Barrel1:NVX_ExplodingBarrel.health == 30
