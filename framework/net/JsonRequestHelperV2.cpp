/*
 * Runs each JSON request as a chain of coroutine tries that ends in one callback. Request puts the
 * record in pendingRequests and StartTry launches SendRequest, which hands the reply to
 * ReceiveMsgAsync; that either calls Finish or queues another StartTry through Loom. CheckTimeouts
 * can call Finish from the frame update in between, so a resumed try and a queued retry both
 * compare IfExecute and requestSerial on the record before they go on.
 */
#include "framework/net/JsonRequestHelperV2.h"

#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "framework/core/Loom.h"
#include "framework/core/ZQGFHelper.h"
#include "framework/net/JsonRequestHelper.h"

namespace ZQGameFramework::NetHelper {

using Core::ZQGFHelper;

void JsonRequestHelperV2::Init() { requestHeaders = JsonRequest::DefaultHeaders(); }

void JsonRequestHelperV2::SetHeader(const std::string& k, const std::string& v) {
  if (!IsSafeHeaderText(k) || !IsSafeHeaderText(v)) throw std::invalid_argument("SetHeader: line break in a header");
  if (HasHeader(requestHeaders, k)) throw std::invalid_argument("SetHeader: the header " + k + " is already set");
  requestHeaders.emplace_back(k, v);
}

void JsonRequestHelperV2::Request(std::shared_ptr<JsonRequestInfoV2> reqInfo) {
  if (!reqInfo) throw std::invalid_argument("Request: no request record");
  if (pendingRequests.count(reqInfo)) throw std::logic_error("Request: the record is already pending: " + reqInfo->Url);
  if (reqInfo->IfExecute) {
    // Sent again after it finished: a new request.
    reqInfo->IfExecute = false;
    reqInfo->CurRetryCount = 0;
    reqInfo->CurTimeout = 0;
  }
  // With Timeout 5 and RetryCount 3 the whole request gets 5 * 3 + 3 = 18 s; with RetryCount 0 it
  // gets 8 s. The waits between tries count against this total too.
  reqInfo->TimeoutAll = reqInfo->RetryCount <= 0 ? reqInfo->Timeout + 3
                                                 : reqInfo->Timeout * static_cast<float>(reqInfo->RetryCount) + 3;
  pendingRequests.emplace(reqInfo, nextRequestId++);
  reqInfo->requestSerial = ++serials_;
  StartTry(std::move(reqInfo));
}

void JsonRequestHelperV2::StartTry(std::shared_ptr<JsonRequestInfoV2> reqInfo) {
  // Read before the call below, because std::move may empty reqInfo before another argument is
  // evaluated.
  uint64_t serial = reqInfo->requestSerial;
  StartRoutine(SendRequest(this, lifetime(), std::move(reqInfo), serial, requestHeaders));
}

// Static, with parameters taken by value, so that the coroutine frame owns what it needs; self may
// be gone after the co_yield and is used only once life has been checked.
engine::Routine JsonRequestHelperV2::SendRequest(JsonRequestHelperV2* self, engine::Lifetime life,
                                                 std::shared_ptr<JsonRequestInfoV2> reqInfo, uint64_t serial,
                                                 HeaderList headers) {
  auto req = JsonRequest::Send(reqInfo->Url, static_cast<int>(reqInfo->Method), reqInfo->JsonContent,
                               reqInfo->Timeout, headers);
  engine::WaitUntil done{[req] { return req->isDone(); }};  // named: a temporary here trips GCC 12
  co_yield done;
  // A try that ends after its request finished (total time-out) or was sent
  // again changes nothing.
  if (!engine::IsAlive(life) || reqInfo->IfExecute || reqInfo->requestSerial != serial) co_return;
  reqInfo->StatusCode = req->responseCode();
  if (req->failed()) {
    ZQGFHelper::DebugLog(kLogTag, std::string(WebResultName(req->result())) + " : " + reqInfo->Url);
  } else {
    reqInfo->Response = req->text();
  }
  self->ReceiveMsgAsync(reqInfo);
}

void JsonRequestHelperV2::Finish(const std::shared_ptr<JsonRequestInfoV2>& reqInfo) {
  // The record leaves the map and is marked finished before the callback runs, so the callback may
  // pass the same record to Request again.
  pendingRequests.erase(reqInfo);
  reqInfo->IfExecute = true;
  ZQGFHelper::DebugLog(kLogTag, "ReceiveMsgAsync " + reqInfo->Url);
  if (reqInfo->RespCallBack) reqInfo->RespCallBack(*reqInfo);
}

void JsonRequestHelperV2::ReceiveMsgAsync(std::shared_ptr<JsonRequestInfoV2> reqInfo) {
  if (!reqInfo || reqInfo->IfExecute) return;
  bool succeeded = reqInfo->StatusCode == 200 && !reqInfo->Response.empty();
  // CurRetryCount counts repeats, not tries: RetryCount 3 allows the first try and three more.
  if (succeeded || reqInfo->CurRetryCount >= reqInfo->RetryCount) {
    Finish(reqInfo);
    return;
  }
  reqInfo->CurRetryCount += 1;
  ZQGFHelper::DebugLog(kLogTag, "RetryCount: " + std::to_string(reqInfo->CurRetryCount) + " " + reqInfo->Url);
  uint64_t serial = reqInfo->requestSerial;
  Core::Loom::GetInstance()->QueueOnMainThread(
      [this, life = lifetime(), reqInfo, serial] {
        if (!engine::IsAlive(life) || reqInfo->IfExecute || reqInfo->requestSerial != serial) return;
        StartTry(reqInfo);
      },
      1.0f);
}

void JsonRequestHelperV2::CheckTimeouts() {
  // Callbacks run by Finish may change pendingRequests, so the loop walks a copy and looks each
  // record up again.
  std::vector<std::shared_ptr<JsonRequestInfoV2>> sweep;
  for (auto& entry : pendingRequests) sweep.push_back(entry.first);
  float dt = engine::Time::deltaTime();
  for (auto& reqInfo : sweep) {
    if (!pendingRequests.count(reqInfo)) continue;
    reqInfo->CurTimeout += dt;
    if (reqInfo->CurTimeout > reqInfo->TimeoutAll) {
      reqInfo->StatusCode = 408;
      Finish(reqInfo);
    }
  }
}

}  // namespace ZQGameFramework::NetHelper
