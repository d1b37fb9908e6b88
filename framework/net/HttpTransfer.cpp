#include "framework/net/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <mutex>
#include <vector>

#include "engine/core/StaticResets.h"

namespace ZQGameFramework::NetHelper {

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Trim(std::string s) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

// One header line of a response into the running list. A status line starts
// a new block (after a 100 Continue or similar). Returns true at the blank
// line that ends a block.
bool ParseHeaderLine(const char* data, size_t size, long& status, HeaderList& headers) {
  std::string line(data, size);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (line.empty()) return true;
  if (line.rfind("HTTP/", 0) == 0) {
    headers.clear();
    auto space = line.find(' ');
    status = space == std::string::npos ? 0 : std::strtol(line.c_str() + space + 1, nullptr, 10);
    return false;
  }
  auto colon = line.find(':');
  if (colon != std::string::npos) headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  return false;
}

// Sets everything but the body sink and time-outs. False with error set when a
// header is refused.
bool SetupEasy(CURL* easy, const RequestSpec& spec, curl_slist** list, std::string& error) {
  for (size_t i = 0; i < spec.headers.size(); ++i) {
    const auto& [name, value] = spec.headers[i];
    if (!IsSafeHeaderText(name) || !IsSafeHeaderText(value) || name.find(':') != std::string::npos) {
      error = "refused header " + (IsSafeHeaderText(name) ? "\"" + name + "\"" : "#" + std::to_string(i)) +
              ": line break in its name or value";
      return false;
    }
    std::string line = name + ": " + value;
    if (value.empty()) line = name + ";";  // curl's form for a header with an empty value
    *list = curl_slist_append(*list, line.c_str());
  }
  curl_easy_setopt(easy, CURLOPT_URL, spec.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  if (spec.method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else if (spec.method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
  } else if (spec.method != "GET") {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, spec.method.c_str());
  }
  if (!spec.body.empty() && spec.method != "HEAD") {
    if (spec.method == "GET") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "GET");
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(spec.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, spec.body.data());
  } else if (spec.method == "POST" || spec.method == "PUT") {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
  }
  *list = curl_slist_append(*list, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, *list);
  return true;
}

std::string CurlError(int code, const char* detail) {
  std::string text = curl_easy_strerror(static_cast<CURLcode>(code));
  if (detail && *detail) text += std::string(": ") + detail;
  return text;
}

// The running asynchronous requests. Main thread only.
struct Multi {
  CURLM* multi = nullptr;
  std::vector<WebRequest*> running;

  // Never destroyed: requests held by other statics may end after exit begins.
  static Multi& Get() {
    static Multi* m = [] {
      GlobalInit();
      auto* made = new Multi();
      made->multi = curl_multi_init();
      engine::StaticResets::Register("HttpTransfer:WebRequests", [] {
        auto copy = Get().running;
        for (WebRequest* r : copy) r->Abort();
      });
      return made;
    }();
    return *m;
  }

  void Pump() {
    if (running.empty()) return;
    int still = 0;
    curl_multi_perform(multi, &still);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      WebRequest* owner = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
      if (owner) owner->Finish(msg->data.result);
    }
  }
};

size_t WriteThunk(char* data, size_t, size_t n, void* user) { return static_cast<WebRequest*>(user)->OnBody(data, n); }
size_t HeaderThunk(char* data, size_t, size_t n, void* user) {
  static_cast<WebRequest*>(user)->OnHeaderLine(data, n);
  return n;
}

}  // namespace

const char* WebResultName(WebResult result) {
  switch (result) {
    case WebResult::InProgress: return "InProgress";
    case WebResult::Success: return "Success";
    case WebResult::ConnectionError: return "ConnectionError";
    case WebResult::ProtocolError: return "ProtocolError";
    case WebResult::DataProcessingError: return "DataProcessingError";
  }
  return "InProgress";
}

