#pragma once
// The localization service: one term table per language (content/languages/NAME.yaml), the
// current language, which it keeps in the preferences store under "Language", and the lookup of
// a term. A term is the English text itself. A term the current language lacks shows in
// English, and one that no table has shows as it is; each such miss is logged once.
//
//   name: Deutsch          # what the language list shows
//   code: de               # for the online translator
//   terms:
//     PLAY: SPIELEN
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Localization {
public:
    static constexpr const char* kPrefsKey = "Language";
    static constexpr const char* kFallback = "English";

    // The tables are read on first use; Reload reads them again (a table that does not parse is
    // logged and left out, the others stay).
    static void Reload();
    static int SourceCount();
    static std::vector<std::string> Languages();   // English first, then by name

    static std::string CurrentLanguage();
    static std::string CurrentLanguageCode();
    // False, with a log line, for a language without a table; the current one stays.
    static bool SetCurrentLanguage(const std::string& name);
    // Changes with every change of language, so texts know when to look again.
    static uint64_t Revision();

    static std::string Translate(std::string_view term);
    // The term in the current language only: nothing when that table lacks it.
    static std::optional<std::string> Find(std::string_view term);
    static bool IsTerm(std::string_view term);   // in the English table
    // Every term of a language's table (tests and tools).
    static std::vector<std::string> Terms(const std::string& language);

    // Online machine translation of `text` from one language code to another. Off until an
    // endpoint is set (the setting "TranslationEndpoint" in the preferences, or `endpoint` here):
    // an http or https address that answers GET ENDPOINT?source=en&target=de&q=TEXT with the
    // translation, as plain text or as JSON with a "translatedText" field. The answer comes on the
    // main thread in a later frame as (translation, error); a request refused before it is sent
    // (no endpoint, a text over the cap) answers at once. Every failure has its error and a log
    // line. The game never waits for it.
    using TranslationDone = std::function<void(const std::string& translation, const std::string& error)>;
    static void TranslateOnline(const std::string& text, const std::string& from, const std::string& to, TranslationDone done);
    static inline std::string endpoint;                  // overrides the setting (tests)
    static constexpr const char* kEndpointKey = "TranslationEndpoint";
    static constexpr size_t kMaxOnlineText = 2000;       // bytes sent
    static constexpr size_t kMaxOnlineAnswer = 64 * 1024;
    static inline long onlineTimeoutMs = 8000;

    // Tests: forget the tables and the current language; read from `dir` next (empty: content).
    static void Reset(const std::string& dir = "");

    // Parses one table; false with the reason.
    struct Table;
    static bool ParseTable(const std::string& text, const std::string& file, Table& out, std::string& error);
};

struct Localization::Table {
    std::string name;
    std::string code;
    std::vector<std::pair<std::string, std::string>> terms;   // in file order
};

}  // namespace eng
