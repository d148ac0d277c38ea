/*
 * Converts input frames to and from the recording's own frames, and stores a recording as lines of
 * text. FromInput replaces button and axis names by indices into the recording's tables, and
 * ToInput looks them up again. WriteRecording writes a header with the start state and those
 * tables, then one line per frame with the changes since the frame before; Reader rebuilds each
 * frame by applying its line to a copy of the previous one. Writer and reader must change
 * together, because both start from the same empty frame and agree on which values carry over.
 */
#include "engine/platform/Recording.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Files.h"

namespace eng {

// ---- between the input system's frames and the recording's -------------------------------

namespace {
// Finds n by a linear search and appends it when it is new. Names are only added at the end, so
// indices stored in earlier frames stay valid: with {"Fire"}, "Jump" gets 1 and "Fire" stays 0.
uint16_t IndexOf(std::vector<std::string>& names, const std::string& n) {
    auto it = std::find(names.begin(), names.end(), n);
    if (it != names.end()) return uint16_t(it - names.begin());
    names.push_back(n);
    return uint16_t(names.size() - 1);
}
}  // namespace

// Leaves out dt, loads and web, which InputFrame does not receive here; whoever plays the frame
// takes them from f directly.
InputFrame Recording::ToInput(const Frame& f) const {
    InputFrame in;
    for (uint16_t k : f.keys) in.keys.push_back(k);
    for (uint16_t b : f.pad) in.pad.push_back(b);
    in.padAxes = f.padAxes;
    in.pointer = f.pointer;
    in.delta = f.delta;
    in.wheel = f.wheel;
    in.text = f.text;
    in.touches = f.touches;
    // Indices must lie inside the table. Frames from a file meet this because Toggle checks each
    // index against the number of button names.
    for (uint16_t b : f.buttons) in.buttons.push_back(buttons[b]);
    // f.axes holds a value and a raw value for each axis, at 2i and 2i + 1. A frame taken before a
    // later axis was first seen has a shorter list: with 3 names and 4 numbers, only axes 0 and 1
    // are passed on.
    for (size_t i = 0; i < axes.size() && 2 * i + 1 < f.axes.size(); ++i)
        in.axes.push_back({axes[i], f.axes[2 * i], f.axes[2 * i + 1]});
    return in;
}

// Adds names it has not met to buttons and axes, so frames must be converted on the same Recording
// that will be written.
Recording::Frame Recording::FromInput(const InputFrame& in, float dt) {
    Frame f;
    f.dt = dt;
    // Keys and pad buttons keep the order they come in. Changes compares them as sorted sets, so
    // they have to arrive in ascending order.
    for (int k : in.keys) f.keys.push_back(uint16_t(k));
    for (int b : in.pad) f.pad.push_back(uint16_t(b));
    f.padAxes = in.padAxes;
    f.pointer = in.pointer;
    f.delta = in.delta;
    f.wheel = in.wheel;
    // Text and touches are cut to the limits that FrameLine enforces; a longer list would be
    // written but refused on reading.
    f.text = in.text.substr(0, kMaxText);
    f.touches = in.touches;
    if (f.touches.size() > kMaxTouches) f.touches.resize(kMaxTouches);
    for (const std::string& b : in.buttons) f.buttons.push_back(IndexOf(buttons, b));
    // Indices follow the order in which names were first seen, not the order of in.buttons, so
    // they are sorted here for Changes.
    std::sort(f.buttons.begin(), f.buttons.end());
    for (const InputFrame::Axis& a : in.axes) {
        size_t i = IndexOf(axes, a.name);
        // Grows only when this axis is beyond the list so far. The new places are zero, so a known
        // axis missing from this frame reads as 0 and not as its last value.
        if (f.axes.size() < 2 * axes.size()) f.axes.resize(2 * axes.size(), 0.0f);
        f.axes[2 * i] = a.value;
        f.axes[2 * i + 1] = a.raw;
    }
    // Covers a frame that reports no axes at all: it still gets a zero pair for each known name.
    f.axes.resize(2 * axes.size(), 0.0f);
    return f;
}

// ---- writing -----------------------------------------------------------------------------

namespace {

std::string Bits(float f) { return fmt::format("{:08x}", std::bit_cast<uint32_t>(f)); }

// Escapes what would end the quoted text or break the line, so a newline becomes \x0a. Bytes from
// 0x80 up pass unchanged, which leaves UTF-8 readable. Reader::Quoted undoes this and must know
// each escape used here.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c == 0x7f) {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

// Gives two lowercase digits per byte, "Hi" becoming 4869. The result has no spaces, so it stays
// one word for the reader.
std::string Hex(const std::string& s) {
    std::string out;
    for (unsigned char c : s) out += fmt::format("{:02x}", c);
    return out;
}

// Held sets as the changes since the frame before: "k+87" pressed, "k-87" let go.
void Changes(std::string& line, char tag, const std::vector<uint16_t>& before, const std::vector<uint16_t>& now) {
    // set_difference needs both lists in ascending order. From {65, 87} to {65, 68} under the tag
    // k, this adds " k+68 k-87", and 65 is not mentioned because it stays held.
    std::vector<uint16_t> gone, come;
    std::set_difference(before.begin(), before.end(), now.begin(), now.end(), std::back_inserter(gone));
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(come));
    for (uint16_t x : come) line += fmt::format(" {}+{}", tag, x);
    for (uint16_t x : gone) line += fmt::format(" {}-{}", tag, x);
}

}  // namespace

