# The Playground from the console: the opening, the first day, the player walking from the hall
# through the kitchen door, taking the key that opens the nursery, his flashlight, the shotgun
# and shells from the hall table and a shot, and the next day after a death with the same shells.
load Playground
expect log "Gameplay Controller Awake"
expect missing Player
expect exists Opening
expect missing Canvas/HUD

# The opening lasts 1.5 s; then the first day starts with the front door locked behind him.
run 1.6
expect missing Opening
expect log "Health To Set 100"
expect Player:NVX_PlayerHealth.Health == 100
expect exists ClownEnemy
expect exists Canvas/HUD
expect Doors/FrontDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Locked
expect Player.position.z < -0.8
expect Canvas/HUD/HealthBar/Fill:Image.fillAmount == 1

# The pump shotgun and a box of shells on the hall table, by the arch: take both; the gun goes
# to the first equip slot, the shells straight into it. Then back to where the day started.
set Player.position (1.4, 0.905, 3.4)
set Player.rotation (0, 92.9, 0)
set Player/MouseLook:NVX_MouseLook.rotationY -38.7
frames 3
expect Player/MouseLook/CamHolder/Camera:NVX_RaycastManager.raycastedObjectType == Weapon
tap Interact
frames 3
expect missing ShotgunPickup
set Player.rotation (0, 66.8, 0)
set Player/MouseLook:NVX_MouseLook.rotationY -34.8
frames 3
expect Player/MouseLook/CamHolder/Camera:NVX_RaycastManager.raycastedObjectType == WeaponAmmo
tap Interact
frames 3
expect missing ShellsPickup
expect Player:NVX_WeaponsManager.itemSlot1 == PumpShotgun
expect Player/MouseLook/CamHolder/Camera/WeaponSway/PumpShotgun:NVX_PumpShotgun.ammoLeft == 8
expect Player/MouseLook/CamHolder/Camera/WeaponSway/PumpShotgun:NVX_PumpShotgun.currentAmmo == 5
set Player.position (0, 0.905, -0.9)
set Player.rotation (0, 0, 0)
set Player/MouseLook:NVX_MouseLook.rotationY 0
frames 2

# Forward up the hall, then turn to the kitchen door and walk up to it.
axis Vertical 1
run 1.1
axis Vertical 0
run 0.3
expect Player.position.z > 1.2
expect Player.position.z < 1.8
set Player.rotation (0, 90, 0)
axis Vertical 1
run 0.5
axis Vertical 0
run 0.3
expect Player.position.x > 0.8

# It is shut: walking on, he stops at it.
axis Vertical 1
run 1
axis Vertical 0
expect Player.position.x < 2.7
expect Player/MouseLook/CamHolder/Camera:NVX_RaycastManager.raycastedObjectType == Door

# "Interact" opens it, and he walks through into the kitchen.
tap Interact
run 1.3
expect Doors/KitchenDoor/Leaf:NVX_NormalDoor.isOpen == true
axis Vertical 1
run 1.2
axis Vertical 0
run 0.2
expect Player.position.x > 4
expect Player:FirstPersonController.isWalking == false

# The key on the kitchen table: look at it and take it; the nursery door unlocks at once.
set Player.position (7, 0.905, 0.4)
set Player.rotation (0, -52.6, 0)
set Player/MouseLook:NVX_MouseLook.rotationY -38
frames 3
expect Player/MouseLook/CamHolder/Camera:NVX_RaycastManager.raycastedObjectType == Key
tap Interact
frames 3
expect missing NurseryKey
expect Doors/NurseryDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Open

# The key opened its door and left its slot: the inventory says so, without a refusal nobody
# asked for, and hangs it on the key ring drawn from its own mesh.
tap Inventary
frames 2
expect Canvas/Inventory/Panel/ErrorLine:Text.text == "KEY USED"
expect Canvas/Inventory/Panel/ErrorLine:CanvasGroup.alpha == 1
expect Canvas/Inventory/Panel/Keys:InventoryKeyRing.keys[0] == "NURSERY KEY"
expect Canvas/Inventory/Panel/Keys/Key1:Image.sprite == "icon/key"
expect Canvas/Inventory/Panel/Keys/Key1/Name:Text.text == "NURSERY KEY"
tap Inventary
frames 2
expect missing Canvas/Inventory/Panel

# The flashlight comes on with "Flashlight" and runs its battery down while lit.
tap Flashlight
run 0.5
expect Player/MouseLook/CamHolder/Camera/Flashlight:NVX_Flashlight.lightOn == true
run 2
expect Player/MouseLook/CamHolder/Camera/Flashlight:NVX_Flashlight.currentHealth < 100
expect Canvas/HUD/BatteryBar/Fill:Image.fillAmount < 1

# Crouching lowers him; standing brings him back up.
tap Crouch
run 0.5
expect Player:CharacterController.height == 1.1
tap Crouch
run 0.5
expect Player:CharacterController.height == 1.8

# Key 1 draws it; a shot spends one shell.
key 1 down
frames 1
key 1 up
run 1
expect Player:NVX_WeaponsManager.activeItemSlot == 1
tap WeaponShoot
frames 2
expect log "Alerting Sounds"
expect Player/MouseLook/CamHolder/Camera/WeaponSway/PumpShotgun:NVX_PumpShotgun.currentAmmo == 4

# A death ends the day and the next one starts with less health.
log clear
call Player:NVX_PlayerHealth.TakeDamage 200
expect missing Player
expect exists #DeadPlayer
call GameplayController:GamePlayController.GameDidFailed
expect log "Game Failed"
expect log "Health To Set 80"
expect Player:NVX_PlayerHealth.Health == 80
frames 2
expect Canvas/HUD/HealthBar/Fill:Image.fillAmount == 0.8
expect GameplayController:GamePlayController.CurrentDayCount == 2
# The next day's player holds the same shells, and his first slot is the new shotgun.
expect Player/MouseLook/CamHolder/Camera/WeaponSway/PumpShotgun:NVX_PumpShotgun.currentAmmo == 4
expect Player/MouseLook/CamHolder/Camera/WeaponSway/PumpShotgun:NVX_PumpShotgun.ammoLeft == 8
expect Player:NVX_WeaponsManager.itemSlot1 == PumpShotgun
expect Player:NVX_WeaponsManager.activeItemSlot == 0

# Seen by the clown in the corridor, three steps away: the chainsaw, the kill, the next day.
log clear
set Player.position (-2, 0.905, 6.5)
set Player.rotation (0, -90, 0)
set ClownEnemy.position (-5, 0, 6.5)
set ClownEnemy.rotation (0, 90, 0)
frames 2
expect log "Turning On"
run 1.2
expect missing Player
expect exists #DeadPlayer
run 2.2
expect log "Game Failed"
expect log "Health To Set 60"
expect GameplayController:GamePlayController.CurrentDayCount == 3
expect exists Player
