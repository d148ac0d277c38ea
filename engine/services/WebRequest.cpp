/*
 * Runs HTTP requests with libcurl on worker threads and hands their results to callbacks from
 * Poll. Start files a Job in a shared registry and, for an accepted address, starts its thread;
 * Run fills the job's response there, decodes an image if asked, and the thread marks the job
 * finished. Poll takes finished jobs out of the registry, joins their threads and calls back. One
 * mutex guards the registry. A WebTap can record the delivered results, or supply them on replay
 * so that no thread is started.
 */
#include "engine/services/WebRequest.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_FAILURE_USERMSG
#include <curl/curl.h>
#include <fmt/format.h>
#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace eng {
namespace {

// The worker owns `response` until `finished` is set under the registry mutex; after that the main
// thread reads it. `cancelled` is atomic because the transfer reads it without the mutex.
struct Job {
    WebRequest::Id id = 0;
    std::string url;
    bool image = false;
    WebRequestLimits limits;
    WebRequest::Callback done;
    uint64_t askedAtPoll = 0;
    uint64_t ordinal = 0;      // for the recording or replay tap
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    WebResponse response;
    std::thread worker;
};

struct WebRegistry {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<WebRequest::Id, std::shared_ptr<Job>> jobs;   // in the order they were asked
    WebRequest::Id nextId = 1;
    uint64_t polls = 0;
    // Ids cancelled while they have no entry in `jobs`, such as a result Poll has taken out but
    // not yet handed over; Poll empties it at its end.
    std::set<WebRequest::Id> cancelledInPoll;
    WebTap* tap = nullptr;
    uint64_t nextOrdinal = 0;
    // Runs before the members are destroyed, so workers can still lock the mutex; a std::thread
    // destroyed while joinable would end the program.
    ~WebRegistry() { WebRequest::Shutdown(); }
};

WebRegistry& Reg() {
    static WebRegistry r;
    return r;
}

void InitCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    Job* job;
    std::string body;
    bool overCap = false;
};

// Returning fewer bytes than offered makes curl stop with CURLE_WRITE_ERROR, and `overCap` tells
// Run why. At the default cap of 2097152 bytes, a body holding 2097000 accepts a chunk of 152
// bytes but not one of 153.
size_t OnBody(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t bytes = size * n;
    if (t->body.size() + bytes > t->job->limits.maxBodyBytes) {
        t->overCap = true;
        return 0;   // aborts the transfer
    }
    t->body.append(data, bytes);
    return bytes;
}

// A nonzero return ends the transfer with CURLE_ABORTED_BY_CALLBACK, so a cancel takes effect when
// curl next calls this, not at once.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->job->cancelled.load() ? 1 : 0;
}

void DecodeImage(Job& job, WebResponse& r) {
    int w = 0, h = 0, n = 0;
    auto* bytes = reinterpret_cast<const stbi_uc*>(r.body.data());
    int len = int(std::min<size_t>(r.body.size(), size_t(INT32_MAX)));
    // Reads the header first, so an oversized picture is refused before its pixels are allocated.
    // At the default 4096 a side, the decoded RGBA can already take 4096 * 4096 * 4 bytes, 64 MiB,
    // from a body of at most 2 MiB.
    if (!stbi_info_from_memory(bytes, len, &w, &h, &n)) {
        r.error = fmt::format("Image from {} cannot be decoded: {}", job.url, stbi_failure_reason());
        return;
    }
    if (w <= 0 || h <= 0 || w > job.limits.maxImageSide || h > job.limits.maxImageSide) {
        r.error = fmt::format("Image from {} is {}x{}, more than {} a side", job.url, w, h, job.limits.maxImageSide);
        return;
    }
    stbi_uc* px = stbi_load_from_memory(bytes, len, &w, &h, &n, 4);
    if (!px) {
        r.error = fmt::format("Image from {} cannot be decoded: {}", job.url, stbi_failure_reason());
        return;
    }
    r.width = w;
    r.height = h;
    r.rgba.assign(px, px + size_t(w) * size_t(h) * 4);
    stbi_image_free(px);
}