bool IsSafeHeaderText(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

std::string FindHeader(const HeaderList& headers, const std::string& name) {
  for (auto& [k, v] : headers)
    if (EqualsIgnoreCase(k, name)) return v;
  return "";
}

bool HasHeader(const HeaderList& headers, const std::string& name) {
  return std::any_of(headers.begin(), headers.end(), [&](auto& h) { return EqualsIgnoreCase(h.first, name); });
}

// ---- WebRequest ----

std::shared_ptr<WebRequest> WebRequest::Send(RequestSpec spec, long timeoutSeconds, BodySink sink,
                                             std::string filePath) {
  Multi& m = Multi::Get();
  std::shared_ptr<WebRequest> req(new WebRequest());
  req->sink_ = sink;
  req->filePath_ = std::move(filePath);
  req->spec_ = std::move(spec);
  CURL* easy = curl_easy_init();
  req->easy_ = easy;
  curl_slist* list = nullptr;
  std::string error;
  if (!SetupEasy(easy, req->spec_, &list, error)) {
    curl_slist_free_all(list);
    req->Fail(WebResult::DataProcessingError, error);
    return req;
  }
  req->headerList_ = list;
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, timeoutSeconds > 0 ? timeoutSeconds : 0L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteThunk);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, req.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, HeaderThunk);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, req.get());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, req.get());
  if (sink != BodySink::Memory && !req->OpenSinkFile(sink == BodySink::ReplaceFile)) return req;
  curl_multi_add_handle(m.multi, easy);
  m.running.push_back(req.get());
  m.Pump();
  return req;
}

WebRequest::~WebRequest() {
  Abort();
  if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
  if (headerList_) curl_slist_free_all(static_cast<curl_slist*>(headerList_));
}

bool WebRequest::OpenSinkFile(bool truncate) {
  if (file_) std::fclose(file_);
  file_ = std::fopen(filePath_.c_str(), truncate ? "wb" : "ab");
  if (!file_) {
    Fail(WebResult::DataProcessingError, "cannot open " + filePath_ + " for writing");
    return false;
  }
  return true;
}

void WebRequest::Fail(WebResult kind, std::string error) {
  result_ = kind;
  error_ = std::move(error);
  done_ = true;
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

bool WebRequest::isDone() {
  if (!done_) Multi::Get().Pump();
  return done_;
}

void WebRequest::Abort() {
  Multi& m = Multi::Get();
  auto it = std::find(m.running.begin(), m.running.end(), this);
  if (it != m.running.end()) {
    m.running.erase(it);
    curl_multi_remove_handle(m.multi, static_cast<CURL*>(easy_));
  }
  if (!done_) Fail(WebResult::ConnectionError, "Request aborted");
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

void WebRequest::OnHeaderLine(const char* data, size_t size) { ParseHeaderLine(data, size, status_, responseHeaders_); }

size_t WebRequest::OnBody(const char* data, size_t size) {
  long code = 0;
  curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &code);
  received_ += static_cast<int64_t>(size);
  if (sink_ == BodySink::Memory) {
    body_.append(data, size);
    return size;
  }
  // An error page never goes into the file.
  if (code >= 400) return size;
  if (!fileChecked_) {
    fileChecked_ = true;
    // A whole body (200) where a resumed part was asked for starts the file again.
    if (sink_ == BodySink::AppendFile && code == 200 && !OpenSinkFile(true)) return 0;
  }
  if (!file_ || std::fwrite(data, 1, size, file_) != size) {
    sinkError_ = "cannot write " + filePath_;
    return 0;
  }
  return size;
}

void WebRequest::Finish(int curlCode) {
  Multi& m = Multi::Get();
  auto it = std::find(m.running.begin(), m.running.end(), this);
  if (it != m.running.end()) m.running.erase(it);
  curl_multi_remove_handle(m.multi, static_cast<CURL*>(easy_));
  curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &status_);
  if (file_) {
    if (std::fclose(file_) != 0 && sinkError_.empty()) sinkError_ = "cannot write " + filePath_;
    file_ = nullptr;
  }
  done_ = true;
  if (curlCode == CURLE_WRITE_ERROR && !sinkError_.empty()) {
    result_ = WebResult::DataProcessingError;
    error_ = sinkError_;
  } else if (curlCode != CURLE_OK) {
    result_ = WebResult::ConnectionError;
    error_ = CurlError(curlCode, nullptr);
  } else if (!sinkError_.empty()) {
    result_ = WebResult::DataProcessingError;
    error_ = sinkError_;
  } else if (status_ >= 400) {
    result_ = WebResult::ProtocolError;
    error_ = "HTTP/1.1 " + std::to_string(status_);
  } else {
    result_ = WebResult::Success;
  }
}

