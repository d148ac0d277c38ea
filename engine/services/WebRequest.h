#pragma once
// Web requests for texts and images. Each request runs on its own worker thread; its result is
// handed to the callback on the main thread, in a frame after the one that asked (the frame's
// first step polls), so the game never waits on the network and never sees a result in the
// middle of the call that made the request.
//
//   WebRequest::GetText(url, [](const WebResponse& r) {
//       if (!r.ok()) Log::Error("Config: {}", r.error); else Read(r.body);
//   });
//
// Only http and https, before and after redirects; redirects, the connection time, the whole
// time and the body's size are limited. Every failure has a readable `error`; an HTTP status
// other than 2xx is a failure, so an error page never arrives as a body.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Engine.h"

namespace eng {

struct WebRequestLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    size_t maxBodyBytes = 2u << 20;   // 2 MiB
    long maxRedirects = 3;
    int maxImageSide = 4096;          // images only
};

struct WebResponse {
    std::string url;          // as asked
    std::string finalUrl;     // after redirects
    long status = 0;          // HTTP status; 0 when no answer came
    std::string body;         // empty on failure
    std::string error;        // empty on success
    // Images: RGBA, 8 bits a channel, rows from the top.
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool ok() const { return error.empty(); }
};

// Recording and replay (engine/platform/Replay): when a result reaches the game depends on the
// network and the worker threads, so a recording keeps every result with the frame it came in,
// and a replay sends nothing and hands the recorded results back in the same frames.
class WebTap {
public:
    virtual ~WebTap() = default;
    virtual bool Replaying() const = 0;
    // Recording: a result as it is handed to the game; `ordinal` counts requests from SetTap.
    virtual void Delivered(uint64_t ordinal, const WebResponse& r) { (void)ordinal; (void)r; }
    // Replay: the recorded results due at this poll.
    virtual std::vector<std::pair<uint64_t, WebResponse>> Due() { return {}; }
};

class WebRequest {
public:
    using Id = uint64_t;
    using Callback = std::function<void(const WebResponse&)>;

    static Id GetText(const std::string& url, Callback done, const WebRequestLimits& limits = {});
    // A PNG or JPEG, decoded on the worker thread.
    static Id GetImage(const std::string& url, Callback done, const WebRequestLimits& limits = {});
    // The callback of a cancelled request is never called.
    static void Cancel(Id id);
    // Main thread: calls the callbacks of the requests that finished since the last poll.
    static void Poll();
    // Requests asked for and not yet delivered.
    static size_t Pending();
    // Waits (tests, shutdown) until no request is still running; returns false on the timeout.
    static bool WaitUntilFinished(int timeoutMs);
    // Aborts and joins every running request; their callbacks are dropped.
    static void Shutdown();

    // "http://HOST..." or "https://HOST..." (scheme in any case) with a host and no control
    // characters or spaces. The one rule for every address the game fetches or opens.
    static bool IsWebAddress(const std::string& url);

    // Requests asked from here on are counted from 0 for the tap; null ends it.
    static void SetTap(WebTap* tap);
};

// Delivers finished requests at the start of every frame.
class WebRequestSystem : public EngineSystem {
public:
    explicit WebRequestSystem(Engine&) {}
    void BeginFrame() override { WebRequest::Poll(); }
};

}  // namespace eng
