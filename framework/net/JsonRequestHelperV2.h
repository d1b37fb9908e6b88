#pragma once
// JSON HTTP requests with retries: a try that does not give status 200 with a
// non-empty body is tried again 1 s later (on Loom), up to RetryCount times;
// the record's callback runs once, when the request is finished. The helper
// sweeps its pending requests every frame: one that has been pending longer
// than its TimeoutAll finishes at once with status 408.
//
//   auto info = std::make_shared<JsonRequestInfoV2>();
//   info->Url = url; info->Method = HttpMethodTypeV2::GET;
//   info->RespCallBack = [](JsonRequestInfoV2& r) { use(r.StatusCode, r.Response); };
//   JsonRequestHelperV2::GetInstance()->Request(info);
//
// A record sent again after it finished is a new request. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "framework/core/MonoSingleton.h"
#include "framework/net/HttpTransfer.h"

namespace ZQGameFramework::NetHelper {

enum class HttpMethodTypeV2 : uint8_t { GET = 1, PUT = 2, POST = 3, DELETE = 4 };

struct JsonRequestInfoV2;
using HttpCallBackV2 = std::function<void(JsonRequestInfoV2&)>;

struct JsonRequestInfoV2 {
  std::string Url;
  HttpMethodTypeV2 Method = static_cast<HttpMethodTypeV2>(0);
  std::string JsonContent;
  std::string Response;
  int64_t StatusCode = 0;
  HttpCallBackV2 RespCallBack;
  float Timeout = 5;
  float TimeoutAll = 18;
  int32_t RetryCount = 3;
  int32_t CurRetryCount = 0;
  float CurTimeout = 0;
  bool IfExecute = false;
  // Which Request the record belongs to; tries of an earlier one are dropped.
  uint64_t requestSerial = 0;
};

class JsonRequestHelperV2 : public Core::MonoSingleton<JsonRequestHelperV2> {
 public:
  HeaderList requestHeaders;
  std::map<std::shared_ptr<JsonRequestInfoV2>, int> pendingRequests;
  int nextRequestId = 0;

  // Throws std::invalid_argument for a name already present or a line break.
  void SetHeader(const std::string& k, const std::string& v);
  // Throws std::logic_error for a record that is still pending.
  void Request(std::shared_ptr<JsonRequestInfoV2> reqInfo);
  void ReceiveMsgAsync(std::shared_ptr<JsonRequestInfoV2> reqInfo);
  void CheckTimeouts();

  static inline const std::string kLogTag = "JsonRequestHelperV2: ";

 protected:
  void Init() override;
  void Update() override { CheckTimeouts(); }

 private:
  void StartTry(std::shared_ptr<JsonRequestInfoV2> reqInfo);
  void Finish(const std::shared_ptr<JsonRequestInfoV2>& reqInfo);
  static engine::Routine SendRequest(JsonRequestHelperV2* self, engine::Lifetime life,
                                     std::shared_ptr<JsonRequestInfoV2> reqInfo, uint64_t serial, HeaderList headers);
  uint64_t serials_ = 0;
};

}  // namespace ZQGameFramework::NetHelper
