#pragma once
// The controls page of the settings: every virtual button and axis of the bindings, each with
// what drives it from the keyboard or mouse and from a gamepad. Pressing a binding's key or
// gamepad field waits for the next key, mouse button or gamepad button (Escape gives up) and
// binds it. A control another binding already has is refused, or, with "Swap on clash" on,
// the two bindings trade. RESET brings the shipped controls back. Every change is stored at
// once as the player's bindings.yaml in the data folder, which the game reads at its next start.
// Axes moved by the mouse, the wheel or a stick are listed but keep their devices.
#include <string>
#include <vector>

#include "engine/input/Bindings.h"
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class ControlsScreen : public eng::Behaviour {
    ENG_CLASS(ControlsScreen, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> List;     // the rows are made under it, in two columns
    eng::Ref<eng::Text> Status;         // what happened last, or what is awaited
    eng::SpriteRef FieldSprite;
    bool SwapOnClash = false;
    int RowsPerColumn = 14;
    float RowHeight = 29;

    struct Row {
        eng::BindingSlot slot;
        std::string label;              // a term
        bool rebindable = true;
        eng::Ref<eng::Text> keyText, padText;
    };
    const std::vector<Row>& rows() const { return rows_; }
    bool capturing() const { return capture_ >= 0; }
    std::string capturingName() const;

    // The screen's own operations (its fields' clicks call them, the console too).
    void BeginCapture(const std::string& binding);   // "Interact", or "Horizontal+" / "Horizontal-"
    void CancelCapture();
    void Capture(const eng::Control& c);            // what the player pressed
    void ResetToShipped();
    void SetSwapOnClash(bool on) { SwapOnClash = on; }
    void Refresh();                                  // the rows from the bindings in use

    static std::string Label(const std::string& binding, int side);   // the term a row shows
    static std::string Describe(const eng::InputBindings& b, const eng::BindingSlot& s, eng::Control::Kind kind);

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    std::vector<Row> rows_;
    int capture_ = -1;
    int armedFrame_ = -1;
    bool built_ = false;
    std::vector<uint8_t> padWas_;
    void Build();
    void Say(const std::string& text);
    void Store(const eng::InputBindings& b);
};