void Run(Job& job) {
    WebResponse& r = job.response;
    r.url = job.url;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "The web request could not be set up";
        return;
    }
    Transfer t{&job, {}, false};
    char errbuf[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    // IsWebAddress saw the first address only; curl also holds each redirect to http and https.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, job.limits.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job.limits.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job.limits.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(job.limits.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);   // worker threads: no SIGALRM for timeouts
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    // Progress calls are off by default; without this OnProgress would not run and Cancel could
    // not stop a transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "clownhouse");
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");   // the cap counts decoded bytes
    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    char* effective = nullptr;
    curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective);
    r.status = status;
    // Copied before the cleanup, which frees the string `effective` points to.
    r.finalUrl = effective ? effective : job.url;
    curl_easy_cleanup(curl);

    const std::string detail = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(code));
    switch (code) {
        // curl reports success for an HTTP error page too, so the status is judged here: 204
        // passes, 404 becomes an error.
        case CURLE_OK:
            if (status < 200 || status >= 300)
                r.error = fmt::format("HTTP {} from {}", status, r.finalUrl);
            break;
        case CURLE_WRITE_ERROR:
        case CURLE_FILESIZE_EXCEEDED:
            r.error = t.overCap || code == CURLE_FILESIZE_EXCEEDED
                          ? fmt::format("Body from {} is larger than the limit of {} bytes", job.url, job.limits.maxBodyBytes)
                          : fmt::format("Request to {} failed: {}", job.url, detail);
            break;
        case CURLE_OPERATION_TIMEDOUT:
            r.error = fmt::format("Request to {} timed out ({})", job.url, detail);
            break;
        case CURLE_PARTIAL_FILE:
            r.error = fmt::format("Body from {} was cut short ({})", job.url, detail);
            break;
        case CURLE_TOO_MANY_REDIRECTS:
            r.error = fmt::format("Request to {} was redirected more than {} times", job.url, job.limits.maxRedirects);
            break;
        case CURLE_UNSUPPORTED_PROTOCOL:
            r.error = fmt::format("Request to {} was redirected to a refused address (only http and https): {}",
                                  job.url, detail);
            break;
        case CURLE_ABORTED_BY_CALLBACK:
            r.error = fmt::format("Request to {} was cancelled", job.url);
            break;
        default:
            r.error = fmt::format("Request to {} failed: {}", job.url, detail);
            break;
    }
    if (!r.error.empty()) return;
    r.body = std::move(t.body);
    if (job.image) {
        DecodeImage(job, r);
        if (!r.error.empty()) r.body.clear();
    }
}

// The job is registered before the early returns, so a refused or replayed request still gets an
// id and an ordinal. Ordinals must advance the same way in recording and replay, since they are
// what matches a result to its request.
WebRequest::Id Start(const std::string& url, bool image, WebRequest::Callback done, const WebRequestLimits& limits) {
    WebRegistry& reg = Reg();
    auto job = std::make_shared<Job>();
    job->url = url;
    job->image = image;
    job->limits = limits;
    job->done = std::move(done);
    std::lock_guard lock(reg.mutex);
    job->id = reg.nextId++;
    job->askedAtPoll = reg.polls;
    job->ordinal = reg.nextOrdinal++;
    reg.jobs[job->id] = job;
    // A replay asks nothing: the recorded result arrives when it did in the recording.
    if (reg.tap && reg.tap->Replaying()) return job->id;
    if (!WebRequest::IsWebAddress(url)) {
        // Refused before any thread starts; still delivered in a later frame like every result.
        job->response.url = url;
        job->response.error = fmt::format("Refused address \"{}\": only http and https addresses are fetched", url);
        job->finished = true;
        return job->id;
    }
    InitCurl();
    Job* raw = job.get();
    // The raw pointer stays valid because the registry, Poll or Shutdown holds the job until its
    // thread is joined. The mutex held here keeps the worker from marking the job finished before
    // `worker` is assigned, and taking it around `finished` keeps WaitUntilFinished from missing
    // the wake-up.
    job->worker = std::thread([raw] {
        Run(*raw);
        WebRegistry& r = Reg();
        std::lock_guard l(r.mutex);
        raw->finished = true;
        r.changed.notify_all();
    });
    return job->id;
}

}  // namespace

WebRequest::Id WebRequest::GetText(const std::string& url, Callback done, const WebRequestLimits& limits) {
    return Start(url, false, std::move(done), limits);
}

WebRequest::Id WebRequest::GetImage(const std::string& url, Callback done, const WebRequestLimits& limits) {
    return Start(url, true, std::move(done), limits);
}

void WebRequest::Cancel(Id id) {
    // Never waits for the worker: the poll reaps it once it has noticed.
    WebRegistry& reg = Reg();
    std::lock_guard lock(reg.mutex);
    auto it = reg.jobs.find(id);
    if (it == reg.jobs.end()) {
        reg.cancelledInPoll.insert(id);
        return;
    }
    it->second->cancelled = true;
}

