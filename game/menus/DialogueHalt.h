#pragma once
// The start-up dialogues and the rating prompt halt play at the halting screens' 0.01 while
// they show, and let go when they close, without restarting play behind another halting
// screen.
#include <string>

namespace DialogueHalt {
void Hold(const std::string& screen);
void Release(const std::string& screen);
}  // namespace DialogueHalt
