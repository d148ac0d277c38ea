# The house's HUD is the Playground's (one template for both): the day counter, the objective
# shown again on "Objective", the opaque inventory panel whose key ring holds the nursery's key
# once it opened its door, and the first start's hints hidden with the HUD under the panel.
load Gameplay
run 18
expect GameplayController:GamePlayController.CurrentDayCount == 1
expect exists Canvas/HUD
expect Canvas/HUD/Status:Text.text == "DAY 1 / 5"
expect Canvas/HUD/examineControls:RectTransform.anchoredPosition == (0, -114)
expect exists Tutorial/TutorialUI
# Out of the clown's reach on the porch, behind the locked front door.
set Player.position (0, 1, -3.5)

# The objective again, on demand, after its banner faded.
run 6
expect missing Canvas/Mission
tap Objective
frames 2
expect Canvas/Mission:CanvasGroup.alpha > 0.9
expect Canvas/Mission/Task.active == true

# The nursery's key opens its door and hangs on the ring, drawn from its own mesh.
call NurseryKey:NVX_InventoryItem.AddItem
run 1
call Canvas/Inventory:NVX_InventoryManager.UseAllItemsIfNotAlready
run 0.5
expect Doors/NurseryDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Open
tap Inventary
frames 2
expect Canvas/Inventory/Panel:Image.color == (0.025, 0.022, 0.02, 1)
expect Canvas/Inventory/Panel/Equip1:Image.sprite == "inventory_slot"
expect Canvas/Inventory/Panel/Keys:InventoryKeyRing.keys[0] == "NURSERY KEY"
expect Canvas/Inventory/Panel/Keys/Key1:Image.sprite == "icon/key"
expect Canvas/Inventory/Panel/Keys/Key1/Name:Text.text == "NURSERY KEY"
expect missing Canvas/HUD
expect missing Tutorial/TutorialUI
tap Inventary
frames 2
expect missing Canvas/Inventory/Panel
expect exists Canvas/HUD
expect exists Tutorial/TutorialUI
