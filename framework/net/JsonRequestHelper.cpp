#include "framework/net/JsonRequestHelper.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace ZQGameFramework::NetHelper {

std::string JsonRequest::VerbOf(int method) {
  switch (method) {
    case 1: return "GET";
    case 2: return "PUT";
    case 3: return "POST";
    case 4: return "DELETE";
    default: engine::Log::Error("Method null"); return "GET";
  }
}

HeaderList JsonRequest::DefaultHeaders() {
  return {{"Content-Type", "application/json"},
          {"User-Agent", kUserAgent},
          {"x-zq-token", engine::Settings::GetString(kTokenSetting)}};
}

std::shared_ptr<WebRequest> JsonRequest::Send(const std::string& url, int method, const std::string& jsonContent,
                                              float timeout, const HeaderList& headers) {
  RequestSpec spec;
  spec.url = url;
  spec.method = VerbOf(method);
  spec.body = jsonContent;
  spec.headers = headers;
  long seconds = timeout >= 1 ? static_cast<long>(timeout) : 0;
  return WebRequest::Send(std::move(spec), seconds);
}

void JsonRequestHelper::Init() { requestHeaders = JsonRequest::DefaultHeaders(); }

void JsonRequestHelper::Request(std::shared_ptr<HttpReqInfo> info, std::function<void(HttpReqInfo&)> callback) {
  if (!info) {
    engine::Log::Error("JsonRequestHelper Request: no request record");
    return;
  }
  StartRoutine(SendRequest(std::move(info), std::move(callback), requestHeaders));
}

engine::Routine JsonRequestHelper::SendRequest(std::shared_ptr<HttpReqInfo> info,
                                               std::function<void(HttpReqInfo&)> callback, HeaderList headers) {
  auto req = JsonRequest::Send(info->Url, static_cast<int>(info->Method), info->JsonContent, info->Timeout, headers);
  engine::WaitUntil done{[req] { return req->isDone(); }};  // named: a temporary here trips GCC 12
  co_yield done;
  info->StatusCode = req->responseCode();
  if (info->StatusCode != 200) {
    engine::Log::Info("JsonRequestHelper " + std::to_string(info->StatusCode) + " -- " +
                      WebResultName(req->result()) + " -- " + req->error());
  }
  if (!req->failed()) info->Response = req->text();
  if (info->RespCallBack) info->RespCallBack(*info);
  if (callback) callback(*info);
}

}  // namespace ZQGameFramework::NetHelper
