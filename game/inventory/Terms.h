#pragma once
// On-screen texts that are looked up as terms of the language tables. There is no translation
// service yet, so a term shows as itself; every such text goes through here so that the lookup
// is added in one place.
#include <string>
#include <string_view>

inline std::string Term(std::string_view term) { return std::string(term); }
