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

    explicit Console(Engine& engine);

    // Layers add their own commands (input adds press, release, tap, key, axis).
    static void RegisterCommand(const std::string& name, Handler h, std::string help = "");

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

private:
    bool Dispatch(const Args& a, std::string& error);
    bool Expect(const Args& a, std::string& error);
    void PrintTree(GameObject* g, int depth);

    Engine& engine_;
    int failures_ = 0;
    bool quit_ = false;
    size_t logMark_ = 0;
};

}  // namespace eng
