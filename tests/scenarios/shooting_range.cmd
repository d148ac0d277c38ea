# The shooting range: draw the shotgun, fire at the clown; its health falls by the pellets that
# hit and the shot sends it toward the player; fire on until it dies and drops the final key.
load ShootingRange
run 0.5
expect exists Player
expect exists ClownEnemy
expect ClownEnemy:ScaryClownAI.Health == 600
# Blind it and put it on the dais with its back to the player, so only the shot can call it.
set ClownEnemy:RayofSight.InSightDistance 0
set ClownEnemy:ScaryClownAI.MoveToGO none
set ClownEnemy.position (0, 0.5, 12)
run 0.2
expect ClownEnemy:ScaryClownAI.MoveToGO == none
expect nolog "Alerting Sounds"
# Key 1 draws the shotgun of the first equip slot.
key 1 down
frames 1
key 1 up
run 1
expect Player:NVX_WeaponsManager.activeItemSlot == 1
expect Player:NVX_WeaponsManager.usingGun == true
expect Player/MouseLook/CamHolder/Camera/WeaponSway/PumpShotgun:NVX_PumpShotgun.currentAmmo == 5
# One shell: ten pellets of 30, every one on the clown's back.
tap WeaponShoot
frames 1
expect Player/MouseLook/CamHolder/Camera/WeaponSway/PumpShotgun:NVX_PumpShotgun.currentAmmo == 4
expect ClownEnemy:ScaryClownAI.Health == 300
expect log "Alerting Sounds"
expect ClownEnemy:ScaryClownAI.MoveToGO == Player
expect Player:NVX_WeaponsManager.alphaHit <= 0
run 0.1
expect Player:NVX_WeaponsManager.alphaHit > 0.9
# The second shell kills it: the final key drops where it fell.
run 1
expect missing FinalKey
tap WeaponShoot
frames 2
expect missing ClownEnemy
expect FinalKey.active == true
expect Player/MouseLook/CamHolder/Camera/WeaponSway/PumpShotgun:NVX_PumpShotgun.currentAmmo == 3
