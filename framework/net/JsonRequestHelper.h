#pragma once
// JSON HTTP requests, one try each: the reply text, unparsed, goes to the
// record's callback and then to the callback given to Request.
//
//   auto info = std::make_shared<HttpReqInfo>();
//   info->Url = "https://example.org/api"; info->Method = HttpMethodType::POST;
//   info->JsonContent = R"({"a":1})";
//   JsonRequestHelper::GetInstance()->Request(info, [](HttpReqInfo& r) { use(r.StatusCode, r.Response); });
//
// Every request carries the helper's requestHeaders (JSON content type, a
// browser User-Agent and the service's access token from the setting
// "jsonRequestToken"). Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "framework/core/MonoSingleton.h"
#include "framework/net/HttpTransfer.h"

namespace ZQGameFramework::NetHelper {

enum class HttpMethodType : uint8_t { GET = 1, PUT = 2, POST = 3, DELETE = 4 };

struct HttpReqInfo;
using HttpReqCallBack = std::function<void(HttpReqInfo&)>;

struct HttpReqInfo {
  std::string Url;
  HttpMethodType Method = HttpMethodType::GET;
  std::string JsonContent;  // empty = no body
  std::string Response;     // the reply text, set on success
  int64_t StatusCode = 0;
  HttpReqCallBack RespCallBack;
  float Timeout = 0;  // whole seconds are used; 0 = none
};

// Shared by both helpers.
namespace JsonRequest {
// "GET", "PUT", "POST", "DELETE"; any other value logs "Method null" and gives "GET".
std::string VerbOf(int method);
// The three headers every JSON request carries.
HeaderList DefaultHeaders();
inline constexpr const char* kTokenSetting = "jsonRequestToken";
inline constexpr const char* kUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/100.0.4896.127 "
    "Safari/537.36";
// Starts one try: verb, body when not empty, whole seconds of time-out, headers.
std::shared_ptr<WebRequest> Send(const std::string& url, int method, const std::string& jsonContent, float timeout,
                                 const HeaderList& headers);
}  // namespace JsonRequest

class JsonRequestHelper : public Core::MonoSingleton<JsonRequestHelper> {
 public:
  HeaderList requestHeaders;

  void Request(std::shared_ptr<HttpReqInfo> info, std::function<void(HttpReqInfo&)> callback);

 protected:
  void Init() override;

 private:
  static engine::Routine SendRequest(std::shared_ptr<HttpReqInfo> info, std::function<void(HttpReqInfo&)> callback,
                                     HeaderList headers);
};

}  // namespace ZQGameFramework::NetHelper
