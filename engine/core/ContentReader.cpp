/*
 * Reads content files as YAML within set budgets and reports mistakes with the file and, where
 * known, the line. ReadPath and ReadContent return the text, or nothing with the reason in error.
 * Parse first runs the text through Scan, then looks for a second document, and only then builds
 * the nodes. The typed readers take those nodes and throw ContentError through FailAt at the first
 * mismatch. The object count lives in the reader and Parse does not reset it, so a reader belongs
 * to one file.
 */
#include "engine/core/ContentReader.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/parser.h>

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Files.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

std::string Size(uintmax_t bytes) {
    if (bytes >= (uintmax_t(1) << 20)) return fmt::format("{:.1f} MiB", double(bytes) / double(1 << 20));
    if (bytes >= 1024) return fmt::format("{:.1f} KiB", double(bytes) / 1024.0);
    return fmt::format("{} bytes", bytes);
}

// Walks the document's events before it is built: refuses aliases (a recursive alias is a
// cycle, a fan-out of aliases a billion values from one kilobyte) and enforces the budgets
// while the text is read, before anything is allocated for it.
class Scan : public YAML::EventHandler {
public:
    Scan(const ContentReader& r) : r_(r) {}
    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& m, YAML::anchor_t) override { Value(m); }
    void OnAlias(const YAML::Mark& m, YAML::anchor_t) override {
        r_.FailAt(m.line + 1, "aliases (*name) are not allowed in content files: write the value out");
    }
    void OnScalar(const YAML::Mark& m, const std::string&, YAML::anchor_t, const std::string&) override { Value(m); }
    void OnSequenceStart(const YAML::Mark& m, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override { Open(m); }
    void OnSequenceEnd() override { --depth_; }
    void OnMapStart(const YAML::Mark& m, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override { Open(m); }
    void OnMapEnd() override { --depth_; }

private:
    // Counts lists, maps, keys and nulls as well as plain values: a: [1, 2] makes 5. The budget
    // itself is still allowed. Marks count lines from 0, hence the + 1.
    void Value(const YAML::Mark& m) {
        if (++values_ > r_.budget().maxValues)
            r_.FailAt(m.line + 1, fmt::format("more than {} values in one file", r_.budget().maxValues));
    }
    // Depth is what is open now, as the end events take it back: siblings do not add up, and a:
    // [1, 2] reaches 2.
    void Open(const YAML::Mark& m) {
        Value(m);
        if (++depth_ > r_.budget().maxDepth)
            r_.FailAt(m.line + 1, fmt::format("lists and maps nest more than {} deep", r_.budget().maxDepth));
    }
    const ContentReader& r_;
    size_t values_ = 0;
    int depth_ = 0;
};

// Stops the parser at the start of a further document by throwing Found, which Parse catches; line
// stays -1 when there is none.
struct NextDocument : YAML::EventHandler {
    struct Found {};
    int line = -1;
    void OnDocumentStart(const YAML::Mark& m) override {
        line = m.line;
        throw Found{};
    }
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark&, YAML::anchor_t) override {}
    void OnAlias(const YAML::Mark&, YAML::anchor_t) override {}
    void OnScalar(const YAML::Mark&, const std::string&, YAML::anchor_t, const std::string&) override {}
    void OnSequenceStart(const YAML::Mark&, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {}
    void OnSequenceEnd() override {}
    void OnMapStart(const YAML::Mark&, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {}
    void OnMapEnd() override {}
};

// Accepts the text only if strtod uses all of it: "12px" is refused, and so is leading space,
// which strtod would skip. "inf" and "nan" pass, so callers test for a finite result.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

}  // namespace

ContentReader::ContentReader(std::string file, ContentBudget budget) : file_(std::move(file)), budget_(budget) {}

std::optional<std::string> ContentReader::ReadPath(const std::string& path, const std::string& what, std::string& error,
                                                   size_t maxBytes) {
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        error = fmt::format("{} not found ({})", what, path);
        return std::nullopt;
    }
    if (fs::is_directory(status)) {
        error = fmt::format("{}: {} is a folder, not a file", what, path);
        return std::nullopt;
    }
    // A pipe or device has no fixed size to check against the limit, and reading it might not end.
    if (!fs::is_regular_file(status)) {
        error = fmt::format("{}: {} is not a regular file", what, path);
        return std::nullopt;
    }
    auto size = fs::file_size(path, ec);
    if (!ec && size > maxBytes) {
        error = fmt::format("{}: {} is {}, over the limit of {} for a content file", what, path, Size(size), Size(maxBytes));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: {} cannot be read: {}", what, path, std::strerror(errno));
        return std::nullopt;
    }
    std::string text;
    text.resize(size_t(size));
    in.read(text.data(), std::streamsize(text.size()));
    // The file may have shrunk since it was measured: keep what arrived. Such a short read sets
    // fail and eof but not bad, so it is no error below.
    text.resize(size_t(in.gcount()));
    if (in.bad()) {
        error = fmt::format("{}: {} cannot be read: {}", what, path, std::strerror(errno));
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> ContentReader::ReadContent(const std::string& folder, const std::string& name,
                                                      const std::string& ext, const std::string& kind,
                                                      std::string& path, std::string& error, size_t maxBytes) {
    path.clear();
    if (!Files::IsSafeContentName(name)) {
        error = fmt::format("{} name \"{}\" is not a plain file name", kind, name);
        return std::nullopt;
    }
    // No dot is added, so ext brings its own: folder clips, name run and ext .yaml end in
    // /clips/run.yaml.
    path = Files::ContentDir() + "/" + folder + "/" + name + ext;
    return ReadPath(path, fmt::format("{} \"{}\"", kind, name), error, maxBytes);
}

YAML::Node ContentReader::Parse(const std::string& text) const {
    if (text.size() > budget_.maxBytes)
        FailAt(0, fmt::format("{} of text, over the limit of {} for a content file", Size(text.size()), Size(budget_.maxBytes)));
    try {
        std::istringstream in(text);
        YAML::Parser parser(in);
        Scan scan(*this);
        // The null node returned here is defined but is no map, so ExpectMap refuses it as
        // "nothing".
        if (!parser.HandleNextDocument(scan)) return YAML::Node();   // empty or only comments
        // A second document would be ignored silently: refuse it instead.
        NextDocument next;
        // next is declared outside the inner try so that its line outlasts the throw.
        try {
            parser.HandleNextDocument(next);
        } catch (const NextDocument::Found&) {
            FailAt(next.line + 1, "a content file holds one YAML document; a second one starts here");
        }
        // Reads the text a second time, now building nodes, once the scan has found it within
        // budget.
        return YAML::Load(text);
    } catch (const YAML::ParserException& e) {
        FailAt(e.mark.line >= 0 ? e.mark.line + 1 : 0, fmt::format("not valid YAML: {}", e.msg));
    }
}

// Lines for messages count from 1; 0 means unknown. The IsDefined test comes first because Mark
// throws on a node from a failed lookup.
int ContentReader::Line(const YAML::Node& n) {
    if (!n.IsDefined()) return 0;
    int line = n.Mark().line;
    return line >= 0 ? line + 1 : 0;
}

std::string ContentReader::Where(int line) const { return line > 0 ? fmt::format("{}:{}: ", file_, line) : file_ + ": "; }

void ContentReader::Fail(const YAML::Node& n, std::string_view message) const { FailAt(Line(n), message); }

// The errors of Parse and the typed readers end here; it throws, so code after a failed check does
// not run.
void ContentReader::FailAt(int line, std::string_view message) const { throw ContentError(Where(line) + std::string(message)); }

std::string ContentReader::Describe(const YAML::Node& n) {
    if (!n.IsDefined()) return "nothing";
    switch (n.Type()) {
        case YAML::NodeType::Null: return "nothing";
        case YAML::NodeType::Sequence: return "a list";
        case YAML::NodeType::Map: return "a map";
        case YAML::NodeType::Scalar: return "\"" + n.Scalar() + "\"";
        default: return "nothing";
    }
}

std::string ContentReader::Key(const YAML::Node& key) const {
    if (!key.IsScalar()) Fail(key, fmt::format("expected a name as the key, got {}", Describe(key)));
    return key.Scalar();
}

std::string ContentReader::Text(const YAML::Node& n, std::string_view what) const {
    // IsDefined must come first: on a node from a failed lookup IsScalar would throw yaml-cpp's
    // own exception, without the file name.
    if (!n.IsDefined() || !n.IsScalar()) Fail(n, fmt::format("expected {}, got {}", what, Describe(n)));
    return n.Scalar();
}

// A missing key and one with nothing after it both give an empty text; a list or map is still an
// error.
std::string ContentReader::TextOrEmpty(const YAML::Node& n, std::string_view what) const {
    if (!n.IsDefined() || n.IsNull()) return {};
    return Text(n, what);
}

double ContentReader::Number(const YAML::Node& n, double lo, double hi) const {
    if (!n.IsDefined() || !n.IsScalar()) Fail(n, fmt::format("expected a number, got {}", Describe(n)));
    const std::string& s = n.Scalar();
    double d;
    if (!ParseNumber(s, d) || !std::isfinite(d)) Fail(n, fmt::format("expected a number, got \"{}\"", s));
    if (!(d >= lo && d <= hi)) {
        // With the whole float range as limits, naming the range would say little: 1e39 is
        // reported as not a number.
        if (lo == -FLT_MAX && hi == FLT_MAX) Fail(n, fmt::format("expected a number, got \"{}\"", s));   // beyond a float
        Fail(n, fmt::format("{} is out of range ({} to {})", s, lo, hi));
    }
    return d;
}

// Goes through double, which holds each 32-bit integer exactly: "3.0" and "1e3" are accepted as 3
// and 1000, "2.5" is not.
int ContentReader::Int(const YAML::Node& n, int lo, int hi) const {
    if (!n.IsDefined() || !n.IsScalar()) Fail(n, fmt::format("expected an integer, got {}", Describe(n)));
    const std::string& s = n.Scalar();
    double d;
    if (!ParseNumber(s, d) || !std::isfinite(d) || d != std::floor(d)) Fail(n, fmt::format("expected an integer, got \"{}\"", s));
    // Must precede the cast: converting a double outside the range of int is undefined.
    if (!(d >= lo && d <= hi)) Fail(n, fmt::format("{} is out of range ({} to {})", s, lo, hi));
    return int(d);
}

// Takes the exact spelling: "True", "yes" and "1" are refused.
bool ContentReader::Bool(const YAML::Node& n) const {
    if (n.IsDefined() && n.IsScalar()) {
        if (n.Scalar() == "true") return true;
        if (n.Scalar() == "false") return false;
    }
    Fail(n, fmt::format("expected true or false, got {}", Describe(n)));
}

Vec3 ContentReader::Vector3(const YAML::Node& n, double lo, double hi) const {
    if (!n.IsDefined() || !n.IsSequence() || n.size() != 3) Fail(n, fmt::format("expected a list of 3 numbers, got {}", Describe(n)));
    return Vec3(float(Number(n[0], lo, hi)), float(Number(n[1], lo, hi)), float(Number(n[2], lo, hi)));
}

void ContentReader::ExpectMap(const YAML::Node& n, std::string_view what) const {
    if (!n.IsDefined() || !n.IsMap()) Fail(n, fmt::format("expected {} (a map), got {}", what, Describe(n)));
}

void ContentReader::ExpectList(const YAML::Node& n, std::string_view what) const {
    if (!n.IsDefined() || !n.IsSequence()) Fail(n, fmt::format("expected {} (a list), got {}", what, Describe(n)));
}

// Turns a misspelt key into an error that lists the known ones, instead of leaving it unread.
// Stops at the first one.
void ContentReader::Keys(const YAML::Node& n, std::initializer_list<std::string_view> allowed, std::string_view what) const {
    ExpectMap(n, what);
    for (auto kv : n) {
        std::string k = Key(kv.first);
        bool known = false;
        for (auto a : allowed) known = known || a == k;
        if (known) continue;
        std::string list;
        for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        Fail(kv.first, fmt::format("unknown key \"{}\" in {} (known: {})", k, what, list));
    }
}

// The node must already be known to be a map, through Keys or ExpectMap: indexing a scalar throws
// in yaml-cpp. A missing value has no line, so the error points at the map. A key with an empty
// value passes and is left to the next reader.
YAML::Node ContentReader::Required(const YAML::Node& map, const char* key, std::string_view what) const {
    YAML::Node v = map[key];
    if (!v.IsDefined()) Fail(map, fmt::format("{} is missing: expected {}", key, what));
    return v;
}

// The fallback covers a missing key alone and is not range-checked; a key with an empty value is
// an error from Number.
double ContentReader::Opt(const YAML::Node& map, const char* key, double fallback, double lo, double hi) const {
    YAML::Node v = map[key];
    return v.IsDefined() ? Number(v, lo, hi) : fallback;
}

bool ContentReader::OptBool(const YAML::Node& map, const char* key, bool fallback) const {
    YAML::Node v = map[key];
    return v.IsDefined() ? Bool(v) : fallback;
}

// The total runs over the reader's life: with a budget of 1000, counts of 600 and then 500 fail at
// the second call.
void ContentReader::CountObjects(const YAML::Node& at, size_t n, std::string_view what) {
    objects_ += n;
    if (objects_ > budget_.maxObjects)
        Fail(at, fmt::format("{} {} here make more than {} objects in one file (templates placed in templates multiply)",
                             n, what, budget_.maxObjects));
}

}  // namespace eng
