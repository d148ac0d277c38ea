#include "engine/core/Log.h"

#include <deque>

namespace eng {
namespace {
struct LogState {
    std::vector<LogLine> lines;
    size_t bytes = 0;   // of the lines kept, text and bookkeeping
    FILE* file = nullptr;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
};
LogState& S() {
    static LogState s;
    return s;
}
// What the console's checks look back on is kept in memory, the whole log goes to the file. A
// game left running for hours (the bot's soak: 1,000 days) would otherwise keep every line it
// ever logged, so the oldest half goes once the lines pass either bound.
constexpr size_t kMaxLines = 200000;
constexpr size_t kMaxBytes = size_t(1) << 20;
size_t Cost(const LogLine& l) { return sizeof(LogLine) + l.text.size(); }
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
    if (s.lines.size() >= kMaxLines || s.bytes >= kMaxBytes) {
        const auto half = s.lines.begin() + std::ptrdiff_t(s.lines.size() / 2);
        for (auto it = s.lines.begin(); it != half; ++it) s.bytes -= Cost(*it);
        s.lines.erase(s.lines.begin(), half);
    }
    s.lines.push_back({level, std::string(text)});
    s.bytes += Cost(s.lines.back());
    if (s.echo && int(level) >= int(s.echoLevel)) fmt::print(stderr, "{}{}\n", Prefix(level), text);
    if (s.file) {
        fmt::print(s.file, "{}{}\n", Prefix(level), text);
        std::fflush(s.file);
    }
}

const std::vector<LogLine>& Log::Lines() { return S().lines; }
void Log::Clear() {
    S().lines.clear();
    S().bytes = 0;
}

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