// The lines from seed to clock must keep this order, which Reader::Header demands. Preferences,
// buttons and axes follow in any number, and the frames line closes the header.
std::string WriteRecording(const Recording& r) {
    std::string out;
    out += fmt::format("clownhouse-replay {}\n", Recording::kVersion);
    out += fmt::format("seed {}\n", r.seed);
    out += fmt::format("fixed-dt {}\n", Bits(r.fixedDt));
    out += fmt::format("scene {}\n", Quote(r.scene));
    out += fmt::format("touch {}\n", r.touch ? 1 : 0);
    out += fmt::format("quality {}\n", r.quality);
    out += fmt::format("clock {}\n", r.clock);
    for (auto& [key, e] : r.prefs) {
        if (auto* i = std::get_if<int32_t>(&e)) out += fmt::format("pref int {} {}\n", Quote(key), *i);
        else if (auto* f = std::get_if<float>(&e)) out += fmt::format("pref float {} {}\n", Quote(key), Bits(*f));
        else out += fmt::format("pref string {} {}\n", Quote(key), Quote(std::get<std::string>(e)));
    }
    for (auto& b : r.buttons) out += fmt::format("button {}\n", Quote(b));
    for (auto& a : r.axes) out += fmt::format("axis {}\n", Quote(a));
    out += fmt::format("frames {}\n", r.frames.size());

    // The first frame is written as changes from an empty one with every axis at zero.
    // Reader::Body begins with the same frame; a different start would shift every value that
    // carries over.
    Recording::Frame prev;
    prev.axes.assign(2 * r.axes.size(), 0.0f);
    size_t nextHash = 0;
    for (size_t i = 0; i < r.frames.size(); ++i) {
        const Recording::Frame& f = r.frames[i];
        // Loads and web results stand above the line of the frame they belong to, since the reader
        // collects them until the next f line.
        for (auto& l : f.loads) out += fmt::format("load {}\n", Quote(l));
        // An empty body or image is written as "-", because an empty word between two spaces would
        // be refused by HexBytes.
        for (auto& [ordinal, w] : f.web)
            out += fmt::format("web {} {} {} {} {} {} {} {} {}\n", ordinal, w.status, Quote(w.url), Quote(w.finalUrl), Quote(w.error),
                               w.width, w.height, w.body.empty() ? "-" : Hex(w.body),
                               w.rgba.empty() ? "-" : Hex(std::string(w.rgba.begin(), w.rgba.end())));
        std::string line = "f " + Bits(f.dt);
        Changes(line, 'k', prev.keys, f.keys);
        Changes(line, 'g', prev.pad, f.pad);
        Changes(line, 'b', prev.buttons, f.buttons);
        // Comparing bits rather than floats also records a change between 0 and -0, which compare
        // equal as numbers.
        for (size_t a = 0; a < f.padAxes.size(); ++a)
            if (std::bit_cast<uint32_t>(f.padAxes[a]) != std::bit_cast<uint32_t>(prev.padAxes[a]))
                line += fmt::format(" G{}={}", a, Bits(f.padAxes[a]));
        for (size_t a = 0; 2 * a + 1 < f.axes.size(); ++a) {
            float v = f.axes[2 * a], raw = f.axes[2 * a + 1];
            // The frame before may have fewer axes when a name was first seen in this one. Missing
            // places count as 0, just as the reader fills them for all names from the start.
            float pv = 2 * a + 1 < prev.axes.size() ? prev.axes[2 * a] : 0.0f;
            float pr = 2 * a + 1 < prev.axes.size() ? prev.axes[2 * a + 1] : 0.0f;
            if (std::bit_cast<uint32_t>(v) != std::bit_cast<uint32_t>(pv) || std::bit_cast<uint32_t>(raw) != std::bit_cast<uint32_t>(pr))
                line += fmt::format(" a{}={},{}", a, Bits(v), Bits(raw));
        }
        // Both coordinates are compared at once as one 64-bit pattern. The position carries over,
        // so a resting pointer adds nothing to the line.
        if (std::bit_cast<uint64_t>(f.pointer) != std::bit_cast<uint64_t>(prev.pointer))
            line += fmt::format(" p={},{}", Bits(f.pointer.x), Bits(f.pointer.y));
        // Movement, wheel, text and touches belong to one frame and do not carry over: they are
        // written in full when present, and the reader clears them before each line.
        if (f.delta != Vec2(0)) line += fmt::format(" d={},{}", Bits(f.delta.x), Bits(f.delta.y));
        if (f.wheel != Vec2(0)) line += fmt::format(" w={},{}", Bits(f.wheel.x), Bits(f.wheel.y));
        if (!f.text.empty()) line += " t=" + Hex(f.text);
        for (const Touch& t : f.touches)
            line += fmt::format(" T={},{},{},{},{},{}", t.id, Bits(t.position.x), Bits(t.position.y), Bits(t.delta.x),
                                Bits(t.delta.y), int(t.phase));
        out += line;
        out += '\n';
        // A hash goes directly below the frame it was taken after, because the file holds no frame
        // index for it: with afterFrame 59 it follows the 60th f line. Several hashes may follow
        // one long frame. The list must be in ascending order of afterFrame, as nextHash only
        // moves forward.
        while (nextHash < r.hashes.size() && r.hashes[nextHash].afterFrame <= i) {
            out += fmt::format("h {} {:016x}\n", r.hashes[nextHash].second, r.hashes[nextHash].value);
            ++nextHash;
        }
        prev = f;
    }
    // Loads asked for after the last frame have no f line to belong to, so they stand just before
    // the end line.
    for (auto& l : r.endLoads) out += fmt::format("load {}\n", Quote(l));
    out += fmt::format("end {:016x}\n", r.finalHash);
    return out;
}

