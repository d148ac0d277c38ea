/*
 * Runs a text script of commands against the engine, one line at a time, and counts the lines that
 * fail. Run reads lines and hands them to Execute, which splits them with Tokenize; Dispatch then
 * finds the command by its first token, checks the arguments and calls the handler. A handler
 * reports failure by returning false, and the reason travels back in the error string that Execute
 * prints. The command table is filled by two lambdas that run during static initialisation.
 * Commands that read or write game state name it by a target string, which leads either to a
 * transform property or, through reflection, to a component field. Log checks share logMark_, the
 * index from which the log is searched.
 */
#include "engine/console/Console.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>

#include "engine/core/Interrupt.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Engine.h"

namespace eng {
namespace {

// The map is a local static, so it is built on first use. Registration happens while globals are
// being initialised, in an order between source files that is not fixed, and a plain global map
// might not exist yet. Being a sorted map, it also gives help its alphabetical order.
std::map<std::string, Console::Command>& Commands() {
    static std::map<std::string, Console::Command> c;
    return c;
}

// Tries a 32-bit integer first and a float second, so 5 becomes an Int while 5.0 and 1e3 become
// Floats. The whole text has to be consumed: 5x is refused. On failure out is left as it was,
// which lets ParseValue go on and try the text as a name.
bool ParseNumber(const std::string& s, Value& out) {
    if (s.empty()) return false;
    bool isFloat = s.find_first_of(".eE") != std::string::npos || s == "inf" || s == "nan";
    if (!isFloat) {
        int i;
        auto r = std::from_chars(s.data(), s.data() + s.size(), i);
        if (r.ec == std::errc() && r.ptr == s.data() + s.size()) {
            out = Value(i);
            return true;
        }
    }
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // Beyond the float range a value would be stored as infinity: refused like NaN.
    if (end != s.c_str() + s.size() || !std::isfinite(d) || std::abs(d) > double(std::numeric_limits<float>::max())) return false;
    // Text reaching this point without a dot or an e failed as an int. 3000000000 is refused here
    // instead of quietly turning into a rounded float. A leading + is not taken by from_chars but
    // is by strtod, so +7 passes this test and becomes the Float 7.
    if (!isFloat && (s[0] == '-' || std::isdigit(static_cast<unsigned char>(s[0])))) {
        // An integer that does not fit in 32 bits.
        return false;
    }
    out = Value(float(d));
    return true;
}

// The property names that a target without a colon may end in. SplitTransformTarget uses the list
// to find where the object name stops, and ReadTarget needs a branch for each name, or its result
// would stay whatever the caller passed in. WriteTransform accepts a smaller set and calls the
// rest read-only.
const char* kTransformProps[] = {"active",        "activeSelf",       "activeInHierarchy", "name",       "tag",
                                 "layer",         "position",         "localPosition",     "rotation",   "localRotation",
                                 "eulerAngles",   "localEulerAngles", "scale",             "localScale", "lossyScale",
                                 "forward",       "right",            "up",                "childCount", "parent"};

bool IsTransformProp(const std::string& s) {
    for (const char* p : kTransformProps)
        if (s == p) return true;
    return false;
}

// One step of a field path: either a list position in i, when index is true, or a member name in
// name.
struct PathStep {
    bool index = false;
    size_t i = 0;
    std::string name;
};

// Cuts a path such as .slots[2].pos.x into the steps slots, 2, pos and x, appended to out in
// order. Dots merely separate, so a dot after a closing bracket adds no empty step. Whether the
// steps fit the data is left to ResolveField.
bool SplitPath(const std::string& path, std::vector<PathStep>& out, std::string& error) {
    size_t k = 0;
    while (k < path.size()) {
        if (path[k] == '.') {
            ++k;
            continue;
        }
        if (path[k] == '[') {
            size_t close = path.find(']', k);
            if (close == std::string::npos) {
                error = "missing ] in " + path;
                return false;
            }
            std::string num = path.substr(k + 1, close - k - 1);
            size_t idx;
            auto r = std::from_chars(num.data(), num.data() + num.size(), idx);
            // Parsing into an unsigned type refuses a minus sign, and the end check refuses
            // leftovers, so [], [-1] and [2x] all end here. The upper bound is tested later, when
            // the list is known.
            if (r.ec != std::errc() || r.ptr != num.data() + num.size()) {
                error = "bad index [" + num + "]";
                return false;
            }
            out.push_back({true, idx, ""});
            k = close + 1;
            continue;
        }
        size_t end = path.find_first_of(".[", k);
        if (end == std::string::npos) end = path.size();
        out.push_back({false, 0, path.substr(k, end - k)});
        k = end;
    }
    return true;
}

// Maps x, y, z, w and r, g, b, a to the positions 0 to 3 in a value's v array, and gives -1 for
// other text. Callers use the sign as the test for whether a name is a component at all.
int VectorAxis(const std::string& n) {
    if (n == "x" || n == "r") return 0;
    if (n == "y" || n == "g") return 1;
    if (n == "z" || n == "b") return 2;
    if (n == "w" || n == "a") return 3;
    return -1;
}

bool IsVectorKind(Value::Kind k) {
    return k == Value::Kind::Vec2 || k == Value::Kind::Vec3 || k == Value::Kind::Vec4 || k == Value::Kind::Color;
}

}  // namespace

// Registering a name a second time replaces the earlier command.
void Console::Register(Command c) {
    std::string name = c.name;
    Commands()[name] = std::move(c);
}

// Registers a command whose arguments are free: the single Rest argument lifts the upper limit in
// CheckArgs, so the handler has to check its arguments itself. The usage starts out as the bare
// name.
void Console::RegisterCommand(const std::string& name, Handler h, std::string help) {
    Command c{name, {Arg::Rest("")}, std::move(h), name, std::move(help)};
    // "tap BUTTON: hold ..." carries its own usage before the colon.
    if (c.help.rfind(name, 0) == 0) {
        // With the help "tap BUTTON: hold it" the usage becomes "tap BUTTON" and the help "hold
        // it". Without a colon the whole text becomes the usage and the help is empty. The usage
        // has to be cut out before help is overwritten.
        size_t colon = c.help.find(": ");
        c.usage = c.help.substr(0, colon);
        c.help = colon == std::string::npos ? "" : c.help.substr(colon + 2);
    }
    Register(std::move(c));
}

// The pointers lead into the map's own nodes, which stay in place when other commands are added.
// The order is by name.
std::vector<const Console::Command*> Console::Table() {
    std::vector<const Command*> out;
    for (auto& [name, c] : Commands()) out.push_back(&c);
    return out;
}

// A usage given at registration wins; otherwise it is built from the arguments, with optional ones
// in brackets, as in frames N [DT].
std::string Console::UsageOf(const Command& c) {
    if (!c.usage.empty()) return c.usage;
    std::string u = c.name;
    for (const Arg& a : c.args) u += a.optional ? " [" + a.name + "]" : " " + a.name;
    return u;
}

// Prints a limit in its short form, with up to six significant digits and no trailing zeros: 86400
// and 0.0001 rather than 86400.000000.
static std::string Figure(double v) { return fmt::format("{:g}", v); }

// Fails with one message when the text is not a number and with another when the number is out of
// range; what names the argument in both. The limits are inclusive, and out is written only on
// success, so a caller can preset a default.
bool Console::ReadNumber(const std::string& s, const char* what, double lo, double hi, float& out, std::string& error) {
    char* end = nullptr;
    double d = s.empty() ? 0 : std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(d) || std::abs(d) > double(std::numeric_limits<float>::max())) {
        error = fmt::format("{} takes a number from {} to {}, not {}", what, Figure(lo), Figure(hi), s);
        return false;
    }
    // The range is tested on the double, before narrowing. As a float, 0.0001 is slightly less
    // than 1e-4, so testing the float would refuse the lower limit that the message itself offers.
    if (d < lo || d > hi) {
        error = fmt::format("{} is {} to {}, not {}", what, Figure(lo), Figure(hi), s);
        return false;
    }
    out = float(d);
    return true;
}

