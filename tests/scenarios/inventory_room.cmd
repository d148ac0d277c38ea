# A walk through the inventory room: the player examines the cellar key and takes it, which
# unlocks the cellar door at once; he tries a wrong and then the right code on the keypad; then
# he fills his three loot slots with things that stay there and finds the fourth refused.
# He turns with `set Player.rotation`; each tap is followed by its press and release frames.
load InventoryTest
frames 2
expect Canvas/Inventory:NVX_InventoryManager.freeSlotsCount == 3
expect CellarDoor:NVX_NormalDoor.TypeOfSafe == Locked

# The key lies straight ahead; "Interact" alone does not take it.
set Player.rotation (0,0,0)
frames 1
expect Player/CamHolder/Camera:NVX_RaycastManager.raycastedObjectType == "Key"
tap Interact
frames 2
expect exists CellarKey
tap View
frames 2
expect Player/CamHolder/Camera:NVX_RaycastManager.examining == true
expect Player:NVX_Stamina.busy == true
run 1
expect CellarKey.position == (0,1.7,0.5)
expect CellarKey:NVX_InventoryItem.ObjectKnown == true
expect Canvas/itemName:Text.text == "Cellar key"
tap Interact
frames 2
expect Canvas/itemInteraction:Text.text == "ITEM PICKED"
expect missing CellarKey
expect CellarDoor:NVX_NormalDoor.TypeOfSafe == Open
expect Player/CamHolder/Camera:NVX_RaycastManager.examining == false
expect Player:NVX_Stamina.busy == false
expect Canvas/Inventory:NVX_InventoryManager.freeSlotsCount == 3

# The unlocked cellar door swings open.
set Player.rotation (0,20,0)
frames 1
tap Interact
frames 2
expect CellarDoor:NVX_NormalDoor.isOpen == true
run 1.1

# The keypad: 1 1 is wrong and sticks; clear, then 2 1 opens its door.
set Player.rotation (0,240,0)
frames 1
tap Interact
frames 2
tap Interact
frames 2
set Player.rotation (0,300,0)
frames 1
tap Interact
frames 2
expect Canvas/CodeField:InputField.characterLimit == 2
expect Keypad:NVX_KeypadManager.stuck == true
expect KeypadDoor:NVX_NormalDoor.TypeOfSafe == Locked
set Player.rotation (0,260,0)
frames 1
tap Interact
frames 2
expect Canvas/CodeField:InputField.characterLimit == 2
set Player.rotation (0,280,0)
frames 1
tap Interact
frames 2
expect Keypad:NVX_KeypadManager.stuck == false
expect Canvas/CodeField:InputField.characterLimit == 0
set Player.rotation (0,260,0)
frames 1
tap Interact
frames 2
set Player.rotation (0,240,0)
frames 1
tap Interact
frames 2
set Player.rotation (0,300,0)
frames 1
tap Interact
frames 2
expect KeypadDoor:NVX_NormalDoor.TypeOfSafe == Open
expect missing Key1

# Filling the loot: rounds without their pistol, a medkit at full health and batteries without
# the flashlight all stay in it.
set Player.rotation (0,40,0)
frames 1
tap View
frames 2
run 1
tap Interact
frames 2
expect Canvas/Inventory:NVX_InventoryManager.freeSlotsCount == 2
set Player.rotation (0,100,0)
frames 1
tap View
frames 2
run 1
tap Interact
frames 2
expect Canvas/Inventory:NVX_InventoryManager.freeSlotsCount == 1
set Player.rotation (0,340,0)
frames 1
tap View
frames 2
run 1
tap Interact
frames 2
expect Canvas/Inventory:NVX_InventoryManager.freeSlotsCount == 0
expect missing Batteries

# A fourth thing does not fit: the candy up on the shelf is refused and stays.
set Player/CamHolder/Camera:NVX_MouseLook.rotationY 18
set Player.rotation (0,10,0)
frames 1
expect Player/CamHolder/Camera:NVX_RaycastManager.raycastedObjectType == "Consumable"
tap View
frames 2
run 1
tap Interact
frames 2
expect Canvas/itemInteraction:Text.text == "INVENTORY IS FULL"
expect exists Candy
tap View
frames 2
expect Player/CamHolder/Camera:NVX_RaycastManager.examining == false

# The panel shows what was stored.
tap Inventary
frames 2
expect Canvas/Inventory/Panel/Loot1:NVX_InventorySlot.itemName == "Pistol rounds"
expect Canvas/Inventory/Panel/Loot2:NVX_InventorySlot.itemName == "Medkit"
expect Canvas/Inventory/Panel/Loot3:NVX_InventorySlot.itemName == "Batteries"
expect Canvas/Inventory/Panel/Loot1/Quantity:Text.text == "8"
tap Inventary
frames 2
expect missing Canvas/Inventory/Panel