// ---- reading -----------------------------------------------------------------------------

namespace {

// Reads one text from front to back. NextLine selects a line, Word and Quoted consume it piece by
// piece, and Done makes sure nothing is left over. Failures store a message and return false
// through all callers up to Read, which adds the name and line number. An object serves for one
// Read, as its position is not reset.
class Reader {
public:
    Reader(const std::string& text, const std::string& name) : text_(text), name_(name) {}

    bool Read(Recording& r, std::string& error) {
        // Checked before parsing, so that a file cut off in mid-line is reported as truncated and
        // not as a bad value. An empty text passes here and is refused by Header.
        if (!text_.empty() && text_.back() != '\n') {
            lineNo_ = int(std::count(text_.begin(), text_.end(), '\n')) + 1;
            error = fmt::format("{}:{}: truncated: the last line has no line end", name_, lineNo_);
            return false;
        }
        // The order matters: Body needs the axis and button names and the frame count that Header
        // has read. On failure r may be partly filled.
        if (!Header(r) || !Body(r)) {
            error = fmt::format("{}:{}: {}", name_, lineNo_, error_);
            return false;
        }
        return true;
    }

private:
    // ---- lines and words ----
    bool NextLine() {
        if (pos_ >= text_.size()) return false;
        size_t end = text_.find('\n', pos_);
        if (end == std::string::npos) end = text_.size();
        line_ = std::string_view(text_).substr(pos_, end - pos_);
        // Skips the line feed, which is not part of line_. A carriage return would stay in the
        // line, so a file with CRLF line ends already fails at the version number.
        pos_ = end + 1;
        ++lineNo_;
        at_ = 0;
        return true;
    }
    // Returns false so that callers can stop with "return Fail(...)".
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }
    bool AtEnd() const { return at_ >= line_.size(); }
    // The next space-separated word, or empty at the end of the line.
    std::string_view Word() {
        // Skips one space at most. With two in a row the word comes back empty, and the number and
        // hex readers refuse that.
        if (at_ < line_.size() && line_[at_] == ' ') ++at_;
        size_t end = line_.find(' ', at_);
        if (end == std::string_view::npos) end = line_.size();
        std::string_view w = line_.substr(at_, end - at_);
        at_ = end;
        return w;
    }
    bool Done() {
        if (!AtEnd()) return Fail(fmt::format("unexpected \"{}\" at the end of the line", Clip(line_.substr(at_))));
        return true;
    }
    // Keeps messages short and on one line: at most 40 characters of the file, with anything
    // outside printable ASCII shown as a question mark.
    static std::string Clip(std::string_view s) {
        std::string out;
        for (char c : s.substr(0, 40)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
        return out;
    }
    // Works on the line directly, as a quoted text may contain the spaces at which Word would
    // stop. On success at_ stands just behind the closing quote.
    bool Quoted(std::string& out) {
        if (at_ < line_.size() && line_[at_] == ' ') ++at_;
        if (at_ >= line_.size() || line_[at_] != '"') return Fail("expected a quoted text");
        ++at_;
        out.clear();
        while (at_ < line_.size()) {
            unsigned char c = static_cast<unsigned char>(line_[at_++]);
            if (c == '"') return true;
            if (c < 0x20 || c == 0x7f) return Fail("a control character inside a quoted text");
            if (c != '\\') {
                out += char(c);
                continue;
            }
            // A backslash as the last character leaves the loop and is reported as a missing
            // closing quote.
            if (at_ >= line_.size()) break;
            char e = line_[at_++];
            if (e == '"' || e == '\\') {
                out += e;
            } else if (e == 'x') {
                uint32_t v;
                // Near the end of the line fewer than two characters may remain; HexNumber then
                // refuses the piece for its length, before at_ moves past the end.
                if (!HexNumber(line_.substr(at_, std::min<size_t>(2, line_.size() - at_)), 2, v)) return Fail("a bad \\x escape");
                at_ += 2;
                out += char(v);
            } else {
                return Fail("an unknown escape in a quoted text");
            }
            if (out.size() > (1u << 20)) return Fail("a quoted text over 1 MiB");
        }
        return Fail("a quoted text without its closing quote");
    }
    // Takes exactly the given number of digits, lowercase only, as the writer prints them: "0a" is
    // 10, while "0A" and "a" fail. At most 8 digits fit the 32-bit result.
    static bool HexNumber(std::string_view s, size_t digits, uint32_t& out) {
        if (s.size() != digits) return false;
        for (char c : s)
            if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
        auto r = std::from_chars(s.data(), s.data() + s.size(), out, 16);
        return r.ec == std::errc() && r.ptr == s.data() + s.size();
    }
    // The same rules as HexNumber for the 16 digits of a 64-bit hash.
    static bool Hex64(std::string_view s, uint64_t& out) {
        if (s.size() != 16) return false;
        for (char c : s)
            if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
        auto r = std::from_chars(s.data(), s.data() + s.size(), out, 16);
        return r.ec == std::errc() && r.ptr == s.data() + s.size();
    }
    // Refuses what the writer does not print, such as "07", "+7" or an empty word, and numbers
    // that do not fit T. A minus sign is read only when T is signed.
    template <class T>
    static bool Decimal(std::string_view s, T& out) {
        if (s.empty() || (s.size() > 1 && s[0] == '0') || s[0] == '+') return false;
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        return r.ec == std::errc() && r.ptr == s.data() + s.size();
    }
    // A float by its 8 hex digits; only finite values.
    bool Float(std::string_view s, float& out, const char* what) {
        uint32_t bits;
        if (!HexNumber(s, 8, bits)) return Fail(fmt::format("{}: expected 8 hex digits, got \"{}\"", what, Clip(s)));
        out = std::bit_cast<float>(bits);
        // Bit patterns can spell infinity and NaN, for example 7f800000, and these would get past
        // range tests or spread through the game's arithmetic.
        if (!std::isfinite(out)) return Fail(fmt::format("{} is not a finite number", what));
        return true;
    }
    bool FloatPair(std::string_view s, float& a, float& b, const char* what) {
        // Two values of 8 digits and a comma make 17 characters, with the comma at index 8.
        // Checking this first lets both pieces be cut out directly.
        if (s.size() != 17 || s[8] != ',') return Fail(fmt::format("{}: expected two numbers of 8 hex digits", what));
        return Float(s.substr(0, 8), a, what) && Float(s.substr(9, 8), b, what);
    }

    // ---- the header ----
    bool Header(Recording& r) {
        if (!NextLine()) return Fail("empty: not a recording");
        if (Word() != "clownhouse-replay") return Fail("not a clownhouse recording");
        int version;
        if (!Decimal(Word(), version)) return Fail("no format version");
        // The version must match exactly; neither older nor newer formats are converted.
        if (version != Recording::kVersion)
            return Fail(fmt::format("format version {} (this game reads version {})", version, Recording::kVersion));
        if (!Done()) return false;
        const char* required[] = {"seed", "fixed-dt", "scene", "touch", "quality", "clock"};
        for (const char* key : required) {
            if (!NextLine()) return Fail(fmt::format("truncated: no \"{}\" line", key));
            if (Word() != key) return Fail(fmt::format("expected the \"{}\" line", key));
            if (!HeaderValue(key, r) || !Done()) return false;
        }
        // The vectors keep the file's order, since frames refer to names by position. The sets
        // only find duplicates, which would give one name two indices.
        std::set<std::string> buttons, axes;
        for (;;) {
            if (!NextLine()) return Fail("truncated: no \"frames\" line");
            std::string_view w = Word();
            if (w == "pref") {
                if (!Pref(r) || !Done()) return false;
            } else if (w == "button" || w == "axis") {
                std::string n;
                if (!Quoted(n) || !Done()) return false;
                auto& names = w == "button" ? r.buttons : r.axes;
                auto& seen = w == "button" ? buttons : axes;
                if (n.empty()) return Fail(fmt::format("an empty {} name", w));
                if (!seen.insert(n).second) return Fail(fmt::format("the {} \"{}\" twice", w, Clip(n)));
                if (names.size() >= Recording::kMaxNames) return Fail(fmt::format("over {} {} names", Recording::kMaxNames, w));
                names.push_back(n);
            } else if (w == "frames") {
                // The count is kept for Body, which refuses more f lines than this and fewer at
                // the end line.
                if (!Decimal(Word(), frameCount_) || frameCount_ > Recording::kMaxFrames)
                    return Fail(fmt::format("\"frames\" takes a count up to {}", Recording::kMaxFrames));
                return Done();
            } else {
                return Fail(fmt::format("unknown header line \"{}\"", Clip(w)));
            }
        }
    }

    bool HeaderValue(std::string_view key, Recording& r) {
        if (key == "seed") {
            if (!Decimal(Word(), r.seed)) return Fail("the seed is not a whole number");
        } else if (key == "fixed-dt") {
            if (!Float(Word(), r.fixedDt, "the fixed step")) return false;
            if (r.fixedDt < 0 || r.fixedDt > 1) return Fail("the fixed step is outside 0 to 1 s");
        } else if (key == "scene") {
            if (!Quoted(r.scene)) return false;
            // An empty scene name is allowed; any other has to pass the content name test before
            // it enters the recording.
            if (!r.scene.empty() && !Files::IsSafeContentName(r.scene)) return Fail("the scene name is not a content name");
        } else if (key == "touch") {
            std::string_view w = Word();
            if (w != "0" && w != "1") return Fail("\"touch\" takes 0 or 1");
            r.touch = w == "1";
        } else if (key == "clock") {
            std::string_view w = Word();
            if (!Decimal(w, r.clock) || r.clock < 0) return Fail("\"clock\" takes the seconds since 1970");
        } else if (key == "quality") {
            std::string_view w = Word();
            if (!(w == "-1" || (Decimal(w, r.quality) && r.quality <= 15))) return Fail("\"quality\" takes -1 to 15");
            if (w == "-1") r.quality = -1;
        }
        return true;
    }

    bool Pref(Recording& r) {
        std::string_view kind = Word();
        std::string key;
        if (!Quoted(key)) return false;
        if (r.prefs.size() >= Recording::kMaxPrefs) return Fail("too many preferences");
        // A second entry would silently replace the first in the map, so it is an error.
        if (r.prefs.count(key)) return Fail(fmt::format("the preference \"{}\" twice", Clip(key)));
        if (kind == "int") {
            // The type of v selects the kind stored in the preference, and WriteRecording picks
            // the line's keyword from that kind.
            int32_t v;
            if (!Decimal(Word(), v)) return Fail("an int preference without a whole number");
            r.prefs[key] = v;
        } else if (kind == "float") {
            float v;
            if (!Float(Word(), v, "a float preference")) return false;
            r.prefs[key] = v;
        } else if (kind == "string") {
            std::string v;
            if (!Quoted(v)) return false;
            r.prefs[key] = v;
        } else {
            return Fail("a preference is int, float or string");
        }
        return true;
    }

    // ---- the frames ----
    bool Body(Recording& r) {
        Recording::Frame prev;
        prev.axes.assign(2 * r.axes.size(), 0.0f);
        // Loads and web results wait here until the next f line takes them.
        std::vector<std::string> loads;
        std::vector<std::pair<uint64_t, WebResponse>> web;
        // Request numbers seen in the whole recording, not just in one frame, so that no request
        // is answered twice.
        std::set<uint64_t> delivered;
        // The announced count is not yet proven by actual lines, so memory is set aside for at
        // most 65536 frames and grows from there as they are read.
        r.frames.reserve(std::min<size_t>(frameCount_, 1u << 16));
        for (;;) {
            if (!NextLine()) return Fail(fmt::format("truncated after {} of {} frames: no \"end\" line", r.frames.size(), frameCount_));
            std::string_view w = Word();
            if (w == "f") {
                if (r.frames.size() >= frameCount_) return Fail(fmt::format("more frames than the {} announced", frameCount_));
                // Begins as a copy of the last frame, so keys, buttons, axes and pointer carry
                // over unless the line changes them. Its loads and web results are then replaced
                // by the waiting ones.
                Recording::Frame f = prev;
                f.loads = std::move(loads);
                // A moved-from vector has no promised content, so it is cleared before it collects
                // for the next frame.
                loads.clear();
                f.web = std::move(web);
                web.clear();
                if (!FrameLine(r, f)) return false;
                r.frames.push_back(f);
                prev = std::move(f);
                // Emptied so that the copy for the next frame does not drag loads and response
                // bodies along.
                prev.loads.clear();
                prev.web.clear();
            } else if (w == "load") {
                std::string n;
                if (!Quoted(n) || !Done()) return false;
                if (n.empty() || !Files::IsSafeContentName(n)) return Fail("the loaded scene's name is not a content name");
                if (loads.size() >= 1000) return Fail("too many loads in a row");
                loads.push_back(n);
            } else if (w == "web") {
                std::pair<uint64_t, WebResponse> d;
                if (!WebLine(d) || !Done()) return false;
                if (!delivered.insert(d.first).second) return Fail(fmt::format("the web request {} answered twice", d.first));
                if (delivered.size() > 100000) return Fail("over 100000 web results");
                web.push_back(std::move(d));
            } else if (w == "h") {
                Recording::Hash h{};
                // Seconds count from 1 without gaps, so the third hash must be for second 3.
                if (!Decimal(Word(), h.second) || h.second != r.hashes.size() + 1)
                    return Fail(fmt::format("expected the hash of second {}", r.hashes.size() + 1));
                if (!Hex64(Word(), h.value)) return Fail("a hash is 16 hex digits");
                // Must come before the subtraction below, which would wrap around with no frames.
                // After 60 frames the hash gets afterFrame 59.
                if (r.frames.empty()) return Fail("a hash before the first frame");
                h.afterFrame = r.frames.size() - 1;
                if (!Done()) return false;
                r.hashes.push_back(h);
            } else if (w == "end") {
                if (!Hex64(Word(), r.finalHash)) return Fail("the final hash is 16 hex digits");
                if (!Done()) return false;
                if (r.frames.size() != frameCount_)
                    return Fail(fmt::format("{} frames where {} were announced", r.frames.size(), frameCount_));
                if (pos_ < text_.size()) {
                    // No line was read for the extra text, so the number is raised by hand to
                    // point at it.
                    ++lineNo_;
                    return Fail("text after the \"end\" line");
                }
                // A web result can only be handed out with a frame, so one left waiting is an
                // error. Waiting loads are valid here and become endLoads.
                if (!web.empty()) return Fail("web results after the last frame");
                r.endLoads = std::move(loads);
                return true;
            } else {
                return Fail(fmt::format("unknown line \"{}\"", Clip(w)));
            }
        }
    }

    bool HexBytes(std::string_view hex, std::string& out, const char* what) {
        out.clear();
        if (hex == "-") return true;
        // The size limit is tested before memory is reserved, and an odd number of digits cannot
        // form whole bytes.
        if (hex.empty() || hex.size() % 2 || hex.size() / 2 > Recording::kMaxWebBytes) return Fail(fmt::format("a bad {}", what));
        out.reserve(hex.size() / 2);
        for (size_t i = 0; i < hex.size(); i += 2) {
            uint32_t c;
            if (!HexNumber(hex.substr(i, 2), 2, c)) return Fail(fmt::format("a bad {}", what));
            out += char(c);
        }
        return true;
    }

    // web ORDINAL STATUS "URL" "FINAL URL" "ERROR" WIDTH HEIGHT BODY RGBA
    bool WebLine(std::pair<uint64_t, WebResponse>& d) {
        WebResponse& w = d.second;
        if (!Decimal(Word(), d.first)) return Fail("a web result needs its request's number");
        std::string_view status = Word();
        if (!(status == "0" || Decimal(status, w.status)) || w.status < 0 || w.status > 999) return Fail("a bad HTTP status");
        if (!Quoted(w.url) || !Quoted(w.finalUrl) || !Quoted(w.error)) return false;
        std::string_view wd = Word(), ht = Word();
        if (!(wd == "0" || Decimal(wd, w.width)) || !(ht == "0" || Decimal(ht, w.height)) || w.width < 0 || w.height < 0 ||
            w.width > 16384 || w.height > 16384)
            return Fail("a bad image size");
        std::string rgba;
        if (!HexBytes(Word(), w.body, "web body") || !HexBytes(Word(), rgba, "image")) return false;
        // Four bytes per pixel: a 2 by 2 image needs 16 bytes. A response without an image has
        // size 0 by 0 and "-", which also agrees.
        if (rgba.size() != size_t(w.width) * size_t(w.height) * 4) return Fail("the image's pixels do not fit its size");
        w.rgba.assign(rgba.begin(), rgba.end());
        return true;
    }

    // Applies one change such as "k+68" to a sorted list: {65, 87} becomes {65, 68, 87}. Pressing
    // what is held or letting go what is not means that the line does not fit the frame before, so
    // both are errors.
    bool Toggle(std::string_view w, std::vector<uint16_t>& held, size_t limit, const char* what) {
        if (w.size() < 3 || (w[1] != '+' && w[1] != '-')) return Fail(fmt::format("a bad {} change \"{}\"", what, Clip(w)));
        uint16_t x;
        if (!Decimal(w.substr(2), x) || x >= limit) return Fail(fmt::format("no {} {}", what, Clip(w.substr(2))));
        // The position found serves for the test, the insertion and the removal, and inserting
        // there keeps the list sorted as the next search and Changes require.
        auto it = std::lower_bound(held.begin(), held.end(), x);
        bool isHeld = it != held.end() && *it == x;
        if (w[1] == '+') {
            if (isHeld) return Fail(fmt::format("the {} {} pressed while held", what, x));
            held.insert(it, x);
        } else {
            if (!isHeld) return Fail(fmt::format("the {} {} let go while not held", what, x));
            held.erase(it);
        }
        return true;
    }

    // Expects f to hold the state of the frame before and its axes to be sized for all names, as
    // Body prepares it.
    bool FrameLine(const Recording& r, Recording::Frame& f) {
        if (!Float(Word(), f.dt, "the frame time")) return false;
        if (f.dt < 0 || f.dt > 3600) return Fail("the frame time is outside 0 to 3600 s");
        // These belong to a single frame. Left alone, the last frame's movement, text and touches
        // would be repeated in this one.
        f.delta = f.wheel = Vec2(0);
        f.text.clear();
        f.touches.clear();
        while (!AtEnd()) {
            std::string_view w = Word();
            if (w.empty()) return Fail("two spaces in a row");
            switch (w[0]) {
                case 'k':
                    if (!Toggle(w, f.keys, kKeyCount, "key")) return false;
                    // The list is sorted, so a key 0 could only stand at the front.
                    if (!f.keys.empty() && f.keys.front() == 0) return Fail("no key 0");
                    break;
                case 'g':
                    if (!Toggle(w, f.pad, kGamepadButtons, "gamepad button")) return false;
                    break;
                case 'b':
                    if (!Toggle(w, f.buttons, r.buttons.size(), "button")) return false;
                    break;
                case 'G': {
                    size_t eq = w.find('=');
                    size_t a;
                    // In "G2=3f000000" the = is at index 2, so the axis is the one character
                    // between, 2, and its value is 0.5. With "G=" that piece is empty and Decimal
                    // refuses it.
                    if (eq == std::string_view::npos || !Decimal(w.substr(1, eq - 1), a) || a >= f.padAxes.size())
                        return Fail(fmt::format("a bad gamepad axis \"{}\"", Clip(w)));
                    if (!Float(w.substr(eq + 1), f.padAxes[a], "a gamepad axis")) return false;
                    if (std::abs(f.padAxes[a]) > 1) return Fail("a gamepad axis outside -1 to 1");
                    break;
                }
                case 'a': {
                    size_t eq = w.find('=');
                    size_t a;
                    if (eq == std::string_view::npos || !Decimal(w.substr(1, eq - 1), a) || a >= r.axes.size())
                        return Fail(fmt::format("a bad axis \"{}\"", Clip(w)));
                    // The pair fills two neighbouring places; these exist because a was checked
                    // against the names for which Body sized the list.
                    if (!FloatPair(w.substr(eq + 1), f.axes[2 * a], f.axes[2 * a + 1], "an axis")) return false;
                    break;
                }
                case 'p':
                case 'd':
                case 'w': {
                    if (w.size() < 2 || w[1] != '=') return Fail(fmt::format("a bad pointer value \"{}\"", Clip(w)));
                    Vec2& v = w[0] == 'p' ? f.pointer : w[0] == 'd' ? f.delta : f.wheel;
                    if (!FloatPair(w.substr(2), v.x, v.y, "a pointer value")) return false;
                    break;
                }
                case 't': {
                    // The start is limited to the word's length because substr throws beyond it,
                    // and the length is tested only on the next line.
                    std::string_view hex = w.substr(std::min<size_t>(2, w.size()));
                    if (w.size() < 4 || w[1] != '=' || hex.size() % 2 || hex.size() / 2 > Recording::kMaxText)
                        return Fail("a bad typed text");
                    for (size_t i = 0; i < hex.size(); i += 2) {
                        uint32_t c;
                        if (!HexNumber(hex.substr(i, 2), 2, c)) return Fail("a bad typed text");
                        f.text += char(c);
                    }
                    break;
                }
                case 'T': {
                    // Tested before adding, so a frame never holds more than kMaxTouches.
                    if (f.touches.size() >= Recording::kMaxTouches) return Fail("over 10 touches in a frame");
                    if (!TouchWord(w, f)) return false;
                    break;
                }
                default: return Fail(fmt::format("unknown input \"{}\"", Clip(w)));
            }
        }
        return true;
    }

    bool TouchWord(std::string_view w, Recording::Frame& f) {
        if (w.size() < 2 || w[1] != '=') return Fail("a bad touch");
        std::vector<std::string_view> parts;
        std::string_view rest = w.substr(2);
        for (;;) {
            size_t c = rest.find(',');
            // Without another comma c is npos, and substr then takes all that is left as the last
            // part.
            parts.push_back(rest.substr(0, c));
            if (c == std::string_view::npos) break;
            rest = rest.substr(c + 1);
        }
        Touch t;
        int phase;
        std::string_view id = parts.empty() ? std::string_view() : parts[0];
        bool negative = !id.empty() && id[0] == '-';
        // The number of parts is tested first, which makes the access to parts[5] valid. The phase
        // must be 0 to 3 before it is cast to the enum below.
        if (parts.size() != 6 || !Decimal(negative ? id.substr(1) : id, t.id) || !Decimal(parts[5], phase) || phase < 0 || phase > 3)
            return Fail("a touch is ID,X,Y,DX,DY,PHASE");
        if (negative) t.id = -t.id;
        if (!Float(parts[1], t.position.x, "a touch") || !Float(parts[2], t.position.y, "a touch") ||
            !Float(parts[3], t.delta.x, "a touch") || !Float(parts[4], t.delta.y, "a touch"))
            return false;
        t.phase = Touch::Phase(phase);
        f.touches.push_back(t);
        return true;
    }

    // Both are references, and line_ points into text_, so the caller's strings must outlive the
    // reader.
    const std::string& text_;
    const std::string& name_;
    // Start of the next line in text_, while at_ is the place inside line_.
    size_t pos_ = 0;
    // Counts from 1 once a line is read; used only in messages.
    int lineNo_ = 0;
    std::string_view line_;
    size_t at_ = 0;
    size_t frameCount_ = 0;
    std::string error_;
};

}  // namespace

bool ReadRecording(const std::string& text, const std::string& name, Recording& out, std::string& error) {
    if (text.size() > Recording::kMaxFileBytes) {
        error = fmt::format("{}: over {} MiB: not a recording this game writes", name, Recording::kMaxFileBytes >> 20);
        return false;
    }
    // Filled apart from out, so the caller's recording stays unchanged when reading fails halfway.
    Recording r;
    if (!Reader(text, name).Read(r, error)) return false;
    out = std::move(r);
    return true;
}

bool LoadRecording(const std::string& path, Recording& out, std::string& error) {
    // The bound is one above the largest size ReadRecording accepts, so that a text of that length
    // reaches its size check and message.
    auto text = Files::ReadText(path, Recording::kMaxFileBytes + 1);
    if (!text) {
        error = fmt::format("{}: cannot be read", path);
        return false;
    }
    return ReadRecording(*text, path, out, error);
}

// Builds the whole text in memory first and hands it over in a single write.
bool SaveRecording(const std::string& path, const Recording& r, std::string& error) {
    std::string why;
    if (Files::WriteAtomic(path, WriteRecording(r), &why)) return true;
    error = fmt::format("{}: cannot be written ({})", path, why);
    return false;
}

}  // namespace eng
