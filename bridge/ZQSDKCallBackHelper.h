#pragma once
// The receiver of the native SDK's answers. When it wakes it registers its
// own method names with the SDK, one per callback type; the SDK then delivers
// each answer by name (a method of the object "ZQSDKCallBackHelper" with one
// string). Each method reads its values, queues a step on ZQSDKLoom, and that
// step fires the matching public delegate on the main thread. The receiver
// never calls the game itself.
#include <cstdint>
#include <string>

#include "bridge/ZQSDKDelegate.h"
#include "engine/platform/MessageReceiver.h"
#include "framework/core/ZQSDKMonoSingleton.h"

namespace ZENQUIL::ZQSDKFramework {

using delBannerShowCallBack = ZQSDKDelegate<>;
using delBannerFailedCallBack = ZQSDKDelegate<>;
using delBannerClickCallBack = ZQSDKDelegate<>;
using delshowAdCallBack = ZQSDKDelegate<>;
using delcloseAdCallBack = ZQSDKDelegate<>;
using delclickAdCallBack = ZQSDKDelegate<>;
using delfinshRewardedVedioCallBack = ZQSDKDelegate<const std::string&>;
using delnotfinshRewardedVedioCallBack = ZQSDKDelegate<const std::string&>;
using delFacebookLoginSuccessCallBack = ZQSDKDelegate<>;
using delFacebookLoginFailedCallBack = ZQSDKDelegate<>;
using delFacebookGetFriendsImageSuccessCallBack = ZQSDKDelegate<const std::string&>;
using delFacebookGetFriendsImageFailedCallBack = ZQSDKDelegate<>;
using delGoogleLoginSuccessCallBack = ZQSDKDelegate<>;
using delGoogleLoginFailedCallBack = ZQSDKDelegate<>;
using delAppleLoginSuccessCallBack = ZQSDKDelegate<>;
using delAppleLoginFailedCallBack = ZQSDKDelegate<>;
using delFireBaseDownloadFileSuccessCallBack = ZQSDKDelegate<>;
using delFireBaseGetMetaDataSuccessCallBack = ZQSDKDelegate<const std::string&>;
using delFireBaseGetMetaDataFailedCallBack = ZQSDKDelegate<>;
using delShowGDPRDialogCallBack = ZQSDKDelegate<int32_t, const std::string&, const std::string&>;
using delOnNewIntentCallback = ZQSDKDelegate<const std::string&>;

class ZQSDKCallBackHelper : public ZQSDKMonoSingleton<ZQSDKCallBackHelper>, public engine::MessageReceiver {
 public:
  using delloadFullScreenAdSuccessCallBack = ZQSDKDelegate<const std::string&>;
  using delloadFullScreenAdFailedCallBack = ZQSDKDelegate<const std::string&>;
  using delFireBaseDownloadFileFailedCallBackEx = ZQSDKDelegate<const std::string&>;
  using delFireBaseIsNeedDownloadFileCallBackEx = ZQSDKDelegate<int32_t>;
  using delActiveRankClaimRewardCallbackEx = ZQSDKDelegate<int32_t, const std::string&>;
  using delGetActiveTimeAndRankCallbackEx = ZQSDKDelegate<int32_t, const std::string&>;
  using delJoinActiveCallbackEx = ZQSDKDelegate<int32_t, const std::string&>;
  using delActiveUploadScoreCallbackEx = ZQSDKDelegate<int32_t, const std::string&>;

  // The version from which the answers of types 58, 61 and 81 to 84 are
  // registered by their plain method names.
  static constexpr const char* kNameFormsVersion = "v2.8.7.0";

