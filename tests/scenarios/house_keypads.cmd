# The house's two keypads, each with its own code drawn at start, its own display and its own
# field: the kitchen's code glows over the train, the cell's comes with the train's arrival. Each
# code opens only its own door, what is typed on one keypad is not on the other, and each field
# shows only while its keypad is in use.
load Gameplay
run 18
set Player.position (0, 1, -3.5)
expect Hall/Keypad:NVX_KeypadManager.validCode == "35083"
expect Living/CellKeypad:NVX_KeypadManager.validCode == "48631"
expect Hall/CodeDisplay:DigitTextMesh.text == "35083"
expect missing Living/PassCode
expect Canvas/CodeField:CanvasGroup.alpha == 0
expect Canvas/CellCodeField:CanvasGroup.alpha == 0

# The cell's code on the hall's keypad opens nothing.
call Hall/Keypad/Key4:NVX_KeypadButton.Press
call Hall/Keypad/Key8:NVX_KeypadButton.Press
call Hall/Keypad/Key6:NVX_KeypadButton.Press
call Hall/Keypad/Key3:NVX_KeypadButton.Press
call Hall/Keypad/Key1:NVX_KeypadButton.Press
call Hall/Keypad/KeySubmit:NVX_KeypadButton.Press
frames 2
expect Canvas/CodeField:InputField.text == "48631"
expect Canvas/CodeField:CanvasGroup.alpha == 1
expect Canvas/CellCodeField:CanvasGroup.alpha == 0
expect Hall/Keypad:NVX_KeypadManager.stuck == true
expect Doors/KitchenDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Locked
expect Living/Cell/Gate:NVX_NormalDoor.TypeOfSafe == Locked

# The kitchen's code on the cell's keypad: refused there, typed into the cell's own field; the
# hall's stays as it was.
call Living/CellKeypad/Key3:NVX_KeypadButton.Press
call Living/CellKeypad/Key5:NVX_KeypadButton.Press
call Living/CellKeypad/Key0:NVX_KeypadButton.Press
call Living/CellKeypad/Key8:NVX_KeypadButton.Press
call Living/CellKeypad/Key3:NVX_KeypadButton.Press
call Living/CellKeypad/KeySubmit:NVX_KeypadButton.Press
frames 2
expect Canvas/CellCodeField:InputField.text == "35083"
expect Canvas/CellCodeField:CanvasGroup.alpha == 1
expect Living/CellKeypad:NVX_KeypadManager.stuck == true
expect Canvas/CodeField:InputField.text == "48631"
expect Doors/KitchenDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Locked
expect Living/Cell/Gate:NVX_NormalDoor.TypeOfSafe == Locked

# Each keypad's own code, after its own clear key, opens its own door only.
call Hall/Keypad/KeyClear:NVX_KeypadButton.Press
expect Canvas/CodeField:InputField.text == ""
expect Canvas/CellCodeField:InputField.text == "35083"
call Hall/Keypad/Key3:NVX_KeypadButton.Press
call Hall/Keypad/Key5:NVX_KeypadButton.Press
call Hall/Keypad/Key0:NVX_KeypadButton.Press
call Hall/Keypad/Key8:NVX_KeypadButton.Press
call Hall/Keypad/Key3:NVX_KeypadButton.Press
call Hall/Keypad/KeySubmit:NVX_KeypadButton.Press
run 1
expect Doors/KitchenDoor/Leaf:NVX_NormalDoor.TypeOfSafe == Open
expect Living/Cell/Gate:NVX_NormalDoor.TypeOfSafe == Locked
call Living/CellKeypad/KeyClear:NVX_KeypadButton.Press
call Living/CellKeypad/Key4:NVX_KeypadButton.Press
call Living/CellKeypad/Key8:NVX_KeypadButton.Press
call Living/CellKeypad/Key6:NVX_KeypadButton.Press
call Living/CellKeypad/Key3:NVX_KeypadButton.Press
call Living/CellKeypad/Key1:NVX_KeypadButton.Press
call Living/CellKeypad/KeySubmit:NVX_KeypadButton.Press
run 1
expect Living/Cell/Gate:NVX_NormalDoor.TypeOfSafe == Open
expect Canvas/CodeField:InputField.text == "35083"
expect Canvas/CellCodeField:InputField.text == "48631"

# Both fields go once their keypads are left alone.
run 4
expect Canvas/CodeField:CanvasGroup.alpha == 0
expect Canvas/CellCodeField:CanvasGroup.alpha == 0