// Parses as a double and then asks for no fraction, so 20, 20.0 and 1e3 are accepted and 2.5 is
// not. The cast to long comes after the range test, because converting a double that does not fit
// in a long is undefined.
bool Console::ReadWhole(const std::string& s, const char* what, long lo, long hi, long& out, std::string& error) {
    char* end = nullptr;
    double d = s.empty() ? 0 : std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(d) || d != std::floor(d)) {
        error = fmt::format("{} takes a whole number from {} to {}, not {}", what, lo, hi, s);
        return false;
    }
    if (d < double(lo) || d > double(hi)) {
        error = fmt::format("{} is {} to {}, not {}", what, lo, hi, s);
        return false;
    }
    out = long(d);
    return true;
}

// Reads count tokens in a row, starting at index from, into out, which must have room for count
// floats. If a later token fails, the floats before it have already been written. Numbers too big
// for a float come back from strtof as infinity and are refused.
bool Console::Numbers(const Args& a, size_t from, size_t count, float* out, std::string& error) {
    for (size_t i = 0; i < count; ++i) {
        if (from + i >= a.size()) {
            error = "missing a number";
            return false;
        }
        const std::string& s = a[from + i];
        char* end = nullptr;
        out[i] = std::strtof(s.c_str(), &end);
        if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(out[i])) {
            error = "expected a number, got " + s;
            return false;
        }
    }
    return true;
}

// Marking the log here makes expect log ignore everything logged before the console existed.
Console::Console(Engine& engine) : engine_(engine) { MarkLog(); }

