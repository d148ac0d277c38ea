#pragma once
// The analytics service: started with a key, then named events and timed events. The built-in
// service appends one line per event to analytics.log in the persistent data folder; a real
// service replaces it with Analytics::Install.
#include <memory>
#include <string>

namespace eng {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void Start(const std::string& key) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void BeginTimedEvent(const std::string& name) = 0;
    virtual void EndTimedEvent(const std::string& name) = 0;
};

class Analytics {
public:
    static AnalyticsService& Get();
    static void Install(std::unique_ptr<AnalyticsService> s);
    static void Reset();   // back to the log-file service (tests)
    static std::string LogPath();
};

}  // namespace eng