  delBannerShowCallBack delBannerShow;
  delBannerFailedCallBack delBannerFailed;
  delBannerClickCallBack delBannerClick;
  delshowAdCallBack delFullScreenAdShow;
  delcloseAdCallBack delFullScreenAdClose;
  delclickAdCallBack delFullScreenAdClick;
  delloadFullScreenAdSuccessCallBack delFullScreenAdLoadSuccess;
  delloadFullScreenAdFailedCallBack delFullScreenAdLoadFailed;
  delfinshRewardedVedioCallBack delRewardVideoShouldEarnReward;
  delnotfinshRewardedVedioCallBack delRewardVideoNotEarnReward;
  delFacebookLoginSuccessCallBack delFacebookLoginSuccess;
  delFacebookLoginFailedCallBack delFacebookLoginFailed;
  delFacebookGetFriendsImageSuccessCallBack delFacebookHeadImageLoadSuccess;
  delFacebookGetFriendsImageFailedCallBack delFacebookHeadImageLoadFailed;
  delGoogleLoginSuccessCallBack delGoogleLoginSuccess;
  delGoogleLoginFailedCallBack delGoogleLoginFailed;
  delAppleLoginSuccessCallBack delAppleLoginSuccess;
  delAppleLoginFailedCallBack delAppleLoginFailed;
  delFireBaseDownloadFileSuccessCallBack delFirebaseDownloadFileSuccess;
  delFireBaseDownloadFileFailedCallBackEx delFirebaseDownloadFileFailed;
  delFireBaseGetMetaDataSuccessCallBack delFirebaseGetMetaDataSuccess;
  delFireBaseGetMetaDataFailedCallBack delFirebaseGetMetaDataFailed;
  delFireBaseIsNeedDownloadFileCallBackEx delFirebaseIsNeedDownloadFile;
  delShowGDPRDialogCallBack delGDPR;
  delActiveRankClaimRewardCallbackEx delRankTryClaimReward;
  delGetActiveTimeAndRankCallbackEx delRankGetActiveTime;
  delJoinActiveCallbackEx delRankJoin;
  delActiveUploadScoreCallbackEx delRankUploadScore;
  delOnNewIntentCallback delNewIntent;

  // Receiver methods: wire names, called by the SDK through the engine's inbox.
  void BannerShowCallBack();
  void BannerFailedCallBack();
  void BannerClickCallBack();
  void OnBigAdStartCallBack();
  void OnBigAdCloseCallBack();
  void OnBigAdClickCallBack();
  void OnFullScreenAdLoadSuccessCallBack(const std::string& adtype);
  void OnFullScreenAdLoadFailedCallBack(const std::string& adtype);
  void OnRewardedVideoFinishCallBack(const std::string& videoTag);
  void OnRewardedVideoFailCallBack(const std::string& videoTag);
  void OnFacebookLoginSuccessCallBack();
  void OnFacebookLoginFailedCallBack();
  void OnFacebookLoadHeadImageSuccessCallback(const std::string& filePath);
  void OnFacebookLoadHeadImageFailedCallback();
  void OnGoogleLoginSuccessCallBack();
  void OnGoogleLoginFailedCallBack();
  void OnAppleLoginSuccessCallBack();
  void OnAppleLoginFailedCallBack();
  void OnFirebaseDownloadFileSuccessCallBack();
  void OnFirebaseDownloadFileFailedCallBack(const std::string& errorCode);
  void OnFirebaseGetMetaDataSuccessCallBack(const std::string& data);
  void OnFirebaseGetMetaDataFailedCallBack();
  void OnFirebaeIsNeedDownloadFileCallBack(const std::string& sNeedDownload);
  void SetGDPRCallBack(const std::string& retstr);
  void OnActiveRankClaimRewardCallBack(const std::string& nSucJsonData);
  void OnActiveRankGetActiveTimeCallBack(const std::string& nSucJsonData);
  void OnActiveRankJoinCallBack(const std::string& nSucJsonData);
  void OnActiveRankUploadScoreCallBack(const std::string& nSucJsonData);
  void OnNewIntentCallBack(const std::string& data);

  bool ReceiveMessage(const std::string& method, const std::string& value) override;

 protected:
  void Init() override;

 private:
  void RegistCallBacks();
};

}  // namespace ZENQUIL::ZQSDKFramework

using ZENQUIL::ZQSDKFramework::ZQSDKCallBackHelper;
