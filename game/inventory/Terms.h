#pragma once
// On-screen texts that are looked up as terms of the language tables (the English text is the
// term), through the localization service.
#include <string>
#include <string_view>

#include "engine/services/Localization.h"

inline std::string Term(std::string_view term) { return eng::Localization::Translate(term); }
