/*
 * Accepts connections on one thread and answers each on a worker thread that reads the request
 * head, looks up the route, sends the reply and closes the socket. Tests add routes and read hit
 * counts while those threads run, so both maps are guarded by one mutex. The destructor raises a
 * stop flag that the loops poll, then joins all threads before it closes the listening socket.
 */
#pragma once
// A small HTTP/1.0 server on 127.0.0.1 with an ephemeral port, for tests of web requests: each
// path answers as its route says (a status and body, a redirect, a slow answer, a body cut
// short, a stream of many megabytes). Every connection is served on its own thread.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testutil {

struct HttpRoute {
    int status = 200;
    std::string body;
    std::string contentType = "text/xml";
    std::string location;           // a redirect's target
    int delayMs = 0;                // before the answer starts
    // A value above the real body size makes the client see a body cut short. It has no effect
    // when noLength is set.
    long long announce = -1;        // Content-Length to announce; -1: the body's size
    long long streamBytes = 0;      // > 0: send this many filler bytes instead of the body
    bool noLength = false;          // no Content-Length: the body ends when the connection closes
};

class LocalHttpServer {
public:
    LocalHttpServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        // On failure the port stays 0 and no accept thread exists, which is why the destructor
        // checks joinable(). On success the socket is already listening when the constructor
        // returns, so a client may connect at once.
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 16) != 0) return;
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        // Port 0 asked the system for a free port; getsockname has filled in the one it chose.
        port_ = ntohs(a.sin_port);
        accept_ = std::thread([this] { AcceptLoop(); });
    }
    ~LocalHttpServer() {
        stop_ = true;
        // The accept thread must end first, as it is the one that adds to workers_. No lock is
        // held while joining, since a worker may still need it for its lookup.
        if (accept_.joinable()) accept_.join();
        for (auto& t : workers_) t.join();
        ::close(fd_);
    }
    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::string url(const std::string& path) const { return base() + path; }

    void Route(const std::string& path, HttpRoute r) {
        std::lock_guard l(m_);
        // Callers pass the path without its leading slash: "a.xml" is stored as "/a.xml", just as
        // it stands in the request line.
        routes_["/" + path] = std::move(r);
    }
    void Clear() {
        std::lock_guard l(m_);
        routes_.clear();
        hits_.clear();
    }
    int Hits(const std::string& path) {
        std::lock_guard l(m_);
        // Asking for a path that was never requested inserts a zero entry, so this needs the lock
        // and cannot be const.
        return hits_["/" + path];
    }

private:
    void AcceptLoop() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The short timeout lets the loop notice stop_ even when no client ever connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            std::lock_guard l(m_);
            workers_.emplace_back([this, c] { Serve(c); });
        }
    }
    bool Send(int c, const char* data, size_t n) {
        while (n > 0) {
            if (stop_) return false;
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
            // that hung up into an error return, where SIGPIPE would end the whole test process.
            ssize_t k = ::send(c, data, n, MSG_NOSIGNAL);
            if (k <= 0) return false;
            data += k;
            n -= size_t(k);
        }
        return true;
    }
    void Serve(int c) {
        std::string req;
        char buf[2048];
        // Reading ends at the blank line after the headers, at 64 KiB, or after 2 s of silence, so
        // a stuck client cannot hold up the destructor's join for good.
        while (req.find("\r\n\r\n") == std::string::npos && req.size() < 65536) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) break;
            ssize_t k = ::recv(c, buf, sizeof buf, 0);
            if (k <= 0) break;
            req.append(buf, size_t(k));
        }
        size_t s1 = req.find(' '), s2 = req.find(' ', s1 + 1);
        // For "GET /a.xml HTTP/1.0" the spaces are at 3 and 10, which yields "/a.xml". A query
        // string stays part of the path and so must be part of the route.
        std::string path = s1 == std::string::npos ? "/" : req.substr(s1 + 1, s2 - s1 - 1);
        HttpRoute r;
        bool found;
        {
            // The route is copied and the lock released before the delay, so a slow answer does
            // not block other requests or a test that changes routes. Paths without a route are
            // counted too.
            std::lock_guard l(m_);
            ++hits_[path];
            auto it = routes_.find(path);
            found = it != routes_.end();
            if (found) r = it->second;
        }
        if (!found) r = HttpRoute{.status = 404, .body = "<html><body>Not Found</body></html>", .contentType = "text/html"};
        // Sleeps in slices of 10 ms so that shutdown can cut a long delay short; 25 ms becomes
        // three slices.
        for (int waited = 0; waited < r.delayMs && !stop_; waited += 10) ::usleep(10000);
        long long size = r.streamBytes > 0 ? r.streamBytes : (long long)r.body.size();
        std::string head = "HTTP/1.0 " + std::to_string(r.status) + " X\r\nContent-Type: " + r.contentType + "\r\n";
        if (!r.location.empty()) head += "Location: " + r.location + "\r\n";
        if (!r.noLength) head += "Content-Length: " + std::to_string(r.announce >= 0 ? r.announce : size) + "\r\n";
        head += "Connection: close\r\n\r\n";
        if (Send(c, head.data(), head.size())) {
            if (r.streamBytes > 0) {
                std::string chunk(64 * 1024, 'x');
                for (long long sent = 0; sent < r.streamBytes; sent += (long long)chunk.size())
                    if (!Send(c, chunk.data(), chunk.size())) break;
            } else {
                Send(c, r.body.data(), r.body.size());
            }
        }
        ::shutdown(c, SHUT_RDWR);
        ::close(c);
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread accept_;
    std::mutex m_;
    std::vector<std::thread> workers_;
    std::map<std::string, HttpRoute> routes_;
    std::map<std::string, int> hits_;
};

}  // namespace testutil
