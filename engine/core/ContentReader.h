#pragma once
// The one strict reader of YAML content files (scenes, templates, sound recipes, materials, mesh
// recipes, bindings, animation clips and animator controllers). Each format keeps only its
// schema; this owns reading the file, its size cap, the document (one, without aliases), the
// budgets and the typed access to fields. Every error reads "FILE:LINE: what was expected".
//
//   ContentReader r(path);
//   bool ok = r.Run(error, [&] {
//       YAML::Node root = r.Parse(text);
//       r.Keys(root, {"length", "layers"}, "a sound recipe");
//       double length = r.Number(r.Required(root, "length", "the length in seconds"), 0.01, 30);
//   });
#include <yaml-cpp/yaml.h>

#include <cfloat>
#include <climits>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"

namespace eng {

// Limits on what one file may ask for. Aliases are refused outright, so the document holds no
// more values than its text shows; the object budget also counts the copies that templates make.
struct ContentBudget {
    size_t maxBytes = size_t(4) << 20;   // the file itself
    size_t maxValues = 250000;           // scalars, lists and maps in the document
    int maxDepth = 64;                   // nesting of lists and maps
    size_t maxObjects = 50000;           // objects one scene or template builds, copies included
    int maxTemplateNesting = 16;         // templates placed inside templates
};

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ContentReader {
public:
    explicit ContentReader(std::string file, ContentBudget budget = {});
    const std::string& file() const { return file_; }
    const ContentBudget& budget() const { return budget_; }

    // Reads content/FOLDER/NAME.EXT for an asset of `kind` ("Mesh"). On failure `error` says why:
    // a name that is not plain, "not found", a folder in the file's place, a file over `maxBytes`,
    // or the system's reason. `path` receives the file's path either way.
    static std::optional<std::string> ReadContent(const std::string& folder, const std::string& name,
                                                  const std::string& ext, const std::string& kind, std::string& path,
                                                  std::string& error, size_t maxBytes = ContentBudget{}.maxBytes);
    // The same for a path: `what` names it in the message ("Scene \"Hall\"").
    static std::optional<std::string> ReadPath(const std::string& path, const std::string& what, std::string& error,
                                               size_t maxBytes = ContentBudget{}.maxBytes);

    // One YAML document: a syntax error, an alias, a second document or a broken budget is a
    // ContentError. An empty or comment-only text reads as a null node.
    YAML::Node Parse(const std::string& text) const;

    // Runs `body`, turning any error it throws into `error`; false when there was one.
    template <class F>
    bool Run(std::string& error, F&& body) const {
        try {
            body();
            return true;
        } catch (const ContentError& e) {
            error = e.what();
        } catch (const YAML::Exception& e) {
            error = Where(e.mark.line >= 0 ? e.mark.line + 1 : 0) + "unreadable value (" + e.msg + ")";
        } catch (const std::exception& e) {
            error = Where(0) + e.what();
        }
        return false;
    }

    static int Line(const YAML::Node& n);
    [[noreturn]] void Fail(const YAML::Node& n, std::string_view message) const;
    [[noreturn]] void FailAt(int line, std::string_view message) const;

    // ---- typed access (each fails with what was expected and what was found) ----
    std::string Key(const YAML::Node& key) const;                          // a map key: plain text
    std::string Text(const YAML::Node& n, std::string_view what = "a name") const;
    std::string TextOrEmpty(const YAML::Node& n, std::string_view what = "text") const;   // null reads ""
    double Number(const YAML::Node& n, double lo = -FLT_MAX, double hi = FLT_MAX) const;  // finite, in range
    float Float(const YAML::Node& n, float lo = -FLT_MAX, float hi = FLT_MAX) const { return float(Number(n, lo, hi)); }
    int Int(const YAML::Node& n, int lo = INT_MIN, int hi = INT_MAX) const;              // a whole number
    bool Bool(const YAML::Node& n) const;
    Vec3 Vector3(const YAML::Node& n, double lo = -FLT_MAX, double hi = FLT_MAX) const;  // [x, y, z]
    // One of `names`; otherwise "unknown WHAT \"x\" (expected a, b or c)".
    template <class E>
    E Enum(const YAML::Node& n, std::initializer_list<std::pair<std::string_view, E>> names,
           std::string_view what = "name") const {
        std::string s = Text(n, "a name");
        for (auto& [name, value] : names)
            if (s == name) return value;
        std::string list;
        size_t i = 0;
        for (auto& [name, value] : names) list += (i++ == 0 ? "" : i == names.size() ? " or " : ", ") + std::string(name);
        Fail(n, "unknown " + std::string(what) + " \"" + s + "\" (expected " + list + ")");
    }

    // ---- maps ----
    // Fails unless `n` is a map whose keys are all in `allowed`; `what` names it ("a layer").
    void Keys(const YAML::Node& n, std::initializer_list<std::string_view> allowed, std::string_view what = "a map") const;
    void ExpectMap(const YAML::Node& n, std::string_view what) const;
    void ExpectList(const YAML::Node& n, std::string_view what) const;
    // The value of `key`; missing, it fails at the map's line saying what `key` should hold.
    YAML::Node Required(const YAML::Node& map, const char* key, std::string_view what) const;
    double Opt(const YAML::Node& map, const char* key, double fallback, double lo = -FLT_MAX, double hi = FLT_MAX) const;
    bool OptBool(const YAML::Node& map, const char* key, bool fallback) const;

    // ---- budgets that only the format can count ----
    // Counts `n` more objects against the budget; over it fails at `at`.
    void CountObjects(const YAML::Node& at, size_t n, std::string_view what = "objects");
    size_t objects() const { return objects_; }

    // What a node holds, for messages ("a list", "a map", "\"text\"").
    static std::string Describe(const YAML::Node& n);

private:
    std::string Where(int line) const;
    std::string file_;
    ContentBudget budget_;
    size_t objects_ = 0;
};

}  // namespace eng
