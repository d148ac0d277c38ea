#pragma once
// The console: a command interpreter over the reflection, fed from standard input, a script
// file or the in-game overlay. One command a line; `#` starts a comment.
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace eng {

class Engine;
class GameObject;
struct TypeInfo;

class Console {
public:
    using Args = std::vector<std::string>;
    // A command handler returns false with the reason in `error` when the command cannot run.
    using Handler = std::function<bool(Console&, const Args& args, std::string& error)>;

    // One argument of a command as the table reads it before the handler runs: a word, a whole
    // number or a finite number within [lo, hi]; `Rest` takes every word left (the handler reads them).
    struct Arg {
        enum class Kind { Word, Whole, Number, Rest };
        std::string name;
        Kind kind = Kind::Word;
        double lo = 0, hi = 0;
        bool optional = false;
        static Arg Word(std::string n, bool optional = false) { return {std::move(n), Kind::Word, 0, 0, optional}; }
        static Arg Whole(std::string n, double lo, double hi, bool optional = false) { return {std::move(n), Kind::Whole, lo, hi, optional}; }
        static Arg Number(std::string n, double lo, double hi, bool optional = false) { return {std::move(n), Kind::Number, lo, hi, optional}; }
        static Arg Rest(std::string n) { return {std::move(n), Kind::Rest, 0, 0, true}; }
    };
    // Every command, the engine's and the layers', is one entry of one table: `help` lists the
    // table, and the arguments are checked against `args` before `handler` runs.
    struct Command {
        std::string name;
        std::vector<Arg> args;
        Handler handler;
        std::string usage;   // shown by help and in errors; made from the name and args when empty
        std::string help;    // what it does, in a few words
    };

    explicit Console(Engine& engine);

    static void Register(Command c);
    // The layers' short form: the help text starts with the usage ("tap BUTTON: ..."); the
    // handler reads its own words with the readers below.
    static void RegisterCommand(const std::string& name, Handler h, std::string help = "");
    static std::vector<const Command*> Table();   // in name order
    static std::string UsageOf(const Command& c);

    // Range-checked readers for handlers: a clear error names the value and the range.
    static bool ReadWhole(const std::string& s, const char* what, long lo, long hi, long& out, std::string& error);
    static bool ReadNumber(const std::string& s, const char* what, double lo, double hi, float& out, std::string& error);
    static constexpr size_t kMaxLine = 64 * 1024;   // longer lines are refused and end the script
    static constexpr long kMaxFrames = 1000000;     // frames one command may run

    bool Execute(const std::string& line, int lineNumber = 0);
    int Run(std::istream& in);            // returns the number of failures
    int failures() const { return failures_; }
    bool quitRequested() const { return quit_; }
    void Print(const std::string& text);
    std::function<void(const std::string&)> output;   // default: standard output
    float defaultDt = 1.0f / 60.0f;

    // Helpers for command handlers.
    Engine& engine() { return engine_; }
    GameObject* FindObject(const std::string& spec) const;   // name, path A/B/C or #Tag
    bool ParseValue(const std::string& text, Value& out, std::string& error) const;
    bool ReadTarget(const std::string& target, Value& out, std::string& error) const;
    bool WriteTarget(const std::string& target, const Value& v, std::string& error);
    void MarkLog();

    static Args Tokenize(const std::string& line, std::string& error);
    // Reads a[from] .. a[from + count - 1] as finite numbers.
    static bool Numbers(const Args& a, size_t from, size_t count, float* out, std::string& error);

    // The core commands' handlers.
    bool Load(const Args& a, std::string& error);
    bool RunFrames(long frames, float dt, std::string& error);
    bool Call(const Args& a, std::string& error);
    bool Send(const Args& a, std::string& error);
    bool PrefsCommand(const Args& a, std::string& error);
    bool Tree(const Args& a, std::string& error);
    bool FindCommand(const Args& a, std::string& error);
    bool LogCommand(const Args& a, std::string& error);
    bool Help();
    bool Expect(const Args& a, std::string& error);
    void Quit() { quit_ = true; }

private:
    bool Dispatch(const Args& a, std::string& error);
    bool CheckArgs(const Command& c, const Args& a, std::string& error) const;
    void PrintTree(GameObject* g, int depth);

    Engine& engine_;
    int failures_ = 0;
    bool quit_ = false;
    size_t logMark_ = 0;
};

}  // namespace eng
