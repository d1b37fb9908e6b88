#include "bridge/ZQSDKCallBackHelper.h"

#include <functional>
#include <map>

#include "bridge/ZQSDK.h"
#include "bridge/ZQSDKLoom.h"
#include "bridge/ZQSDKParse.h"
#include "engine/core/Log.h"

namespace ZENQUIL::ZQSDKFramework {
namespace {
using Self = ZQSDKCallBackHelper;

// Queues the firing of one delegate field with the values read from an
// answer; the step looks the receiver up again when it runs, so subscribers
// added meanwhile are called too.
template <class D, class... V>
void HandOver(D Self::*field, V... values) {
  ZQSDKLoom::GetInstance()->QueueOnMainThread(
      [field, values...] {
        Self* self = Self::GetInstance();
        if (self && !(self->*field).empty()) (self->*field).Invoke(values...);
      },
      0.0f);
}

// An answer of the form number#text[#text]: "" gives 0 and empty texts; a
// first field that does not read gives 0 and the error line; missing fields
// stay empty; the last field takes the rest of the answer.
struct Fields {
  int32_t number = 0;
  std::string first, second;
};

void LogInvalid(const char* method, const std::string& answer) {
  engine::Log::Error(std::string("-----") + method + "-----Invalid params :" + answer);
}

Fields ReadFields(const char* method, const std::string& answer, size_t count) {
  Fields f;
  if (answer.empty()) return f;
  auto parts = zqsdk_parse::SplitFields(answer, count);
  if (!zqsdk_parse::TryParseInt32(parts[0], f.number)) {
    f.number = 0;
    LogInvalid(method, answer);
  }
  if (parts.size() > 1) f.first = parts[1];
  if (parts.size() > 2) f.second = parts[2];
  return f;
}

void HandOverRank(const char* method, const std::string& answer,
                  ZQSDKDelegate<int32_t, const std::string&> Self::*field) {
  Fields f = ReadFields(method, answer, 2);
  HandOver(field, f.number, f.first);
}

using MessageFn = std::function<void(Self&, const std::string&)>;

// Methods without data ignore a string that arrives with them.
template <void (Self::*M)()>
MessageFn NoData() {
  return [](Self& s, const std::string&) { (s.*M)(); };
}
template <void (Self::*M)(const std::string&)>
MessageFn WithData() {
  return [](Self& s, const std::string& v) { (s.*M)(v); };
}

const std::map<std::string, MessageFn>& Methods() {
  static const std::map<std::string, MessageFn> methods = {
      {"BannerShowCallBack", NoData<&Self::BannerShowCallBack>()},
      {"BannerFailedCallBack", NoData<&Self::BannerFailedCallBack>()},
      {"BannerClickCallBack", NoData<&Self::BannerClickCallBack>()},
      {"OnBigAdStartCallBack", NoData<&Self::OnBigAdStartCallBack>()},
      {"OnBigAdCloseCallBack", NoData<&Self::OnBigAdCloseCallBack>()},
      {"OnBigAdClickCallBack", NoData<&Self::OnBigAdClickCallBack>()},
      {"OnFullScreenAdLoadSuccessCallBack", WithData<&Self::OnFullScreenAdLoadSuccessCallBack>()},
      {"OnFullScreenAdLoadFailedCallBack", WithData<&Self::OnFullScreenAdLoadFailedCallBack>()},
      {"OnRewardedVideoFinishCallBack", WithData<&Self::OnRewardedVideoFinishCallBack>()},
      {"OnRewardedVideoFailCallBack", WithData<&Self::OnRewardedVideoFailCallBack>()},
      {"OnFacebookLoginSuccessCallBack", NoData<&Self::OnFacebookLoginSuccessCallBack>()},
      {"OnFacebookLoginFailedCallBack", NoData<&Self::OnFacebookLoginFailedCallBack>()},
      {"OnFacebookLoadHeadImageSuccessCallback", WithData<&Self::OnFacebookLoadHeadImageSuccessCallback>()},
      {"OnFacebookLoadHeadImageFailedCallback", NoData<&Self::OnFacebookLoadHeadImageFailedCallback>()},
      {"OnGoogleLoginSuccessCallBack", NoData<&Self::OnGoogleLoginSuccessCallBack>()},
      {"OnGoogleLoginFailedCallBack", NoData<&Self::OnGoogleLoginFailedCallBack>()},
      {"OnAppleLoginSuccessCallBack", NoData<&Self::OnAppleLoginSuccessCallBack>()},
      {"OnAppleLoginFailedCallBack", NoData<&Self::OnAppleLoginFailedCallBack>()},
      {"OnFirebaseDownloadFileSuccessCallBack", NoData<&Self::OnFirebaseDownloadFileSuccessCallBack>()},
      {"OnFirebaseDownloadFileFailedCallBack", WithData<&Self::OnFirebaseDownloadFileFailedCallBack>()},
      {"OnFirebaseGetMetaDataSuccessCallBack", WithData<&Self::OnFirebaseGetMetaDataSuccessCallBack>()},
      {"OnFirebaseGetMetaDataFailedCallBack", NoData<&Self::OnFirebaseGetMetaDataFailedCallBack>()},
      {"OnFirebaeIsNeedDownloadFileCallBack", WithData<&Self::OnFirebaeIsNeedDownloadFileCallBack>()},
      {"SetGDPRCallBack", WithData<&Self::SetGDPRCallBack>()},
      {"OnActiveRankClaimRewardCallBack", WithData<&Self::OnActiveRankClaimRewardCallBack>()},
      {"OnActiveRankGetActiveTimeCallBack", WithData<&Self::OnActiveRankGetActiveTimeCallBack>()},
      {"OnActiveRankJoinCallBack", WithData<&Self::OnActiveRankJoinCallBack>()},
      {"OnActiveRankUploadScoreCallBack", WithData<&Self::OnActiveRankUploadScoreCallBack>()},
      {"OnNewIntentCallBack", WithData<&Self::OnNewIntentCallBack>()},
  };
  return methods;
}
}  // namespace

bool ZQSDKCallBackHelper::ReceiveMessage(const std::string& method, const std::string& value) {
  auto it = Methods().find(method);
  if (it == Methods().end()) return false;
  it->second(*this, value);
  return true;
}

void ZQSDKCallBackHelper::Init() {
  ZQSDKMonoSingleton<ZQSDKCallBackHelper>::Init();
  RegistCallBacks();
}

void ZQSDKCallBackHelper::RegistCallBacks() {
  const std::string name = object()->name();
  engine::Ref<ZQSDKCallBackHelper> self(this);
  auto handler = [&](const char* method) {
    return ZQSDKCallBack{method, [self, method = std::string(method)](const std::string& v) {
                           if (ZQSDKCallBackHelper* s = self.get()) s->ReceiveMessage(method, v);
                         }};
  };
  ZQSDK::setShowGDPRDialogCallBack_android(name, "SetGDPRCallBack");
  const bool nameForms = ZQSDK::isZQSDKVersionUpperEqual(kNameFormsVersion);
  ZQSDK::setBannerShowCallBack(name, handler("BannerShowCallBack"));
  ZQSDK::setBannerFailedCallBack(name, handler("BannerFailedCallBack"));
  ZQSDK::setBannerClickCallBack(name, handler("BannerClickCallBack"));
  ZQSDK::setAdShowCloseClickCallBack(name, handler("OnBigAdStartCallBack"), handler("OnBigAdCloseCallBack"),
                                     handler("OnBigAdClickCallBack"));
  ZQSDK::setAdFetchCallBack(name, handler("OnFullScreenAdLoadSuccessCallBack"),
                            handler("OnFullScreenAdLoadFailedCallBack"));
  ZQSDK::setRewardVedioCallBack(name, handler("OnRewardedVideoFinishCallBack"),
                                handler("OnRewardedVideoFailCallBack"));
  ZQSDK::setFacebookLoginCallBack(name, handler("OnFacebookLoginSuccessCallBack"),
                                  handler("OnFacebookLoginFailedCallBack"));
  ZQSDK::setFacebookGetFriendsImageCallBack(name, handler("OnFacebookLoadHeadImageSuccessCallback"),
                                            handler("OnFacebookLoadHeadImageFailedCallback"));
  ZQSDK::setGoogleLoginCallBack(name, handler("OnGoogleLoginSuccessCallBack"),
                                handler("OnGoogleLoginFailedCallBack"));
  ZQSDK::setAppleIDLoginCallBack(name, handler("OnAppleLoginSuccessCallBack"), handler("OnAppleLoginFailedCallBack"));
  if (nameForms) {
    ZQSDK::setFireBaseDownloadFileCallBack(name, handler("OnFirebaseDownloadFileSuccessCallBack"),
                                           std::string("OnFirebaseDownloadFileFailedCallBack"));
  } else {
    ZQSDK::setFireBaseDownloadFileCallBack(name, handler("OnFirebaseDownloadFileSuccessCallBack"),
                                           handler("OnFirebaseDownloadFileFailedCallBack"));
  }
  ZQSDK::setFireBaseGetMetaDataCallBack(name, handler("OnFirebaseGetMetaDataSuccessCallBack"),
                                        handler("OnFirebaseGetMetaDataFailedCallBack"));
  if (nameForms) {
    ZQSDK::setFireBaseIsNeedDownloadFileCallBack(name, std::string("OnFirebaeIsNeedDownloadFileCallBack"));
    ZQSDK::setActiveRankClaimRewardCallBack(name, std::string("OnActiveRankClaimRewardCallBack"));
    ZQSDK::setGetActiveTimeRankCallBack(name, std::string("OnActiveRankGetActiveTimeCallBack"));
    ZQSDK::setJoinActiveCallBack(name, std::string("OnActiveRankJoinCallBack"));
    ZQSDK::setActiveUploadScoreCallBack(name, std::string("OnActiveRankUploadScoreCallBack"));
  } else {
    ZQSDK::setFireBaseIsNeedDownloadFileCallBack(name, handler("OnFirebaeIsNeedDownloadFileCallBack"));
    ZQSDK::setActiveRankClaimRewardCallBack(name, handler("OnActiveRankClaimRewardCallBack"));
    ZQSDK::setGetActiveTimeRankCallBack(name, handler("OnActiveRankGetActiveTimeCallBack"));
    ZQSDK::setJoinActiveCallBack(name, handler("OnActiveRankJoinCallBack"));
    ZQSDK::setActiveUploadScoreCallBack(name, handler("OnActiveRankUploadScoreCallBack"));
  }
  ZQSDK::setOnNewIntentCallBack(name, handler("OnNewIntentCallBack"));
}

// ---------------------------------------------------------------- answers

void ZQSDKCallBackHelper::BannerShowCallBack() { HandOver(&Self::delBannerShow); }
void ZQSDKCallBackHelper::BannerFailedCallBack() { HandOver(&Self::delBannerFailed); }
void ZQSDKCallBackHelper::BannerClickCallBack() { HandOver(&Self::delBannerClick); }
void ZQSDKCallBackHelper::OnBigAdStartCallBack() { HandOver(&Self::delFullScreenAdShow); }
void ZQSDKCallBackHelper::OnBigAdCloseCallBack() { HandOver(&Self::delFullScreenAdClose); }
void ZQSDKCallBackHelper::OnBigAdClickCallBack() { HandOver(&Self::delFullScreenAdClick); }
void ZQSDKCallBackHelper::OnFullScreenAdLoadSuccessCallBack(const std::string& adtype) {
  HandOver(&Self::delFullScreenAdLoadSuccess, adtype);
}
void ZQSDKCallBackHelper::OnFullScreenAdLoadFailedCallBack(const std::string& adtype) {
  HandOver(&Self::delFullScreenAdLoadFailed, adtype);
}
void ZQSDKCallBackHelper::OnRewardedVideoFinishCallBack(const std::string& videoTag) {
  HandOver(&Self::delRewardVideoShouldEarnReward, videoTag);
}
void ZQSDKCallBackHelper::OnRewardedVideoFailCallBack(const std::string& videoTag) {
  HandOver(&Self::delRewardVideoNotEarnReward, videoTag);
}
void ZQSDKCallBackHelper::OnFacebookLoginSuccessCallBack() { HandOver(&Self::delFacebookLoginSuccess); }
void ZQSDKCallBackHelper::OnFacebookLoginFailedCallBack() { HandOver(&Self::delFacebookLoginFailed); }
void ZQSDKCallBackHelper::OnFacebookLoadHeadImageSuccessCallback(const std::string& filePath) {
  HandOver(&Self::delFacebookHeadImageLoadSuccess, filePath);
}
void ZQSDKCallBackHelper::OnFacebookLoadHeadImageFailedCallback() { HandOver(&Self::delFacebookHeadImageLoadFailed); }
void ZQSDKCallBackHelper::OnGoogleLoginSuccessCallBack() { HandOver(&Self::delGoogleLoginSuccess); }
void ZQSDKCallBackHelper::OnGoogleLoginFailedCallBack() { HandOver(&Self::delGoogleLoginFailed); }
void ZQSDKCallBackHelper::OnAppleLoginSuccessCallBack() { HandOver(&Self::delAppleLoginSuccess); }
void ZQSDKCallBackHelper::OnAppleLoginFailedCallBack() { HandOver(&Self::delAppleLoginFailed); }
void ZQSDKCallBackHelper::OnFirebaseDownloadFileSuccessCallBack() { HandOver(&Self::delFirebaseDownloadFileSuccess); }
void ZQSDKCallBackHelper::OnFirebaseDownloadFileFailedCallBack(const std::string& errorCode) {
  HandOver(&Self::delFirebaseDownloadFileFailed, errorCode);
}
void ZQSDKCallBackHelper::OnFirebaseGetMetaDataSuccessCallBack(const std::string& data) {
  HandOver(&Self::delFirebaseGetMetaDataSuccess, data);
}
void ZQSDKCallBackHelper::OnFirebaseGetMetaDataFailedCallBack() { HandOver(&Self::delFirebaseGetMetaDataFailed); }

void ZQSDKCallBackHelper::OnFirebaeIsNeedDownloadFileCallBack(const std::string& sNeedDownload) {
  int32_t n = 0;
  if (!zqsdk_parse::TryParseInt32(sNeedDownload, n)) {
    n = 0;
    LogInvalid("OnFirebaeIsNeedDownloadFileCallBack", sNeedDownload);
  }
  HandOver(&Self::delFirebaseIsNeedDownloadFile, n);
}

void ZQSDKCallBackHelper::SetGDPRCallBack(const std::string& retstr) {
  Fields f = ReadFields("SetGDPRCallBack", retstr, 3);
  HandOver(&Self::delGDPR, f.number, f.first, f.second);
}

void ZQSDKCallBackHelper::OnActiveRankClaimRewardCallBack(const std::string& a) {
  HandOverRank("OnActiveRankClaimRewardCallBack", a, &Self::delRankTryClaimReward);
}
void ZQSDKCallBackHelper::OnActiveRankGetActiveTimeCallBack(const std::string& a) {
  HandOverRank("OnActiveRankGetActiveTimeCallBack", a, &Self::delRankGetActiveTime);
}
void ZQSDKCallBackHelper::OnActiveRankJoinCallBack(const std::string& a) {
  HandOverRank("OnActiveRankJoinCallBack", a, &Self::delRankJoin);
}
void ZQSDKCallBackHelper::OnActiveRankUploadScoreCallBack(const std::string& a) {
  HandOverRank("OnActiveRankUploadScoreCallBack", a, &Self::delRankUploadScore);
}
void ZQSDKCallBackHelper::OnNewIntentCallBack(const std::string& data) { HandOver(&Self::delNewIntent, data); }

}  // namespace ZENQUIL::ZQSDKFramework
