/*
 * Looks up texts by term in per-language tables and can ask a web endpoint for a translation. All
 * state sits in one State object that fills itself on demand: EnsureLoaded reads the tables, and
 * EnsureCurrent builds on it to pick the language from the preferences. Public calls go through
 * one of these before they touch the tables. Translate tries the current language, then the
 * fallback language, then shows the term itself. The online path is separate and neither reads nor
 * changes the tables.
 */
#include "engine/services/Localization.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/ContentReader.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/services/WebRequest.h"

namespace eng {
namespace {

struct Language {
    std::string code;
    // std::less<> lets Find search with a string_view without building a string.
    std::map<std::string, std::string, std::less<>> terms;
};

struct State {
    bool loaded = false;
    std::string dir;
    std::map<std::string, Language> languages;
    std::string current;
    // Separate from `loaded`, so the tables can be read again without losing the chosen language.
    bool currentRead = false;
    uint64_t revision = 1;
    // Keys of the warnings already given; Reload keeps them, Reset clears them.
    std::set<std::string, std::less<>> logged;
};

State& S() {
    static State s;
    return s;
}

constexpr size_t kMaxTableBytes = 1u << 20;

void EnsureLoaded() {
    State& s = S();
    if (s.loaded) return;
    // Set before reading, so a missing folder is reported once and not searched again at every
    // lookup. Reload clears it to try again.
    s.loaded = true;
    s.languages.clear();
    std::string dir = s.dir.empty() ? Files::ContentDir() + "/languages" : s.dir;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".yaml") files.push_back(e.path());
    if (ec) Log::Error("Localization: no language tables in {} ({})", dir, ec.message());
    // Directory order is unspecified. Sorting makes it predictable which of two files with the
    // same language name is kept: the first by path.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        std::string readError;
        auto text = ContentReader::ReadPath(f.string(), "Language table", readError, kMaxTableBytes);
        // A bad file costs only its own language; the others still load.
        if (!text) {
            Log::Error("Localization: {}; the language is left out", readError);
            continue;
        }
        Localization::Table t;
        std::string error;
        if (!Localization::ParseTable(*text, f.filename().string(), t, error)) {
            Log::Error("Localization: {}; the language is left out", error);
            continue;
        }
        if (s.languages.count(t.name)) {
            Log::Error("Localization: {} names the language \"{}\" a second time; it is left out", f.string(), t.name);
            continue;
        }
        Language& l = s.languages[t.name];
        l.code = t.code;
        for (auto& [k, v] : t.terms) l.terms.emplace(k, v);
    }
    if (!s.languages.count(Localization::kFallback))
        Log::Error("Localization: there is no {} table; texts show as their terms", Localization::kFallback);
}

// The pointer stays good until the tables are reloaded or reset, as both discard the entries.
const Language* Lang(const std::string& name) {
    auto it = S().languages.find(name);
    return it == S().languages.end() ? nullptr : &it->second;
}

// The stored choice is read once. If its table is gone, the fallback is used but the preference is
// not overwritten, so the choice can return with its table.
void EnsureCurrent() {
    EnsureLoaded();
    State& s = S();
    if (s.currentRead) return;
    s.currentRead = true;
    std::string stored = Prefs::GetString(Localization::kPrefsKey, "");
    if (!stored.empty() && Lang(stored)) s.current = stored;
    else {
        if (!stored.empty()) Log::Warning("Localization: the stored language \"{}\" has no table; {} is used", stored, Localization::kFallback);
        s.current = Localization::kFallback;
    }
}

void LogOnce(const std::string& key, const std::string& line) {
    if (S().logged.insert(key).second) Log::Warning("{}", line);
}

}  // namespace

// `out` is filled while the checks run, so it is complete only when the result is true.
bool Localization::ParseTable(const std::string& text, const std::string& file, Table& out, std::string& error) {
    ContentBudget budget;
    budget.maxBytes = kMaxTableBytes;
    ContentReader r(file, budget);
    return r.Run(error, [&] {
        YAML::Node root = r.Parse(text);
        r.Keys(root, {"name", "code", "terms"}, "a language table");
        out.name = r.Text(r.Required(root, "name", "the language's own name"), "the language's name");
        out.code = r.Text(r.Required(root, "code", "the language code (en, de)"), "a language code");
        YAML::Node terms = r.Required(root, "terms", "the map of term: translation");
        r.ExpectMap(terms, "the terms");
        std::set<std::string> seen;
        for (auto kv : terms) {
            std::string term = r.TextOrEmpty(kv.first, "a term");
            if (term.empty()) r.Fail(kv.first, "a term is a text");
            if (!seen.insert(term).second) r.Fail(kv.first, "the term \"" + term + "\" comes twice");
            // An empty translation is accepted here; Translate treats it as not yet translated.
            out.terms.emplace_back(term, r.TextOrEmpty(kv.second, "a translation"));
        }
    });
}

