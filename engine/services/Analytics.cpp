/*
 * Keeps a log of analytics events through a service that can be swapped out. Callers reach it with
 * Analytics::Get, which hands out whatever Service() holds, at first a file logger. Install and
 * Reset replace that one object and destroy the old one, so a reference from Get must not be kept
 * across them.
 */
#include "engine/services/Analytics.h"

#include <fmt/format.h>

#include <cstdio>
#include <map>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Redact.h"

namespace eng {
namespace {

// One line per event in analytics.log: game time, what, the event's name.
class FileAnalytics : public AnalyticsService {
public:
    void Start(const std::string& key) override {
        started_ = true;
        Write("start", "key " + Redacted(key));
    }
    void LogEvent(const std::string& name) override { Write("event", name); }
    // Beginning a name that is already running restarts its clock.
    void BeginTimedEvent(const std::string& name) override {
        begun_[name] = Time::time;
        Write("begin", name);
    }
    // Begun at 10.0 and ended at 12.5, the line reads "after 2.50 s". The entry is then erased, so
    // a second end logs "(not begun)".
    void EndTimedEvent(const std::string& name) override {
        auto it = begun_.find(name);
        if (it == begun_.end()) {
            Write("end", name + " (not begun)");
            return;
        }
        Write("end", fmt::format("{} after {:.2f} s", name, Time::time - it->second));
        begun_.erase(it);
    }

private:
    void Write(const char* what, const std::string& text) {
        std::string path = Analytics::LogPath();
        if (std::FILE* f = std::fopen(path.c_str(), "ab")) {
            // Names can come from configuration: keep each event on one line.
            std::string clean;
            for (char c : text) clean += (c == '\n' || c == '\r') ? ' ' : c;
            std::fprintf(f, "%.3f %s %s%s\n", double(Time::time), what, clean.c_str(), started_ ? "" : " (before start)");
            std::fclose(f);
        } else if (!warned_) {
            warned_ = true;
            Log::Warning("Analytics: cannot write {}", path);
        }
    }
    std::map<std::string, float> begun_;
    bool started_ = false;
    bool warned_ = false;
};

std::unique_ptr<AnalyticsService>& Service() {
    static std::unique_ptr<AnalyticsService> s = std::make_unique<FileAnalytics>();
    return s;
}

}  // namespace

AnalyticsService& Analytics::Get() { return *Service(); }
void Analytics::Install(std::unique_ptr<AnalyticsService> s) {
    // A null service is ignored, because Get dereferences the pointer without a check.
    if (s) Service() = std::move(s);
}
void Analytics::Reset() { Service() = std::make_unique<FileAnalytics>(); }
std::string Analytics::LogPath() { return Files::PersistentDataDir() + "/analytics.log"; }

}  // namespace eng
