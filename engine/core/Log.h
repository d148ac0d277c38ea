#pragma once
// The engine log: standard error, a file in the persistent data folder, and an in-memory
// record that tests and the console read.
#include <fmt/format.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) { Info(std::string_view(fmt::format(f, std::forward<A>(a)...))); }
    template <class... A> static void Warning(fmt::format_string<A...> f, A&&... a) { Warning(std::string_view(fmt::format(f, std::forward<A>(a)...))); }
    template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) { Error(std::string_view(fmt::format(f, std::forward<A>(a)...))); }

    // Lines since the last Clear (the record is bounded; the oldest lines drop first).
    static const std::vector<LogLine>& Lines();
    static void Clear();
    static bool Contains(std::string_view text);
    static int Count(std::string_view text);
    static int ErrorCount();

    static void OpenFile(const std::string& path);   // also log to this file
    static void CloseFile();
    static void SetEcho(bool toStderr);              // standard error on or off (tests turn it off)
    // The least level shown on standard error (the file and the record take every line); the
    // game shows warnings and errors unless --verbose.
    static void SetEchoLevel(LogLevel least);
    static bool FileOpen();
};

// Captures the log for the lifetime of the object: starts from a clean record.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    bool Contains(std::string_view text) const { return Log::Contains(text); }
    int Count(std::string_view text) const { return Log::Count(text); }
    int Errors() const { return Log::ErrorCount(); }
    const std::vector<LogLine>& Lines() const { return Log::Lines(); }
    std::string Dump() const;

private:
    bool oldEcho_;
};

}  // namespace eng