void PumpWebRequests() { Multi::Get().Pump(); }

void WaitWebRequests(int ms) {
  Multi& m = Multi::Get();
  if (m.running.empty()) return;
  int fds = 0;
  curl_multi_poll(m.multi, nullptr, 0, ms, &fds);
  m.Pump();
}

int RunningWebRequests() { return static_cast<int>(Multi::Get().running.size()); }

// ---- blocking ----

namespace {
struct BlockingState {
  const std::function<bool(const BlockingResponse&)>* onHeaders;
  const std::function<bool(const char*, size_t)>* onBody;
  BlockingResponse response;
  long pendingStatus = 0;
  HeaderList pendingHeaders;
  std::chrono::steady_clock::time_point start;
  long responseTimeout = 0;
  bool timedOut = false;
};

size_t BlockingHeader(char* data, size_t, size_t n, void* user) {
  auto* s = static_cast<BlockingState*>(user);
  if (!ParseHeaderLine(data, n, s->pendingStatus, s->pendingHeaders)) return n;
  if (s->pendingStatus < 200) return n;  // an interim answer; the real one follows
  s->response.headersSeen = true;
  s->response.status = s->pendingStatus;
  s->response.headers = s->pendingHeaders;
  if (*s->onHeaders && !(*s->onHeaders)(s->response)) {
    s->response.stopped = true;
    return 0;
  }
  return n;
}

size_t BlockingBody(char* data, size_t, size_t n, void* user) {
  auto* s = static_cast<BlockingState*>(user);
  if (*s->onBody && !(*s->onBody)(data, n)) {
    s->response.stopped = true;
    return 0;
  }
  return n;
}

int BlockingProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* s = static_cast<BlockingState*>(user);
  if (s->response.headersSeen || s->responseTimeout <= 0) return 0;
  if (std::chrono::steady_clock::now() - s->start > std::chrono::seconds(s->responseTimeout)) {
    s->timedOut = true;
    return 1;
  }
  return 0;
}
}  // namespace

BlockingResponse PerformBlocking(const RequestSpec& spec, const BlockingOptions& options,
                                 const std::function<bool(const BlockingResponse&)>& onHeaders,
                                 const std::function<bool(const char*, size_t)>& onBody) {
  GlobalInit();
  BlockingState state{&onHeaders, &onBody, {}, 0, {}, std::chrono::steady_clock::now(),
                      options.responseTimeoutSeconds, false};
  CURL* easy = curl_easy_init();
  curl_slist* list = nullptr;
  std::string error;
  if (!SetupEasy(easy, spec, &list, error)) {
    curl_slist_free_all(list);
    curl_easy_cleanup(easy);
    state.response.error = error;
    return state.response;
  }
  std::array<char, CURL_ERROR_SIZE> errbuf{};
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errbuf.data());
  if (options.responseTimeoutSeconds > 0) curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, options.responseTimeoutSeconds);
  if (options.readWriteTimeoutSeconds > 0) {
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, options.readWriteTimeoutSeconds);
  }
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, BlockingHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &state);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, BlockingBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, BlockingProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &state);
  CURLcode code = curl_easy_perform(easy);
  if (code != CURLE_OK && !state.response.stopped) {
    state.response.error = state.timedOut ? std::string("The operation has timed out.") : CurlError(code, errbuf.data());
  }
  curl_slist_free_all(list);
  curl_easy_cleanup(easy);
  return state.response;
}

}  // namespace ZQGameFramework::NetHelper