void Localization::Reload() {
    S().loaded = false;
    EnsureLoaded();
    // The current language survives a reload if its table is still there; otherwise the next use
    // reads the preference again.
    if (!Lang(S().current)) S().currentRead = false;
    // Raised even if no text changed, so code that compares revisions fetches its texts again.
    ++S().revision;
}

int Localization::SourceCount() {
    EnsureLoaded();
    return int(S().languages.size());
}

std::vector<std::string> Localization::Languages() {
    EnsureLoaded();
    std::vector<std::string> names;
    // The fallback language leads the list; the others follow in the map's name order.
    if (Lang(kFallback)) names.push_back(kFallback);
    for (auto& [name, l] : S().languages)
        if (name != kFallback) names.push_back(name);
    return names;
}

std::string Localization::CurrentLanguage() {
    EnsureCurrent();
    return S().current;
}

std::string Localization::CurrentLanguageCode() {
    EnsureCurrent();
    const Language* l = Lang(S().current);
    return l ? l->code : "en";
}

bool Localization::SetCurrentLanguage(const std::string& name) {
    EnsureCurrent();
    if (!Lang(name)) {
        Log::Warning("Localization: there is no language \"{}\"; {} stays", name, S().current);
        return false;
    }
    if (S().current != name) {
        S().current = name;
        ++S().revision;
        Log::Info("Language: {}", name);
    }
    // Stored even when the language is already current, so that a language used only as the
    // fallback becomes an explicit choice.
    Prefs::SetString(kPrefsKey, name);
    return true;
}

uint64_t Localization::Revision() { return S().revision; }

// Looks in the current language alone. A term with an empty translation returns an empty string,
// not nullopt.
std::optional<std::string> Localization::Find(std::string_view term) {
    EnsureCurrent();
    const Language* l = Lang(S().current);
    if (!l) return std::nullopt;
    auto it = l->terms.find(term);
    if (it == l->terms.end()) return std::nullopt;
    return it->second;
}

std::string Localization::Translate(std::string_view term) {
    if (term.empty()) return {};
    if (auto t = Find(term); t && !t->empty()) return *t;
    const std::string& current = S().current;
    if (const Language* en = Lang(kFallback)) {
        auto it = en->terms.find(term);
        if (it != en->terms.end()) {
            // The key joins language and term, so the same gap is reported once for each language.
            LogOnce(current + "\n" + std::string(term),
                    fmt::format("Localization: \"{}\" has no {} translation; it shows in {}", term, current, kFallback));
            return it->second;
        }
    }
    // An unknown term is keyed without a language, so switching languages does not repeat the
    // warning.
    LogOnce("\n" + std::string(term), fmt::format("Localization: \"{}\" is not a term; it shows as it is", term));
    return std::string(term);
}

// The fallback table decides what counts as a term; one found only in another language does not.
bool Localization::IsTerm(std::string_view term) {
    EnsureLoaded();
    const Language* en = Lang(kFallback);
    return en && en->terms.count(term);
}

std::vector<std::string> Localization::Terms(const std::string& language) {
    EnsureLoaded();
    std::vector<std::string> out;
    if (const Language* l = Lang(language))
        for (auto& [k, v] : l->terms) out.push_back(k);
    return out;
}