void WebRequest::Poll() {
    WebRegistry& reg = Reg();
    std::vector<std::shared_ptr<Job>> ready;
    WebTap* tap;
    {
        std::lock_guard lock(reg.mutex);
        tap = reg.tap;
    }
    std::vector<std::pair<uint64_t, WebResponse>> due;
    if (tap && tap->Replaying()) due = tap->Due();
    {
        std::lock_guard lock(reg.mutex);
        // A request made in a callback of the poll with `now` 0 reads the counter at 1, so it is
        // due from the next poll on.
        uint64_t now = reg.polls++;
        if (tap && tap->Replaying()) {
            // Only the recorded results, in the order they came.
            for (auto& [ordinal, response] : due) {
                auto it = std::find_if(reg.jobs.begin(), reg.jobs.end(), [&](auto& j) { return j.second->ordinal == ordinal; });
                if (it == reg.jobs.end()) continue;
                it->second->response = std::move(response);
                it->second->finished = true;
                ready.push_back(it->second);
                reg.jobs.erase(it);
            }
        }
        for (auto it = reg.jobs.begin(); it != reg.jobs.end() && !(tap && tap->Replaying());) {
            Job& j = *it->second;
            // Asked before this poll began, so in an earlier frame than this one.
            if (j.finished && (j.cancelled || j.askedAtPoll <= now)) {
                ready.push_back(it->second);
                it = reg.jobs.erase(it);
            } else {
                ++it;
            }
        }
    }
    // No lock is held over the callbacks, so they may start, cancel or count requests; the mutex
    // is not recursive and would deadlock.
    for (auto& j : ready) {
        if (j->worker.joinable()) j->worker.join();
        {
            // A callback earlier in this poll may have cancelled this one.
            std::lock_guard lock(reg.mutex);
            if (reg.cancelledInPoll.erase(j->id) || j->cancelled) continue;
        }
        if (tap && !tap->Replaying()) tap->Delivered(j->ordinal, j->response);
        if (j->done) j->done(j->response);
    }
    std::lock_guard lock(reg.mutex);
    reg.cancelledInPoll.clear();
}

size_t WebRequest::Pending() {
    WebRegistry& reg = Reg();
    std::lock_guard lock(reg.mutex);
    size_t n = 0;
    for (auto& [id, j] : reg.jobs) n += j->cancelled ? 0 : 1;
    return n;
}

bool WebRequest::WaitUntilFinished(int timeoutMs) {
    WebRegistry& reg = Reg();
    std::unique_lock lock(reg.mutex);
    // The wait releases the mutex so workers can report. It runs no callbacks: finished jobs stay
    // in the map until the next Poll.
    return reg.changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        for (auto& [id, j] : reg.jobs)
            if (!j->finished) return false;
        return true;
    });
}

void WebRequest::Shutdown() {
    WebRegistry& reg = Reg();
    std::map<Id, std::shared_ptr<Job>> jobs;
    {
        std::lock_guard lock(reg.mutex);
        // Swapped out so the joins run unlocked; a worker takes this mutex as its last step and
        // would otherwise wait forever.
        jobs.swap(reg.jobs);
    }
    // All are flagged before the first join, so they wind down side by side and not one after
    // another.
    for (auto& [id, j] : jobs) j->cancelled = true;
    for (auto& [id, j] : jobs)
        if (j->worker.joinable()) j->worker.join();
}

// The registry keeps the bare pointer without owning it, so the tap must live until SetTap
// replaces it.
void WebRequest::SetTap(WebTap* tap) {
    WebRegistry& reg = Reg();
    std::lock_guard lock(reg.mutex);
    reg.tap = tap;
    reg.nextOrdinal = 0;
}

bool WebRequest::IsWebAddress(const std::string& url) {
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    };
    size_t sep = url.find("://");
    if (sep == std::string::npos) return false;
    std::string scheme = lower(url.substr(0, sep));
    if (scheme != "http" && scheme != "https") return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    size_t hostStart = sep + 3;
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string authority = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // Of `me@shop:8080`, the part up to the last @ is dropped, then the port, leaving `shop`; an
    // authority of just `:80` leaves nothing and is refused.
    size_t at = authority.rfind('@');
    std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
    // Colons inside a bracketed IPv6 literal are no port mark, so this comes before the cut at the
    // first colon.
    if (!host.empty() && host[0] == '[') return host.find(']') != std::string::npos && host.size() > 2;
    size_t colon = host.find(':');
    if (colon != std::string::npos) host = host.substr(0, colon);
    return !host.empty();
}

ENG_SYSTEM(WebRequestSystem)

}  // namespace eng
