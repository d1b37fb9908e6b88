#pragma once
// HTTP transfers on libcurl, in two forms:
//
// - WebRequest: an asynchronous request stepped from the main thread (libcurl's
//   multi interface). Routines wait for it with
//     co_yield engine::WaitUntil{[req] { return req->isDone(); }};
//   Every isDone() call advances all running transfers without blocking.
// - PerformBlocking: one request on the calling thread (download workers).
//
// Only http and https are allowed; certificates and host names are always
// verified; redirects are not followed. A header whose name or value holds a
// carriage return or a line feed is refused: the request fails before anything
// is sent. Header values are never logged.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZQGameFramework::NetHelper {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// The outcome kinds of a request.
enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
const char* WebResultName(WebResult result);

// True when the text can go into a header line unchanged (no CR, no LF).
bool IsSafeHeaderText(const std::string& text);

// Case-insensitive lookup; "" when absent.
std::string FindHeader(const HeaderList& headers, const std::string& name);
bool HasHeader(const HeaderList& headers, const std::string& name);

struct RequestSpec {
  std::string url;
  std::string method = "GET";  // GET, PUT, POST, DELETE or HEAD
  HeaderList headers;
  std::string body;  // sent when not empty
};

// Where the reply body of a WebRequest goes.
enum class BodySink {
  Memory,       // kept in text()
  AppendFile,   // appended to filePath (created when missing); a 200 reply to a
                // range request replaces the file's content instead
  ReplaceFile,  // filePath is emptied when the request starts and then written
};

class WebRequest {
 public:
  // Starts the request. timeoutSeconds covers the whole request (0 = none).
  // Main thread.
  static std::shared_ptr<WebRequest> Send(RequestSpec spec, long timeoutSeconds, BodySink sink = BodySink::Memory,
                                          std::string filePath = "");
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Advances every running transfer, then tells whether this one has ended.
  bool isDone();
  WebResult result() const { return result_; }
  // True for a connection error and for an HTTP error status (400 and up).
  bool failed() const { return result_ != WebResult::Success && result_ != WebResult::InProgress; }
  long responseCode() const { return status_; }
  const std::string& error() const { return error_; }
  const std::string& text() const { return body_; }
  // Body bytes received so far (of this request).
  int64_t downloadedBytes() const { return received_; }
  std::string GetResponseHeader(const std::string& name) const { return FindHeader(responseHeaders_, name); }
  bool HasResponseHeader(const std::string& name) const { return HasHeader(responseHeaders_, name); }
  // Ends the transfer at once (no callback; isDone() turns true).
  void Abort();

  // Internal: the transfer callbacks.
  size_t OnBody(const char* data, size_t size);
  void OnHeaderLine(const char* data, size_t size);
  void Finish(int curlCode);

 private:
  WebRequest() = default;
  void Fail(WebResult kind, std::string error);
  bool OpenSinkFile(bool truncate);

  void* easy_ = nullptr;
  void* headerList_ = nullptr;
  RequestSpec spec_;
  BodySink sink_ = BodySink::Memory;
  std::string filePath_;
  std::FILE* file_ = nullptr;
  bool fileChecked_ = false;
  bool done_ = false;
  WebResult result_ = WebResult::InProgress;
  long status_ = 0;
  std::string error_;
  std::string body_;
  int64_t received_ = 0;
  HeaderList responseHeaders_;
  std::string sinkError_;
};

// Advances every running WebRequest without blocking. Main thread.
void PumpWebRequests();
// Waits up to ms milliseconds for activity of a running WebRequest (returns at
// once when none runs). Main thread; for tests and tools that step frames.
void WaitWebRequests(int ms);
// How many WebRequests are running.
int RunningWebRequests();

struct BlockingOptions {
  long responseTimeoutSeconds = 60;   // until the response headers are in
  long readWriteTimeoutSeconds = 300; // longest stall while reading the body
};

struct BlockingResponse {
  bool headersSeen = false;
  long status = 0;
  HeaderList headers;
  bool stopped = false;  // onHeaders or onBody asked to stop
  std::string error;     // a transfer error (empty when none or when stopped)
};

// One request on the calling thread. onHeaders runs once the response headers
// are in (status, headers) and returns false to end the transfer there;
// onBody gets the body in pieces and returns false to end it too.
BlockingResponse PerformBlocking(const RequestSpec& spec, const BlockingOptions& options,
                                 const std::function<bool(const BlockingResponse&)>& onHeaders,
                                 const std::function<bool(const char*, size_t)>& onBody);

}  // namespace ZQGameFramework::NetHelper
