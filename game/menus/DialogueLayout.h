#pragma once
// The look of the start-up dialogues and the rating prompt: a centred panel with a title, the
// text and a row of buttons. Returns the index of the button clicked in this pass, or -1.
#include <string>
#include <vector>

namespace DialogueLayout {
int Draw(const std::string& title, const std::string& text, const std::vector<std::string>& buttons);
}
