/*
 * Accepts connections on one thread and answers each on a thread of its own, which reads a single
 * request, logs it, copies the Resource for its path and replies from that copy. One mutex guards
 * the resources, the log and the list of handler threads; it is not held while a reply is sent, so
 * a slow body does not hold up other requests. Serve has to come before the request that needs it,
 * since an unknown path gets a 404.
 */
#pragma once
// A small HTTP/1.1 server for the network tests, on 127.0.0.1 and a port the
// system picks. Every answer closes its connection. It serves files by path
// with GET and HEAD, byte ranges (unless told to ignore them), the storage MD5
// header, a number of failures before it answers, slow bodies and bodies cut
// short. It records every request it read.
//
// It stops by itself: after kMaxRequests requests or kLifetime of real time,
// whichever comes first, and at destruction.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace net_test {

// Tests fill this with designated initialisers, which must follow the order of declaration, so
// moving a field can break them. failTimes is applied before status, and an answer other than 200
// sends the body without looking at ranges, MD5 header, truncation or pauses.
struct Resource {
  std::string body{};
  int status = 200;          // the answer once the failures are used up
  int failTimes = 0;         // the first failTimes requests get 500
  bool ignoreRanges = false; // answer 200 with the whole body to a range request
  std::string md5Header{};   // sent as x-amz-meta-zqmd5 when not empty
  bool noLength = false;     // no Content-Length (the body ends when the connection closes)
  int truncateAt = -1;       // send only this many body bytes after announcing all of them
  int slowMs = 0;            // pause between 1 KiB pieces of the body
  std::string contentType = "application/octet-stream";
};

struct Seen {
  std::string method, path, range, body;
  std::map<std::string, std::string> headers;  // names in lower case
};

class LoopbackServer {
 public:
  // Counted per accepted connection, even one that never sends a complete request.
  static constexpr int kMaxRequests = 400;
  static constexpr std::chrono::seconds kLifetime{90};

  LoopbackServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 64);
    // Port 0 was asked for, so the number actually given has to be read back before Url can use
    // it.
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    started_ = std::chrono::steady_clock::now();
    // Started last, because the loop reads fd_ and started_ without a lock.
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }
  ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // The acceptor is joined first, since it is what adds handlers. A second call, such as the
  // destructor's after an explicit Stop, finds nothing to join and fd_ at -1.
  void Stop() {
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    // Moved out so that the joins run without the mutex: a handler that still has to look up its
    // resource needs it, and joining under the lock would deadlock.
    std::vector<std::thread> handlers;
    {
      std::lock_guard lock(mutex_);
      handlers.swap(handlers_);
    }
    for (auto& t : handlers) t.join();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // A port nothing listens on (this server's, once it is stopped, is not safe to reuse).
  static std::string RefusedUrl(const std::string& path) {
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
    int port = ntohs(addr.sin_port);
    ::close(probe);  // bound but never listening: connections are refused
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }

  // Replaces the whole entry, including what was left of failTimes; a handler that already took
  // its copy goes on with the old one.
  void Serve(const std::string& path, Resource r) {
    std::lock_guard lock(mutex_);
    resources_[path] = std::move(r);
  }
  std::vector<Seen> Requests() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  std::vector<Seen> Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<Seen> out;
    for (auto& s : seen_)
      if (s.path == path) out.push_back(s);
    return out;
  }
  int Count(const std::string& path, const std::string& method = "") const {
    int n = 0;
    // Requests takes the lock itself, and the mutex is not recursive, so this method must not hold
    // it.
    for (auto& s : Requests(path))
      if (method.empty() || s.method == method) ++n;
    return n;
  }

 private:
  void AcceptLoop() {
    while (!stop_) {
      if (std::chrono::steady_clock::now() - started_ > kLifetime) break;
      pollfd p{fd_, POLLIN, 0};
      // The 20 ms limit is what lets the loop notice stop_ and the lifetime while no client
      // connects.
      if (::poll(&p, 1, 20) <= 0) continue;
      int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      std::lock_guard lock(mutex_);
      // The old value is compared: the 400th connection sees 399 and is served, the 401st sees
      // 400, is closed unanswered and ends the loop.
      if (accepted_++ >= kMaxRequests) {
        ::close(client);
        break;
      }
      handlers_.emplace_back([this, client] { Handle(client); });
    }
  }

  static std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }

  bool SendAll(int client, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
      // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that hung
      // up into an error return instead of a SIGPIPE that would end the test process.
      ssize_t n = ::send(client, data.data() + done, data.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

  void Handle(int client) {
    // A silent client ends a read after five seconds; without this, Stop could wait on the handler
    // forever.
    timeval tv{5, 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::string in;
    char buf[4096];
    while (in.find("\r\n\r\n") == std::string::npos && in.size() < 65536) {
      ssize_t n = ::recv(client, buf, sizeof buf, 0);
      if (n <= 0) break;
      in.append(buf, static_cast<size_t>(n));
    }
    auto end = in.find("\r\n\r\n");
    if (end == std::string::npos) {
      ::close(client);
      return;
    }
    Seen seen;
    std::string head = in.substr(0, end);
    std::string body = in.substr(end + 4);
    size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    // The path is what lies between the first and the last space: in "GET /f.bin HTTP/1.1" these
    // are at 3 and 10, which gives the six characters "/f.bin". A query string would stay part of
    // it.
    auto s1 = requestLine.find(' '), s2 = requestLine.rfind(' ');
    seen.method = requestLine.substr(0, s1);
    seen.path = requestLine.substr(s1 + 1, s2 - s1 - 1);
    size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
      size_t next = head.find("\r\n", pos);
      if (next == std::string::npos) next = head.size();
      std::string line = head.substr(pos, next - pos);
      auto colon = line.find(':');
      if (colon != std::string::npos) {
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        seen.headers[Lower(line.substr(0, colon))] = value;
      }
      pos = next + 2;
    }
    size_t want = seen.headers.count("content-length") ? std::stoul(seen.headers["content-length"]) : 0;
    while (body.size() < want) {
      ssize_t n = ::recv(client, buf, sizeof buf, 0);
      if (n <= 0) break;
      body.append(buf, static_cast<size_t>(n));
    }
    seen.body = body;
    seen.range = seen.headers.count("range") ? seen.headers["range"] : "";

    Resource r;
    bool found = false, fail = false;
    {
      std::lock_guard lock(mutex_);
      // Logged before anything is sent, so a client that has its answer can count on finding its
      // request here.
      seen_.push_back(seen);
      auto it = resources_.find(seen.path);
      if (it != resources_.end()) {
        found = true;
        if (it->second.failTimes > 0) {
          // Counted down in the stored entry, not in the copy, so it carries over to later
          // requests. A HEAD uses up a failure just as a GET does.
          --it->second.failTimes;
          fail = true;
        }
        r = it->second;
      }
    }
    if (!found || fail || r.status != 200) {
      int status = !found ? 404 : fail ? 500 : r.status;
      std::string text = !found ? "not found" : fail ? "failing" : r.body;
      std::string reply = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " +
                          std::to_string(text.size()) + "\r\nConnection: close\r\n\r\n";
      if (seen.method != "HEAD") reply += text;
      SendAll(client, reply);
      ::close(client);
      return;
    }
    const std::string& full = r.body;
    // Both ends are inclusive, as in the Range header.
    size_t from = 0, to = full.empty() ? 0 : full.size() - 1;
    bool partial = false;
    if (!seen.range.empty() && !r.ignoreRanges && seen.range.rfind("bytes=", 0) == 0) {
      std::string spec = seen.range.substr(6);
      auto dash = spec.find('-');
      from = std::stoul(spec.substr(0, dash));
      std::string last = spec.substr(dash + 1);
      // An end past the body is clamped: "bytes=1000-200000" on 200000 bytes becomes 1000 to
      // 199999, that is 199000 bytes. An open end such as "bytes=1000-" keeps the last byte.
      if (!last.empty()) to = std::min<size_t>(std::stoul(last), full.size() - 1);
      // A start equal to the size already has no byte to send; an empty body therefore answers 416
      // to such a request.
      if (from >= full.size()) {
        SendAll(client, "HTTP/1.1 416 Range Not Satisfiable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        ::close(client);
        return;
      }
      partial = true;
    }
    std::string part = full.empty() ? std::string() : full.substr(from, to - from + 1);
    std::string reply = partial ? "HTTP/1.1 206 Partial Content\r\n" : "HTTP/1.1 200 OK\r\n";
    reply += "Content-Type: " + r.contentType + "\r\n";
    if (!r.noLength) reply += "Content-Length: " + std::to_string(part.size()) + "\r\n";
    if (partial)
      reply += "Content-Range: bytes " + std::to_string(from) + "-" + std::to_string(to) + "/" +
               std::to_string(full.size()) + "\r\n";
    if (!r.md5Header.empty()) reply += "x-amz-meta-zqmd5: " + r.md5Header + "\r\n";
    reply += "Connection: close\r\n\r\n";
    // A HEAD gets the same headers as a GET, including the length, and ends here.
    if (!SendAll(client, reply) || seen.method == "HEAD") {
      ::close(client);
      return;
    }
    // Content-Length has already announced the full part, so the client sees the body break off
    // early.
    size_t limit = r.truncateAt >= 0 ? std::min(part.size(), static_cast<size_t>(r.truncateAt)) : part.size();
    // stop_ is looked at between pieces, so Stop does not wait for the rest of a slow body.
    for (size_t sent = 0; sent < limit && !stop_;) {
      size_t n = r.slowMs > 0 ? std::min<size_t>(1024, limit - sent) : limit - sent;
      if (!SendAll(client, part.substr(sent, n))) break;
      sent += n;
      if (r.slowMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(r.slowMs));
    }
    ::shutdown(client, SHUT_RDWR);
    ::close(client);
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::chrono::steady_clock::time_point started_;
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::vector<std::thread> handlers_;
  std::map<std::string, Resource> resources_;
  std::vector<Seen> seen_;
  int accepted_ = 0;
};

}  // namespace net_test