namespace {

// Letters, digits and - _ . ~ stay, and each other byte becomes % and two hex digits: a space
// (0x20) gives %20, and the two UTF-8 bytes of é give %C3%A9. The bytes are read as unsigned
// because a negative value would break both isalnum and the index into `hex`.
std::string UrlEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out += char(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Codes go into the address unencoded, so only letters, digits and hyphens pass, 12 characters at
// most: "pt-BR" is accepted, "en_GB" is not.
bool PlainCode(const std::string& code) {
    if (code.empty() || code.size() > 12) return false;
    for (unsigned char c : code)
        if (!std::isalnum(c) && c != '-') return false;
    return true;
}

// The "translatedText" of a JSON answer, with its escapes; false when there is none.
bool JsonTranslation(const std::string& body, std::string& out) {
    // The body is searched, not parsed: first the key, then the colon after it, then the quote
    // that opens the value. This finds the key at whatever depth it is nested.
    size_t k = body.find("\"translatedText\"");
    if (k == std::string::npos) return false;
    k = body.find(':', k);
    if (k == std::string::npos) return false;
    k = body.find('"', k);
    if (k == std::string::npos) return false;
    out.clear();
    for (size_t i = k + 1; i < body.size(); ++i) {
        char c = body[i];
        if (c == '"') return true;
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the character after the backslash; a body that ends there was cut short.
        if (++i >= body.size()) return false;
        switch (body[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '"': case '\\': case '/': out += body[i]; break;
            case 'u': {
                if (i + 4 >= body.size()) return false;
                unsigned v = unsigned(std::stoul(body.substr(i + 1, 4), nullptr, 16));
                i += 4;
                // UTF-8 for the basic plane (no surrogate pairs in translations we show).
                if (v < 0x80) out += char(v);
                else if (v < 0x800) { out += char(0xC0 | (v >> 6)); out += char(0x80 | (v & 0x3F)); }
                else { out += char(0xE0 | (v >> 12)); out += char(0x80 | ((v >> 6) & 0x3F)); out += char(0x80 | (v & 0x3F)); }
                break;
            }
            default: return false;
        }
    }
    // The body ended before the closing quote, so the partial text in `out` must not be used.
    return false;
}

}  // namespace

// The checks run before any request is made, and a failed one calls `done` before this function
// returns. `done` gets either a translation and an empty error, or an empty translation and the
// reason.
void Localization::TranslateOnline(const std::string& text, const std::string& from, const std::string& to, TranslationDone done) {
    auto fail = [&](const std::string& why) {
        Log::Warning("Localization: online translation failed: {}", why);
        if (done) done("", why);
    };
    // An endpoint set in code wins over the one in the preferences.
    std::string base = !endpoint.empty() ? endpoint : Prefs::GetString(kEndpointKey, "");
    if (base.empty()) return fail("no translation endpoint is set");
    if (!WebRequest::IsWebAddress(base)) return fail("the translation endpoint is not an http or https address");
    if (!PlainCode(from) || !PlainCode(to)) return fail("\"" + from + "\" to \"" + to + "\" are not language codes");
    // Measured before encoding, which can turn one byte into three.
    if (text.size() > kMaxOnlineText) return fail(fmt::format("the text is over {} bytes", kMaxOnlineText));
    // An endpoint that already has a query is extended with "&" instead of a second "?".
    std::string url = base + (base.find('?') == std::string::npos ? "?" : "&") + "source=" + from + "&target=" + to +
                      "&q=" + UrlEncode(text);
    WebRequestLimits limits;
    // Connecting may take 3 s at most and never longer than the whole request: a 2000 ms total
    // also limits the connection to 2000 ms.
    limits.connectTimeoutMs = std::min(onlineTimeoutMs, 3000L);
    limits.totalTimeoutMs = onlineTimeoutMs;
    limits.maxBodyBytes = kMaxOnlineAnswer;
    limits.maxRedirects = 2;
    // `done` is captured by copy, so the callback does not depend on this call's parameters still
    // existing.
    WebRequest::GetText(url, [done](const WebResponse& r) {
        std::string translation;
        std::string error = r.error;
        if (error.empty()) {
            // A body that starts with a brace is read as JSON; otherwise the body itself is the
            // translation, less its trailing line breaks.
            if (!r.body.empty() && r.body.front() == '{') {
                if (!JsonTranslation(r.body, translation)) error = "the answer has no translatedText";
            } else {
                translation = r.body;
                while (!translation.empty() && (translation.back() == '\n' || translation.back() == '\r')) translation.pop_back();
            }
            if (error.empty() && translation.empty()) error = "the answer is empty";
        }
        if (!error.empty()) Log::Warning("Localization: online translation failed: {}", error);
        if (done) done(error.empty() ? translation : "", error);
    }, limits);
}

// Forgets tables, language and given warnings. Nothing is read here: the next use loads from
// `dir`, or from the content folder when it is empty, and takes the language from the preferences
// again.
void Localization::Reset(const std::string& dir) {
    State& s = S();
    s = State{};
    s.dir = dir;
}

}  // namespace eng
