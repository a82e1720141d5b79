// A tiny HTTP server on 127.0.0.1 for tests: each path answers as its route says (a status and a
// body, a redirect, or a hang). One connection at a time, closed after each answer.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>

class LoopbackHttpServer {
  public:
    struct Route {
        int status = 200;
        std::string body;
        std::string location;  // for 3xx
        int delayMs = 0;       // before answering (a slow or dead server)
    };

    // Port 0 lets the system pick a free port, and `getsockname` reads back which one, so servers
    // in parallel tests do not collide. Listening begins here, so `Url` is usable before `Start`
    // and early connections wait in the backlog.
    LoopbackHttpServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        listen(fd_, 16);
    }
    // The order matters: the serving thread uses `fd_` until it has been joined, so the socket is
    // closed last. Without a `Start` there is nothing to join.
    ~LoopbackHttpServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        close(fd_);
    }
    // The serving thread reads `routes_` without a lock, so add routes before `Start`. A repeated
    // path replaces its earlier route.
    void Add(const std::string& path, Route route) { routes_[path] = std::move(route); }
    void Start() {
        thread_ = std::thread([this] { Serve(); });
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Port() const { return port_; }
    int Requests() const { return requests_; }

  private:
    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The 50 ms limit makes the loop look at `stop_` regularly even when no client
            // connects.
            if (poll(&p, 1, 50) <= 0) continue;
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            Answer(c);
            close(c);
        }
    }
    void Answer(int c) {
        std::string request;
        char buf[2048];
        // Reads up to the blank line that ends the headers, which may arrive in several pieces. A
        // client that is silent for a second or hangs up gets no answer and is not counted.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{c, POLLIN, 0};
            if (poll(&p, 1, 1000) <= 0) return;
            ssize_t n = read(c, buf, sizeof buf);
            if (n <= 0) return;
            request.append(buf, size_t(n));
        }
        ++requests_;
        const auto sp1 = request.find(' ');
        const auto sp2 = request.find(' ', sp1 + 1);
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so this takes 2 characters from 4:
        // "/a". A query string stays part of the path.
        const std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);
        auto it = routes_.find(path);
        Route route = it == routes_.end() ? Route{404, "not found", "", 0} : it->second;
        // Sleeps in 10 ms slices so that a long delay does not hold up the destructor; 35 ms
        // becomes four slices.
        for (int waited = 0; waited < route.delayMs && !stop_; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (stop_) return;
        std::string head =
            "HTTP/1.1 " + std::to_string(route.status) + " X\r\nContent-Type: application/json\r\n";
        if (!route.location.empty()) head += "Location: " + route.location + "\r\n";
        head += "Content-Length: " + std::to_string(route.body.size()) + "\r\nConnection: close\r\n\r\n";
        Send(c, head);
        Send(c, route.body);
    }
    static void Send(int c, const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            // `send` may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
            // that has hung up into an error return instead of a SIGPIPE that would end the test
            // program.
            ssize_t n = send(c, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += size_t(n);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::map<std::string, Route> routes_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};