// Goes to the output callback if one is set and otherwise to stdout. The flush after each line
// lets a program reading through a pipe see results while a long script is still running.
void Console::Print(const std::string& text) {
    if (output) output(text);
    else {
        std::fputs(text.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

// Moves the start of the log search to the present end. The lines themselves stay, so the log
// command can still print them.
void Console::MarkLog() { logMark_ = Log::Lines().size(); }

// Splits a line at blanks, except inside quotes and parentheses, so (1, 2, 3) is a single token.
// On an error the list comes back empty with error set; a blank or comment line also gives an
// empty list but no error, and Execute tells the two apart by that.
Console::Args Console::Tokenize(const std::string& line, std::string& error) {
    Args out;
    size_t k = 0;
    while (k < line.size()) {
        char c = line[k];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++k;
            continue;
        }
        // A comment starts the line or is a # followed by a space; #Tag names a tag.
        if (c == '#' && (out.empty() || k + 1 >= line.size() || line[k + 1] == ' ' || line[k + 1] == '\t')) break;
        if (c == '"') {
            // The quotes stay on the token so that ParseValue can tell the text "5" from the
            // number 5. Whoever wants the plain text has to strip them.
            std::string s = "\"";
            ++k;
            bool closed = false;
            while (k < line.size()) {
                // A backslash makes the next character literal: \" puts a quote into the text and
                // \n puts in the letter n, not a line break.
                if (line[k] == '\\' && k + 1 < line.size()) {
                    s += line[k + 1];
                    k += 2;
                    continue;
                }
                if (line[k] == '"') {
                    closed = true;
                    ++k;
                    break;
                }
                s += line[k++];
            }
            if (!closed) {
                error = "unterminated quoted text";
                return {};
            }
            out.push_back(s + "\"");
            continue;
        }
        if (c == '(') {
            size_t close = line.find(')', k);
            if (close == std::string::npos) {
                error = "missing )";
                return {};
            }
            // The token runs to the first closing parenthesis, so parentheses do not nest. A token
            // that begins with ( therefore always ends with ), which ParseValue counts on.
            out.push_back(line.substr(k, close - k + 1));
            k = close + 1;
            continue;
        }
        size_t end = line.find_first_of(" \t\r", k);
        if (end == std::string::npos) end = line.size();
        out.push_back(line.substr(k, end - k));
        k = end;
    }
    return out;
}

// Decides the kind of a value from its spelling alone: true is a Bool, none is empty, "true" is a
// String, (1, 2) is a Vec2, 7 is an Int and Player is a Name. The tests go from the most specific
// form to the name, which accepts whatever is left.
bool Console::ParseValue(const std::string& t, Value& out, std::string& error) const {
    if (t.empty()) {
        error = "missing value";
        return false;
    }
    if (t == "true" || t == "false") {
        out = Value(t == "true");
        return true;
    }
    if (t == "none") {
        out = Value();
        return true;
    }
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') {
        out = Value(t.substr(1, t.size() - 2));
        return true;
    }
    if (t.front() == '(') {
        std::string inner = t.substr(1, t.size() - 2);
        std::vector<float> nums;
        size_t k = 0;
        // The test is <= so that one more pass is made after a trailing comma. For (1,2,) that
        // pass finds an empty part, which ParseNumber refuses; () fails in the same way. After the
        // last real part k becomes size + 1 and the loop ends.
        while (k <= inner.size()) {
            size_t comma = inner.find(',', k);
            if (comma == std::string::npos) comma = inner.size();
            std::string part = inner.substr(k, comma - k);
            // A part made of blanks alone is erased completely here, since the search gives npos.
            // The next line then works on an empty string, where npos + 1 wraps to 0.
            part.erase(0, part.find_first_not_of(" \t"));
            part.erase(part.find_last_not_of(" \t") + 1);
            Value n;
            if (!ParseNumber(part, n)) {
                error = "bad vector " + t;
                return false;
            }
            nums.push_back(n.AsFloat());
            k = comma + 1;
        }
        if (nums.size() == 2) out = Value(Vec2(nums[0], nums[1]));
        else if (nums.size() == 3) out = Value(Vec3(nums[0], nums[1], nums[2]));
        else if (nums.size() == 4) out = Value(Vec4(nums[0], nums[1], nums[2], nums[3]));
        else {
            error = "a vector has 2 to 4 numbers: " + t;
            return false;
        }
        return true;
    }
    if (ParseNumber(t, out)) return true;
    // Text that starts like a number but is not one is an error instead of a name. Without this,
    // 3000000000 or 2x would pass as an object name and fail later with a misleading message.
    // Player2 is still a name.
    if (std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-') {
        error = "bad number " + t;
        return false;
    }
    out = Value::Name(t);
    return true;
}

// A leading # searches by tag, so #Enemy finds an object tagged Enemy; other text goes to the
// scene's Find. Returns null when nothing matches, and the callers here turn that into their own
// message.
GameObject* Console::FindObject(const std::string& spec) const {
    if (spec.empty()) return nullptr;
    if (spec[0] == '#') return engine_.scene().FindWithTag(spec.substr(1));
    return engine_.scene().Find(spec);
}

// A target is OBJECT.prop or OBJECT:Component.field(.sub|[i])*
namespace {
// Where a component target leads. The pointer goes straight into the live component, so it is
// meant for use at once: after a frame, or a change to a list on the path, it may no longer be
// valid.
struct FieldRef {
    void* storage = nullptr;
    const TypeInfo* type = nullptr;
    int axis = -1;          // a component of a vector value
    bool count = false;     // .count of a list
};
}  // namespace

// Takes Player:Health.slots[1].x apart as the object Player, the component Health and the steps
// slots, 1 and x, then walks the steps through the type information. The first colon ends the
// object name, and the first dot or bracket after it ends the component name. Nothing is read or
// written here; that is up to ReadTarget and WriteTarget.
static bool ResolveField(const Console& con, const std::string& target, FieldRef& ref, std::string& error) {
    size_t colon = target.find(':');
    std::string objSpec = target.substr(0, colon);
    std::string rest = target.substr(colon + 1);
    size_t dot = rest.find_first_of(".[");
    if (dot == std::string::npos) {
        error = "expected OBJECT:Component.field in " + target;
        return false;
    }
    std::string compName = rest.substr(0, dot);
    GameObject* g = con.FindObject(objSpec);
    if (!g) {
        error = "no object " + objSpec;
        return false;
    }
    Component* c = g->GetComponent(compName);
    if (!c) {
        error = fmt::format("{} has no {}", g->name(), compName);
        return false;
    }
    std::vector<PathStep> steps;
    // The separator is kept in the text passed on, so an index straight after the component, as in
    // Health[0], arrives as an index step and is refused below.
    if (!SplitPath(rest.substr(dot), steps, error)) return false;
    if (steps.empty() || steps[0].index) {
        error = "expected a field name after " + compName;
        return false;
    }
    const FieldInfo* f = c->GetClass().FindField(steps[0].name);
    if (!f) {
        error = fmt::format("{} has no field {}", compName, steps[0].name);
        return false;
    }
    void* storage = f->Ptr(static_cast<Object*>(c));
    const TypeInfo* type = f->type;
    // The first step was looked up in the class, so the walk begins at the second. From here
    // storage and type must move together, since type is what says how the memory at storage is to
    // be read.
    for (size_t k = 1; k < steps.size(); ++k) {
        const PathStep& s = steps[k];
        if (s.index) {
            if (type->kind != TypeKind::List) {
                error = steps[k - 1].name + " is not a list";
                return false;
            }
            // The bound is taken from the list as it is now and tested before at is called. For a
            // list of 3 the valid indices are 0 to 2.
            size_t n = type->size(storage);
            if (s.i >= n) {
                error = fmt::format("index {} is outside the list of {}", s.i, n);
                return false;
            }
            storage = type->at(storage, s.i);
            type = type->element;
        } else if (type->kind == TypeKind::Record) {
            const FieldInfo* sub = type->record->Find(s.name);
            if (!sub) {
                error = "the record has no field " + s.name;
                return false;
            }
            storage = sub->Ptr(storage);
            type = sub->type;
        } else if (type->kind == TypeKind::List && (s.name == "count" || s.name == "Count" || s.name == "Length")) {
            // Storage stays on the list itself, so that ReadTarget can ask it for its size.
            // WriteTarget sees the flag and refuses.
            ref.count = true;
            if (k + 1 != steps.size()) {
                error = "count ends a target";
                return false;
            }
        } else if (VectorAxis(s.name) >= 0 && k + 1 == steps.size()) {
            // The type is not examined here: a component of a plain number also gets this far. The
            // callers fetch the whole value and refuse it if it is not a vector.
            ref.axis = VectorAxis(s.name);
        } else {
            error = fmt::format("cannot read .{} here", s.name);
            return false;
        }
    }
    ref.storage = storage;
    ref.type = type;
    return true;
}

static bool SplitTransformTarget(const std::string& target, std::string& obj, std::string& prop, std::string& axis) {
    // OBJECT.prop or OBJECT.prop.x; object names may contain dots, so match the property from the end.
    size_t last = target.rfind('.');
    if (last == std::string::npos) return false;
    // For Lamp.01.position.x the tail is x and the piece before it is position, so the object is
    // Lamp.01 and the axis is x. If the piece before an axis name is not a property, the tail is
    // tested as a property instead.
    std::string tail = target.substr(last + 1);
    if (VectorAxis(tail) >= 0) {
        size_t prev = target.rfind('.', last - 1);
        if (prev != std::string::npos && IsTransformProp(target.substr(prev + 1, last - prev - 1))) {
            obj = target.substr(0, prev);
            prop = target.substr(prev + 1, last - prev - 1);
            axis = tail;
            return true;
        }
    }
    if (!IsTransformProp(tail)) return false;
    obj = target.substr(0, last);
    prop = tail;
    return true;
}

// A colon anywhere in the target selects the component form; without one it must be a transform or
// object property. Both forms fetch the whole value first and pick out a single vector component
// at the end.
bool Console::ReadTarget(const std::string& target, Value& out, std::string& error) const {
    if (target.find(':') != std::string::npos) {
        FieldRef ref;
        if (!ResolveField(*this, target, ref, error)) return false;
        if (ref.count) {
            out = Value(int(ref.type->size(ref.storage)));
            return true;
        }
        out = ref.type->get(ref.storage);
        if (ref.axis >= 0) {
            if (!IsVectorKind(out.kind)) {
                error = "not a vector";
                return false;
            }
            out = Value(out.v[ref.axis]);
        }
        return true;
    }
    std::string obj, prop, axis;
    if (!SplitTransformTarget(target, obj, prop, axis)) {
        error = "unknown target " + target + " (OBJECT.position, OBJECT:Component.field, ...)";
        return false;
    }
    GameObject* g = FindObject(obj);
    if (!g) {
        error = "no object " + obj;
        return false;
    }
    // Several names share a branch. Both rotation and eulerAngles read as world Euler angles, not
    // as a quaternion, and scale is the local scale. WriteTransform pairs the names in the same
    // way, so a value that was read can be written back.
    Transform& t = g->transform();
    if (prop == "active" || prop == "activeSelf") out = Value(g->activeSelf());
    else if (prop == "activeInHierarchy") out = Value(g->activeInHierarchy());
    else if (prop == "name") out = Value(g->name());
    else if (prop == "tag") out = Value(g->tag());
    else if (prop == "layer") out = Value(g->layer());
    else if (prop == "position") out = Value(t.position());
    else if (prop == "localPosition") out = Value(t.localPosition());
    else if (prop == "rotation" || prop == "eulerAngles") out = Value(t.eulerAngles());
    else if (prop == "localRotation" || prop == "localEulerAngles") out = Value(t.localEulerAngles());
    else if (prop == "scale" || prop == "localScale") out = Value(t.localScale());
    else if (prop == "lossyScale") out = Value(t.lossyScale());
    else if (prop == "forward") out = Value(t.forward());
    else if (prop == "right") out = Value(t.right());
    else if (prop == "up") out = Value(t.up());
    else if (prop == "childCount") out = Value(int(t.childCount()));
    else if (prop == "parent") out = Value(static_cast<const Object*>(t.parentObject()));
    if (!axis.empty()) {
        if (!IsVectorKind(out.kind)) {
            error = prop + " is not a vector";
            return false;
        }
        // SplitTransformTarget fills axis only with a name that VectorAxis knows, so the index
        // here cannot be -1.
        out = Value(out.v[VectorAxis(axis)]);
    }
    return true;
}

// Turns a name or text into an object reference where the field wants an object, so that set
// Door:Lock.key Player can work. Lists are converted element by element. Other combinations pass
// unchanged and are judged by the setter. On failure v may already be partly converted, which is
// why WriteTarget works on a copy.
static bool Coerce(const Console& con, const TypeInfo* t, Value& v, std::string& error) {
    if (t->kind == TypeKind::Object && (v.kind == Value::Kind::Name || v.kind == Value::Kind::String)) {
        GameObject* g = con.FindObject(v.s);
        if (!g) {
            error = "no object " + v.s;
            return false;
        }
        v = Value::ObjectRef(g->id());
    }
    if (t->kind == TypeKind::List && v.kind == Value::Kind::List)
        for (auto& e : v.list)
            if (!Coerce(con, t->element, e, error)) return false;
    return true;
}

static bool WriteTransform(GameObject* g, const std::string& prop, const Value& v, std::string& error);

bool Console::WriteTarget(const std::string& target, const Value& value, std::string& error) {
    Value v = value;
    if (target.find(':') != std::string::npos) {
        FieldRef ref;
        if (!ResolveField(*this, target, ref, error)) return false;
        if (ref.count) {
            error = "count is read-only";
            return false;
        }
        if (ref.axis >= 0) {
            // A single component is written by reading the whole vector, replacing one number and
            // storing all of it. With (1, 2, 3) in the field, setting .y to 5 stores (1, 5, 3).
            Value cur = ref.type->get(ref.storage);
            if (!IsVectorKind(cur.kind) || !v.IsNumber()) {
                error = "a vector component takes a number";
                return false;
            }
            cur.v[ref.axis] = v.AsFloat();
            v = cur;
        }
        if (!Coerce(*this, ref.type, v, error)) return false;
        // The setter has the last word on whether the kind of value fits the field, and it
        // supplies the error text.
        return ref.type->set(ref.storage, v, error);
    }
    std::string obj, prop, axis;
    if (!SplitTransformTarget(target, obj, prop, axis)) {
        error = "unknown target " + target;
        return false;
    }
    GameObject* g = FindObject(obj);
    if (!g && (prop == "active" || prop == "activeSelf")) {
        // Inactive objects are not found by name; look for them by path among all objects.
        g = engine_.scene().FindPath(obj, true);
    }
    if (!g) {
        error = "no object " + obj;
        return false;
    }
    if (!axis.empty()) {
        Value cur;
        // The target is rebuilt without its axis to read the whole property. For rotation.y this
        // means all three Euler angles are read, y is replaced, and all three are set again.
        if (!ReadTarget(obj + "." + prop, cur, error)) return false;
        if (!v.IsNumber()) {
            error = "a vector component takes a number";
            return false;
        }
        cur.v[VectorAxis(axis)] = v.AsFloat();
        v = cur;
    }
    return WriteTransform(g, prop, v, error);
}

// Has one branch for each property that can be written. Derived ones such as forward, lossyScale,
// childCount and activeInHierarchy, and also parent, fall through to the read-only error.
static bool WriteTransform(GameObject* gp, const std::string& prop, const Value& v, std::string& error) {
    GameObject* g = gp;
    Transform& t = g->transform();
    // Accepts exactly three components; a single number or a pair is refused. x is used only after
    // this returns true.
    auto vec3 = [&](Vec3& out) {
        if (v.kind != Value::Kind::Vec3) {
            error = prop + " takes (x, y, z)";
            return false;
        }
        out = Vec3(v.v);
        return true;
    };
    Vec3 x;
    if (prop == "active" || prop == "activeSelf") {
        if (v.kind != Value::Kind::Bool) {
            error = "active takes true or false";
            return false;
        }
        g->SetActive(v.b);
    } else if (prop == "name") {
        if (v.kind != Value::Kind::String && v.kind != Value::Kind::Name) {
            error = "name takes text";
            return false;
        }
        g->SetName(v.s);
    } else if (prop == "tag") {
        g->SetTag(v.s);
    } else if (prop == "layer") {
        // Only an Int is accepted, so 3.0 is refused although it is whole.
        if (v.kind != Value::Kind::Int || v.i < 0 || v.i > 31) {
            error = "layer takes 0 to 31";
            return false;
        }
        g->SetLayer(v.i);
    } else if (prop == "position") {
        if (!vec3(x)) return false;
        t.SetPosition(x);
    } else if (prop == "localPosition") {
        if (!vec3(x)) return false;
        t.SetLocalPosition(x);
    } else if (prop == "rotation" || prop == "eulerAngles") {
        if (!vec3(x)) return false;
        t.SetEulerAngles(x);
    } else if (prop == "localRotation" || prop == "localEulerAngles") {
        if (!vec3(x)) return false;
        t.SetLocalEulerAngles(x);
    } else if (prop == "scale" || prop == "localScale") {
        if (!vec3(x)) return false;
        t.SetLocalScale(x);
    } else {
        error = prop + " is read-only";
        return false;
    }
    return true;
}

// A false result has two meanings: with error empty the comparison simply did not hold, and with
// error set the two values cannot be compared. Expect relies on this to decide which message to
// print.
static bool Compare(const Value& a, const std::string& op, const Value& b, std::string& error) {
    // Equality allows a difference of 1e-4, so 1.00005 == 1 holds. The tolerance also widens <=
    // and >=, which keeps them true whenever == is, while < and > stay strict.
    auto ordered = [&](double x, double y) {
        if (op == "==") return std::abs(x - y) <= 1e-4;
        if (op == "!=") return std::abs(x - y) > 1e-4;
        if (op == "<") return x < y;
        if (op == "<=") return x <= y + 1e-4;
        if (op == ">") return x > y;
        if (op == ">=") return x >= y - 1e-4;
        return false;
    };
    bool eqOnly = op == "==" || op == "!=";
    if (a.IsNumber() && b.IsNumber()) return ordered(a.AsFloat(), b.AsFloat());
    if (!eqOnly) {
        error = "only == and != compare " + std::string(Value::KindName(a.kind));
        return false;
    }
    bool same = false;
    // Kinds may differ as long as both are vectors, so a Color can be checked against four numbers
    // written as (1, 0, 0, 1). The left side decides how many components are compared.
    if (IsVectorKind(a.kind) && IsVectorKind(b.kind)) {
        int n = a.kind == Value::Kind::Vec2 ? 2 : a.kind == Value::Kind::Vec3 ? 3 : 4;
        same = true;
        for (int k = 0; k < n; ++k) same = same && std::abs(a.v[k] - b.v[k]) <= 1e-4;
    } else if (a.kind == Value::Kind::Bool && b.kind == Value::Kind::Bool) {
        same = a.b == b.b;
    } else if ((a.kind == Value::Kind::String || a.kind == Value::Kind::Name) &&
               (b.kind == Value::Kind::String || b.kind == Value::Kind::Name)) {
        same = a.s == b.s;
    } else if (a.kind == Value::Kind::Object || a.kind == Value::Kind::None) {
        // A reference that no longer yields an object equals none. Compared with a name or text,
        // the object is matched by its GameObject's name; compared with another reference, by the
        // stored object value.
        Object* o = a.AsObject();
        if (b.kind == Value::Kind::None) same = o == nullptr;
        else if (b.kind == Value::Kind::Name || b.kind == Value::Kind::String) {
            auto* g = o ? dynamic_cast<GameObject*>(GameObject::AdaptObject(o)) : nullptr;
            same = g && g->name() == b.s;
        } else if (b.kind == Value::Kind::Object) same = a.object == b.object;
    } else {
        error = fmt::format("cannot compare {} with {}", Value::KindName(a.kind), Value::KindName(b.kind));
        return false;
    }
    return op == "==" ? same : !same;
}

// Handles the log and existence checks first and then the general TARGET OP VALUE form; a[0] is
// the word expect itself. Several paths return error.empty(), so error must be empty on entry, as
// it is when Execute dispatches.
bool Console::Expect(const Args& a, std::string& error) {
    if (a.size() >= 3 && (a[1] == "log" || a[1] == "nolog")) {
        std::string text = a[2];
        if (text.size() >= 2 && text.front() == '"') text = text.substr(1, text.size() - 2);
        const auto& lines = Log::Lines();
        bool found = false;
        // The mark may lie beyond the end if the log has become shorter since it was set. The
        // search then starts at the end and finds nothing.
        for (size_t k = std::min(logMark_, lines.size()); k < lines.size() && !found; ++k)
            found = lines[k].text.find(text) != std::string::npos;
        if (a[1] == "log" && !found) error = fmt::format("no log line contains \"{}\"", text);
        if (a[1] == "nolog" && found) error = fmt::format("a log line contains \"{}\"", text);
        return error.empty();
    }
    if (a.size() == 3 && (a[1] == "exists" || a[1] == "missing")) {
        GameObject* g = FindObject(a[2]);
        if (a[1] == "exists" && !g) error = a[2] + " does not exist";
        if (a[1] == "missing" && g) error = a[2] + " exists";
        return error.empty();
    }
    if (a.size() != 4) {
        error = "expect TARGET OP VALUE | expect log \"TEXT\" | expect nolog \"TEXT\" | expect exists|missing OBJECT";
        return false;
    }
    static const char* ops[] = {"==", "!=", "<", "<=", ">", ">="};
    bool known = false;
    for (const char* o : ops) known = known || a[2] == o;
    if (!known) {
        error = "unknown comparison " + a[2];
        return false;
    }
    Value actual, expected;
    // The expected value is not resolved to an object. A bare name such as Player stays a Name,
    // and Compare matches it against the object's name.
    if (!ReadTarget(a[1], actual, error) || !ParseValue(a[3], expected, error)) return false;
    if (!Compare(actual, a[2], expected, error)) {
        // An error left by Compare is kept, because it explains why the values could not be
        // compared at all.
        if (error.empty()) error = fmt::format("{} is {}, expected {} {}", a[1], actual.ToString(), a[2], a[3]);
        return false;
    }
    return true;
}

// Prints one object per line, indented two spaces per level, and then its children. A child that
// is switched off, tagged Exit and has one disabled component reads like "  Door (inactive) #Exit
// [Hinge (off), Box]". Destroyed children are left out together with everything below them.
void Console::PrintTree(GameObject* g, int depth) {
    std::string comps;
    for (auto& c : g->components()) comps += (comps.empty() ? "" : ", ") + c->GetClass().name + (c->enabled() ? "" : " (off)");
    Print(fmt::format("{}{}{}{} [{}]", std::string(size_t(depth) * 2, ' '), g->name(), g->activeSelf() ? "" : " (inactive)",
                      g->tag() == "Untagged" ? "" : " #" + g->tag(), comps));
    for (GameObject* c : g->transform().children())
        if (!c->IsDestroyed()) PrintTree(c, depth + 1);
}


// ---- the core commands -------------------------------------------------------------------

bool Console::Load(const Args& a, std::string& error) {
    // Lines logged while the scene loads (Awake, OnEnable) count as after the load.
    size_t mark = Log::Lines().size();
    if (!engine_.LoadSceneNow(a[1])) {
        error = "scene " + a[1] + " did not load (see the log)";
        return false;
    }
    // The mark is set only after a successful load, to the position remembered from before it. The
    // smaller value is taken in case the log became shorter meanwhile.
    logMark_ = std::min(mark, Log::Lines().size());
    return true;
}

// Looks for a signal before each frame, so a long run can be stopped between two frames. Setting
// quit_ as well ends the script; otherwise Run could only rely on its own check. k is the number
// of frames completed, as in "after 3 of 10 frames".
bool Console::RunFrames(long frames, float dt, std::string& error) {
    for (long k = 0; k < frames; ++k) {
        if (Interrupt::Requested()) {
            error = fmt::format("stopped by signal {} after {} of {} frames", Interrupt::Signal(), k, frames);
            quit_ = true;
            return false;
        }
        engine_.Frame(dt);
    }
    return true;
}

bool Console::Call(const Args& a, std::string& error) {
    size_t colon = a[1].find(':');
    // The last dot separates the operation, and it must come after the colon, since the object
    // name may contain dots too. Lamp.1:Switch.Toggle gives Lamp.1, Switch and Toggle.
    size_t dot = a[1].rfind('.');
    if (colon == std::string::npos || dot == std::string::npos || dot < colon) {
        error = "usage: call OBJECT:Component.operation [VALUE]";
        return false;
    }
    GameObject* g = FindObject(a[1].substr(0, colon));
    if (!g) {
        error = "no object " + a[1].substr(0, colon);
        return false;
    }
    std::string compName = a[1].substr(colon + 1, dot - colon - 1);
    Component* c = g->GetComponent(compName);
    if (!c) {
        error = fmt::format("{} has no {}", g->name(), compName);
        return false;
    }
    const OpInfo* op = c->GetClass().FindOp(a[1].substr(dot + 1));
    if (!op) {
        error = fmt::format("{} has no operation {}", compName, a[1].substr(dot + 1));
        return false;
    }
    // Without a VALUE, arg stays empty and the operation itself decides whether that will do. A
    // null param skips the conversion, because there is then no type to convert to.
    Value arg, result;
    if (a.size() == 3 && !ParseValue(a[2], arg, error)) return false;
    if (op->param && !Coerce(*this, op->param, arg, error)) return false;
    if (!op->Call(c, arg, error, &result)) return false;
    // Operations that return nothing print nothing.
    if (!result.IsNone()) Print(result.ToString());
    return true;
}

// Succeeds once the object is found and the value parses; what the message does, or whether
// anything reacts to it, does not count.
bool Console::Send(const Args& a, std::string& error) {
    GameObject* g = FindObject(a[1]);
    if (!g) {
        error = "no object " + a[1];
        return false;
    }
    Value arg;
    if (a.size() == 4 && !ParseValue(a[3], arg, error)) return false;
    // A bare name is replaced by a reference if an object answers to it and otherwise stays a
    // name. Quoted text is a String and is left alone, so "Player" sends the word and Player sends
    // the object.
    if (arg.kind == Value::Kind::Name)
        if (GameObject* o = FindObject(arg.s)) arg = Value::ObjectRef(o->id());
    g->SendMessage(a[2], arg);
    return true;
}

// The sizes count the word prefs itself, so get KEY has three tokens and set KEY TYPE VALUE has
// five. Asking for a key that is not set prints a note and still counts as success.
bool Console::PrefsCommand(const Args& a, std::string& error) {
    if (a.size() == 3 && a[1] == "get") {
        const auto& all = Prefs::All();
        auto it = all.find(a[2]);
        if (it == all.end()) Print(a[2] + " is not set");
        else if (auto* i = std::get_if<int32_t>(&it->second)) Print(fmt::format("{} = {}", a[2], *i));
        else if (auto* f = std::get_if<float>(&it->second)) Print(fmt::format("{} = {}", a[2], *f));
        else Print(fmt::format("{} = \"{}\"", a[2], std::get<std::string>(it->second)));
        return true;
    }
    if (a.size() == 5 && a[1] == "set") {
        Value v;
        if (!ParseValue(a[4], v, error)) return false;
        // The stated type must agree with how the value was parsed. float 5 is accepted and stored
        // as a float, int 5.0 is refused, and string 5 is refused because 5 reads as a number; it
        // has to be written "5".
        if (a[3] == "int" && v.kind == Value::Kind::Int) Prefs::SetInt(a[2], v.i);
        else if (a[3] == "float" && v.IsNumber()) Prefs::SetFloat(a[2], v.AsFloat());
        else if (a[3] == "string" && (v.kind == Value::Kind::String || v.kind == Value::Kind::Name)) Prefs::SetString(a[2], v.s);
        else {
            error = "usage: prefs set KEY int|float|string VALUE";
            return false;
        }
        return true;
    }
    if (a.size() == 3 && a[1] == "delete") {
        Prefs::DeleteKey(a[2]);
        return true;
    }
    if (a.size() == 2 && a[1] == "clear") {
        Prefs::DeleteAll();
        return true;
    }
    error = "usage: prefs get KEY | prefs set KEY int|float|string VALUE | prefs delete KEY | prefs clear";
    return false;
}

// Without an argument every root that is not destroyed is printed; with one, only that object and
// what lies below it. The argument may be a #Tag, as FindObject handles it.
bool Console::Tree(const Args& a, std::string& error) {
    if (a.size() == 2) {
        GameObject* g = FindObject(a[1]);
        if (!g) {
            error = "no object " + a[1];
            return false;
        }
        PrintTree(g, 0);
        return true;
    }
    for (GameObject* g : engine_.scene().roots())
        if (!g->IsDestroyed()) PrintTree(g, 0);
    return true;
}

// Goes through the whole object list, so it also shows inactive objects and every duplicate of a
// name, with the path to tell them apart. No match is not a failure; expect exists is the command
// for that.
bool Console::FindCommand(const Args& a, std::string&) {
    int n = 0;
    for (GameObject* g : engine_.scene().objects())
        if (!g->IsDestroyed() && g->name() == a[1]) {
            Print(g->Path() + (g->activeInHierarchy() ? "" : " (inactive)"));
            ++n;
        }
    if (!n) Print("nothing named " + a[1]);
    return true;
}

bool Console::LogCommand(const Args& a, std::string& error) {
    if (a.size() == 2 && a[1] == "clear") {
        MarkLog();
        return true;
    }
    long n = 20;
    // The argument may also be the word clear, so it is registered as a word and CheckArgs does
    // not test its range. That is done here.
    if (a.size() == 2 && !ReadWhole(a[1], "log N", 0, 100000, n, error)) return false;
    const auto& lines = Log::Lines();
    // The comparison comes first because the sizes are unsigned: with 5 lines and n = 20 the
    // subtraction would wrap to a huge index. With 50 lines and n = 20 printing starts at index
    // 30.
    size_t from = lines.size() > size_t(n) ? lines.size() - size_t(n) : 0;
    for (size_t k = from; k < lines.size(); ++k) Print(lines[k].text);
    return true;
}

// The usage is padded to 40 columns so that the help texts line up; a longer usage just pushes its
// own text to the right.
bool Console::Help() {
    for (const Command* c : Table()) Print(c->help.empty() ? UsageOf(*c) : fmt::format("{:<40} {}", UsageOf(*c), c->help));
    return true;
}

namespace {
using A = Console::Arg;
using Args = Console::Args;

// Undoes the quotes that Tokenize keeps. Text without a pair of them is returned unchanged.
std::string Unquoted(const std::string& t) {
    return t.size() >= 2 && t.front() == '"' && t.back() == '"' ? t.substr(1, t.size() - 2) : t;
}

// A step is 0.1 ms to 1 s, as --fixed-dt; one command runs at most kMaxFrames frames.
bool FramesCommand(Console& con, const Args& a, std::string& error) {
    long n;
    // The default step stays in force unless DT is given, since ReadNumber overwrites dt only on
    // success.
    float dt = con.defaultDt;
    if (!Console::ReadWhole(a[1], "frames N", 0, Console::kMaxFrames, n, error)) return false;
    if (a.size() == 3 && !Console::ReadNumber(a[2], "frames DT", 1e-4, 1, dt, error)) return false;
    return con.RunFrames(n, dt, error);
}

bool RunCommand(Console& con, const Args& a, std::string& error) {
    float seconds, dt = con.defaultDt;
    if (!Console::ReadNumber(a[1], "run SECONDS", 0, 86400, seconds, error)) return false;
    if (a.size() == 3 && !Console::ReadNumber(a[2], "run DT", 1e-4, 1, dt, error)) return false;
    // Rounds up to whole frames, so 2.5 seconds at a step of 1 run 3. The small amount taken off
    // absorbs float error: 0.01 as a float is slightly too small, so 1 / 0.01 comes to about
    // 100.000002 and would otherwise round up to 101 frames.
    double n = std::ceil(double(seconds) / double(dt) - 1e-4);
    // Each argument can be within its range and the product still too large: 86400 seconds at
    // 0.0001 would be 864 million frames. The test is made on the double, before the cast to long.
    if (n > double(Console::kMaxFrames)) {
        error = fmt::format("run {} {} is {:.0f} frames; one command runs at most {}", a[1], dt, n, Console::kMaxFrames);
        return false;
    }
    return con.RunFrames(long(std::max(0.0, n)), dt, error);
}

bool TimeScaleCommand(Console& con, const Args& a, std::string& error) {
    if (a.size() == 1) {
        con.Print(fmt::format("timescale {}", Time::timeScale));
        return true;
    }
    float v;
    if (!Console::ReadNumber(a[1], "timescale", 0, 100, v, error)) return false;
    con.engine().SetTimeScale(v);
    return true;
}

// The constant exists for its initialiser, which fills the command table before main runs. Each
// entry gives the name, arguments, handler, usage and help; an empty usage makes UsageOf build one
// from the arguments.
const bool registered = [] {
    // Wraps a Console member function in the handler signature. fn is captured by value because
    // the handler is called long after this lambda has returned.
    auto member = [](bool (Console::*fn)(const Args&, std::string&)) {
        return [fn](Console& con, const Args& a, std::string& e) { return (con.*fn)(a, e); };
    };
    Console::Register({"load", {A::Word("SCENE")}, member(&Console::Load), "", "load a scene from content/scenes"});
    Console::Register({"frames", {A::Whole("N", 0, Console::kMaxFrames), A::Number("DT", 1e-4, 1, true)}, FramesCommand, "",
                       "run N frames (0 to 1000000) of DT seconds (0.0001 to 1)"});
    Console::Register({"run", {A::Number("SECONDS", 0, 86400), A::Number("DT", 1e-4, 1, true)}, RunCommand, "",
                       "run SECONDS of game time (at most 1000000 frames)"});
    Console::Register({"get", {A::Word("TARGET")},
                       [](Console& con, const Args& a, std::string& e) {
                           Value v;
                           if (!con.ReadTarget(a[1], v, e)) return false;
                           con.Print(a[1] + " = " + v.ToString());
                           return true;
                       },
                       "", "print a value"});
    Console::Register({"set", {A::Word("TARGET"), A::Word("VALUE")},
                       [](Console& con, const Args& a, std::string& e) {
                           Value v;
                           // Parsing comes first and && stops there on failure, so a bad value
                           // leaves the target untouched. A vector with spaces inside its
                           // parentheses still counts as the one VALUE token.
                           return con.ParseValue(a[2], v, e) && con.WriteTarget(a[1], v, e);
                       },
                       "", "write a value"});
    Console::Register({"call", {A::Word("OBJECT:Component.operation"), A::Word("VALUE", true)}, member(&Console::Call), "",
                       "call an operation"});
    Console::Register({"send", {A::Word("OBJECT"), A::Word("message"), A::Word("VALUE", true)}, member(&Console::Send), "",
                       "send a message to an object"});
    Console::Register({"broadcast", {A::Word("message"), A::Word("VALUE", true)},
                       [](Console& con, const Args& a, std::string& e) {
                           // Stays empty when no VALUE is given. A bare name goes out as a Name
                           // here; looking it up as an object is done by send.
                           Value arg;
                           if (a.size() == 3 && !con.ParseValue(a[2], arg, e)) return false;
                           con.engine().BroadcastToAll(a[1], arg);
                           return true;
                       },
                       "", "send a message to every object"});
    return true;
}();

const bool registeredToo = [] {
    auto member = [](bool (Console::*fn)(const Args&, std::string&)) {
        return [fn](Console& con, const Args& a, std::string& e) { return (con.*fn)(a, e); };
    };
    // The number of arguments depends on the second word, which the argument table cannot express.
    // Rest leaves the counting to PrefsCommand; expect is registered that way for the same reason.
    Console::Register({"prefs", {A::Rest("")}, member(&Console::PrefsCommand),
                       "prefs get KEY | set KEY int|float|string VALUE | delete KEY | clear", "the preferences store"});
    Console::Register({"tree", {A::Word("OBJECT", true)}, member(&Console::Tree), "", "print the hierarchy"});
    Console::Register({"find", {A::Word("NAME")}, member(&Console::FindCommand), "", "list the objects of that name"});
    Console::Register({"log", {A::Word("N|clear", true)}, member(&Console::LogCommand), "log [N] | log clear",
                       "print the last N log lines (0 to 100000, 20 by default); clear: expect looks from here on"});
    Console::Register({"time", {},
                       [](Console& con, const Args&, std::string&) {
                           con.Print(fmt::format("time {:.4f} frame {} timescale {} deltaTime {:.4f}", Time::time,
                                                 Time::frameCount, Time::timeScale, Time::deltaTime));
                           return true;
                       },
                       "", "print the game time"});
    Console::Register({"timescale", {A::Number("VALUE", 0, 100, true)}, TimeScaleCommand, "", "print or set the time scale (0 to 100)"});
    Console::Register({"echo", {A::Rest("TEXT")},
                       [](Console& con, const Args& a, std::string&) {
                           std::string text;
                           // Joins the tokens with one space each, so runs of spaces survive only
                           // inside quotes.
                           for (size_t k = 1; k < a.size(); ++k) text += (k > 1 ? " " : "") + Unquoted(a[k]);
                           con.Print(text);
                           return true;
                       },
                       "echo TEXT", "print the text"});
    Console::Register({"expect", {A::Rest("")}, member(&Console::Expect),
                       "expect TARGET OP VALUE | log \"TEXT\" | nolog \"TEXT\" | exists OBJECT | missing OBJECT",
                       "check (OP: == != < <= > >=; floats within 1e-4)"});
    Console::Register({"help", {}, [](Console& con, const Args&, std::string&) { return con.Help(); }, "", "list the commands"});
    Console::Register({"quit", {},
                       [](Console& con, const Args&, std::string&) {
                           con.Quit();
                           return true;
                       },
                       "", "end the script"});
    return true;
}();
}  // namespace

// ---- reading commands --------------------------------------------------------------------

bool Console::CheckArgs(const Command& c, const Args& a, std::string& error) const {
    size_t required = 0, most = 0;
    bool rest = false;
    for (const Arg& arg : c.args) {
        rest = rest || arg.kind == Arg::Kind::Rest;
        if (!arg.optional) ++required;
        ++most;
    }
    // The command's own name is a[0] and is not counted. For frames, with N required and DT
    // optional, one or two arguments pass; a Rest argument removes the upper limit but not the
    // lower one.
    size_t given = a.size() - 1;
    if (given < required || (!rest && given > most)) {
        error = "usage: " + UsageOf(c);
        return false;
    }
    // Numeric arguments are checked before the handler runs, so a bad one stops the command before
    // it has any effect. The parsed numbers are dropped, and the handler reads the text again.
    // Optional arguments that were not given are skipped by the second condition.
    for (size_t k = 0; k < c.args.size() && k < given; ++k) {
        const Arg& arg = c.args[k];
        std::string what = c.name + " " + arg.name;
        float f;
        long w;
        if (arg.kind == Arg::Kind::Rest) break;
        if (arg.kind == Arg::Kind::Number && !ReadNumber(a[k + 1], what.c_str(), arg.lo, arg.hi, f, error)) return false;
        if (arg.kind == Arg::Kind::Whole && !ReadWhole(a[k + 1], what.c_str(), long(arg.lo), long(arg.hi), w, error)) return false;
    }
    return true;
}

// Needs at least one token, which Execute ensures by returning early on an empty list. The handler
// is not called if CheckArgs fails.
bool Console::Dispatch(const Args& a, std::string& error) {
    auto it = Commands().find(a[0]);
    if (it == Commands().end()) {
        error = "unknown command " + a[0] + " (help lists the commands)";
        return false;
    }
    return CheckArgs(it->second, a, error) && it->second.handler(*this, a, error);
}

bool Console::Execute(const std::string& line, int lineNumber) {
    std::string error;
    Args a = Tokenize(line, error);
    // Blank and comment lines succeed without doing anything. An empty list with an error set is a
    // line that Tokenize refused, and it goes on to be reported.
    if (a.empty() && error.empty()) return true;
    bool ok = error.empty() && Dispatch(a, error);
    if (!ok) {
        // A failed line is counted and printed, and the script carries on with the next one. The
        // count becomes the result of Run.
        ++failures_;
        Print(fmt::format("FAILED line {}: {}", lineNumber, error));
    }
    return ok;
}

// Returns the number of failed lines, 0 meaning that none failed. The counter belongs to the
// console, so failures from earlier Execute calls are included.
int Console::Run(std::istream& in) {
    std::string line;
    int n = 0;
    while (!quit_ && !Interrupt::Requested()) {
        // Read at most one byte over the limit, so an endless line (/dev/zero) costs 64 kB, not all memory.
        line.clear();
        // any tells an empty line from the end of the input, and ended tells whether a newline was
        // seen. Input that ends in a newline adds no extra line, and a last line without one is
        // still executed.
        bool any = false, ended = false;
        for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
            any = true;
            if (c == '\n') {
                ended = true;
                break;
            }
            // The test comes before the append, so a line of exactly kMaxLine bytes is accepted. n
            // has not yet been advanced for this line, hence n + 1 in the message.
            if (line.size() >= kMaxLine) {
                ++failures_;
                Print(fmt::format("FAILED line {}: the line is longer than {} bytes; the script stops here", n + 1, kMaxLine));
                // Reading stops for good here. Going on would take the rest of the long line for a
                // new command.
                return failures_;
            }
            line += char(c);
        }
        if (!any) break;
        // Blank and comment lines are counted too, so the numbers in the messages match those of
        // the script file.
        Execute(line, ++n);
        if (!ended) break;
    }
    return failures_;
}

}  // namespace eng
