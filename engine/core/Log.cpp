#include "engine/core/Log.h"

#include <deque>

namespace eng {
namespace {
struct LogState {
    std::vector<LogLine> lines;
    FILE* file = nullptr;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
};
LogState& S() {
    static LogState s;
    return s;
}
constexpr size_t kMaxLines = 200000;
const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "Warning: ";
        case LogLevel::Error: return "Error: ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = S();
    if (s.lines.size() >= kMaxLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 2);
    s.lines.push_back({level, std::string(text)});
    if (s.echo && int(level) >= int(s.echoLevel)) fmt::print(stderr, "{}{}\n", Prefix(level), text);
    if (s.file) {
        fmt::print(s.file, "{}{}\n", Prefix(level), text);
        std::fflush(s.file);
    }
}

const std::vector<LogLine>& Log::Lines() { return S().lines; }
void Log::Clear() { S().lines.clear(); }

bool Log::Contains(std::string_view text) {
    for (auto& l : S().lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

int Log::Count(std::string_view text) {
    int n = 0;
    for (auto& l : S().lines)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

int Log::ErrorCount() {
    int n = 0;
    for (auto& l : S().lines)
        if (l.level == LogLevel::Error) ++n;
    return n;
}

void Log::OpenFile(const std::string& path) {
    CloseFile();
    S().file = std::fopen(path.c_str(), "a");
}

void Log::CloseFile() {
    if (S().file) std::fclose(S().file);
    S().file = nullptr;
}

void Log::SetEcho(bool toStderr) { S().echo = toStderr; }
void Log::SetEchoLevel(LogLevel least) { S().echoLevel = least; }
bool Log::FileOpen() { return S().file != nullptr; }

LogCapture::LogCapture() : oldEcho_(S().echo) {
    Log::Clear();
    if (!std::getenv("CLOWNHOUSE_LOG_ECHO")) Log::SetEcho(false);
}
LogCapture::~LogCapture() { Log::SetEcho(oldEcho_); }

std::string LogCapture::Dump() const {
    std::string out;
    for (auto& l : Log::Lines()) out += std::string(Prefix(l.level)) + l.text + "\n";
    return out;
}

}  // namespace eng
