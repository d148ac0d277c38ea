/*
 * Draws a whole dialogue in one immediate-mode pass, back to front: border, panel, title bar,
 * title, text and buttons, all placed as fractions of the screen. It keeps no state between
 * passes, so the caller has to act on the returned index at once.
 */
#include "game/menus/DialogueLayout.h"

#include "engine/core/Assets.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/GUI.h"

using namespace eng;

int DialogueLayout::Draw(const std::string& title, const std::string& text, const std::vector<std::string>& buttons) {
    const float w = float(Screen::width), h = float(Screen::height);
    const Rect panel{w * 0.2f, h * 0.2f, w * 0.6f, h * 0.6f};
    // Solid fills (a plain texture tinted): the game behind must not show through the text.
    const auto white = Assets::Get<Texture>("white");
    GUI::color = Color(0.45f, 0.08f, 0.1f, 1);
    GUI::DrawTexture({panel.x - 3, panel.y - 3, panel.width + 6, panel.height + 6}, white.get());
    GUI::color = Color(0.08f, 0.06f, 0.1f, 1);
    GUI::DrawTexture(panel, white.get());
    GUI::color = Color(0.55f, 0.1f, 0.14f, 1);
    GUI::DrawTexture({panel.x, panel.y, panel.width, h * 0.1f}, white.get());
    // Back to white, or the title and text would take on the red tint of the bar.
    GUI::color = Color::White();
    GUIStyle head = GUI::skin.label;
    head.fontSize = int(h / 22);
    head.alignment = TextAnchor::MiddleCenter;
    GUI::Label({panel.x, panel.y, panel.width, h * 0.1f}, title, head);
    GUIStyle body = GUI::skin.label;
    body.fontSize = int(h / 32);
    body.alignment = TextAnchor::MiddleCenter;
    body.wordWrap = true;
    GUI::Label({panel.x + 24, panel.y + h * 0.12f, panel.width - 48, panel.height - h * 0.28f}, text, body);
    GUIStyle button = GUI::skin.button;
    button.fontSize = int(h / 30);
    button.alignment = TextAnchor::MiddleCenter;
    GUI::backgroundColor = Color(0.3f, 0.3f, 0.36f, 1);
    // On a screen 1000 wide the panel is 600, so two buttons get (600 - 60) / 2 = 270 each, at x
    // 220 and 510. With no buttons the divisor is 1 instead of 0.
    const float n = float(buttons.size()), gap = 20, bh = h * 0.09f;
    const float bw = (panel.width - gap * (n + 1)) / (n > 0 ? n : 1);
    int clicked = -1;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Rect r{panel.x + gap + float(i) * (bw + gap), panel.y + panel.height - bh - gap, bw, bh};
        // Button comes before the clicked test, so the remaining buttons are still drawn after a
        // click; the first click wins.
        if (GUI::Button(r, buttons[i], button) && clicked < 0) clicked = int(i);
    }
    GUI::backgroundColor = Color::White();
    return clicked;
}
