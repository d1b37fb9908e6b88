#pragma once
// The static bridge to the native SDK's main Java class
// (com.pnxa.sdk.base.ZQSDK): one static Java call per operation, arguments in
// order with their Java types, the Java result returned unchanged (a yes/no
// result reads a Java int and is true only for 1). Answers come later, by
// name, to the receivers registered here (see ZQSDKCallBackHelper).
//
// A failing Java call is not caught here (the engine's guard around the
// component callback logs it), except in the callback registrations, the
// version gate and the mail opener. May be called from any thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A receiver method handed to a registration helper: the method's wire name
// and the bound call. A handler without a call counts as missing.
struct ZQSDKCallBack {
  std::string method;
  std::function<void(const std::string&)> fn;
};

class ZQSDK {
 public:
  using Strings = std::vector<std::string>;
  using Handler = ZQSDKCallBack;

  static constexpr const char* kJavaClass = "com.pnxa.sdk.base.ZQSDK";
  static constexpr const char* kZenquilToolsClass = "com.zenquil.tools.ZenquilTools";

  // Callback types: the wire numbers of the kinds of native answers.
  static constexpr int32_t CALLBACK_TYPE_NOT_DEFINED = 0;
  static constexpr int32_t CALLBACK_TYPE_AUDIO_START = 3;
  static constexpr int32_t CALLBACK_TYPE_AUDIO_FINISHED = 4;
  static constexpr int32_t CALLBACK_TYPE_NATIVE_TEST_FUNCTION = 5;
  static constexpr int32_t CALLBACK_TYPE_ADS_SHOW = 6;
  static constexpr int32_t CALLBACK_TYPE_ADS_HIDE = 7;
  static constexpr int32_t CALLBACK_TYPE_REWARDADS_FINISHED = 10;
  static constexpr int32_t CALLBACK_TYPE_REWARDADS_INTERRUPT = 11;
  static constexpr int32_t CALLBACK_TYPE_FACEBOOK_LOGINSUCCESS = 23;
  static constexpr int32_t CALLBACK_TYPE_FACEBOOK_LOGINFAILED = 24;
  static constexpr int32_t CALLBACK_TYPE_FACEBOOK_SHARESUCCESS = 25;
  static constexpr int32_t CALLBACK_TYPE_FACEBOOK_SHAREFAILED = 26;
  static constexpr int32_t CALLBACK_TYPE_FACEBOOK_INVITESUCCESS = 27;
  static constexpr int32_t CALLBACK_TYPE_FACEBOOK_INVITEFAILED = 28;
  static constexpr int32_t CALLBACK_TYPE_LOCALVIDEOS_CLOSED = 29;
  static constexpr int32_t CALLBACK_TYPE_FACEBOOK_REQPUBLISHPERMISSIONSUCCESS = 30;
  static constexpr int32_t CALLBACK_TYPE_FACEBOOK_REQPUBLISHPERMISSIONFAILED = 31;
  static constexpr int32_t CALLBACK_TYPE_FACEBOOK_GETFRIENDSIMAGESUCCESS = 48;
  static constexpr int32_t CALLBACK_TYPE_FACEBOOK_GETFRIENDSIMAGEFAILED = 49;
  static constexpr int32_t CALLBACK_TYPE_ADS_CLICK = 50;
  static constexpr int32_t CALLBACK_TYPE_BACKPRESSED = 51;
  static constexpr int32_t CALLBACK_TYPE_NETWORKSTATECHANGED = 52;
  static constexpr int32_t CALLBACK_TYPE_FETCHFAILEDAD = 53;
  static constexpr int32_t CALLBACK_TYPE_FETCHSUCCESSAD = 54;
  static constexpr int32_t CALLBACK_TYPE_FIREBASEGETSCORESSUCCESS = 55;
  static constexpr int32_t CALLBACK_TYPE_FIREBASEGETSCORESFAILED = 56;
  static constexpr int32_t CALLBACK_TYPE_FIREBASEDOWNLOADFILESUCCESS = 57;
  static constexpr int32_t CALLBACK_TYPE_FIREBASEDOWNLOADFILEFAILED = 58;
  static constexpr int32_t CALLBACK_TYPE_FIREBASEGETMATADATASUCCESS = 59;
  static constexpr int32_t CALLBACK_TYPE_FIREBASEGETMATADATAFAILED = 60;
  static constexpr int32_t CALLBACK_TYPE_FIREBASEISNEEDDOWNLOADFILE = 61;
  static constexpr int32_t CALLBACK_TYPE_FIREBASEINFOBOXISNEEDUPDATE = 62;
  static constexpr int32_t CALLBACK_TYPE_FIREBASEINFOBOXGETUPDATESUCCESS = 63;
  static constexpr int32_t CALLBACK_TYPE_FIREBASEINFOBOXGETUPDATEFAILED = 64;
  static constexpr int32_t CALLBACK_TYPE_SELECTALBUMSUCCESS = 65;
  static constexpr int32_t CALLBACK_TYPE_TENJINDEEPLINK = 66;
  static constexpr int32_t CALLBACK_TYPE_BANNER_SHOW = 67;
  static constexpr int32_t CALLBACK_TYPE_SHOWGDPRDIALOG = 68;
  static constexpr int32_t CALLBACK_TYPE_GETGAMECENTERSCORES = 69;
  static constexpr int32_t CALLBACK_TYPE_BANNER_FAILED = 70;
  static constexpr int32_t CALLBACK_TYPE_FACEBOOK_GETGAMEFRIENDSSUCCESS = 71;
  static constexpr int32_t CALLBACK_TYPE_FACEBOOK_GETGAMEFRIENDSFAILED = 72;
  static constexpr int32_t CALLBACK_TYPE_BANNER_CLICK = 73;
  static constexpr int32_t CALLBACK_TYPE_GOOGLE_LOGINSUCCESS = 75;
  static constexpr int32_t CALLBACK_TYPE_GOOGLE_LOGINFAILED = 76;
  static constexpr int32_t CALLBACK_TYPE_GET_USERINFO_VALUES = 77;
  static constexpr int32_t CALLBACK_TYPE_GET_GLOBALLEADERBOARDVALUES = 78;
  static constexpr int32_t CALLBACK_TYPE_GET_LOCALLEADERBOARDVALUES = 79;
  static constexpr int32_t CALLBACK_TYPE_GET_FRIENDSLEADERBOARDVALUES = 80;
  static constexpr int32_t CALLBACK_TYPE_ACTIVERANK_CLAIMREWARDCALLBACK = 81;
  static constexpr int32_t CALLBACK_TYPE_GET_ACTIVETIMEANDRANKCALLBACK = 82;
  static constexpr int32_t CALLBACK_TYPE_JOIN_ACTIVECALLBACK = 83;
  static constexpr int32_t CALLBACK_TYPE_ACTIVE_UPLOADSCORECALLBACK = 84;
  static constexpr int32_t CALLBACK_TYPE_ONNEWINTENT_CALLBACK = 86;
  static constexpr int32_t CALLBACK_TYPE_APPLE_LOGIN_SUCCESS_CALLBACK = 90;
  static constexpr int32_t CALLBACK_TYPE_APPLE_LOGIN_FAILED_CALLBACK = 91;

  // ---- core
  // One registration (type, receiver object, receiver method) through sbUCBFns;
  // an error is logged, never thrown.
  static void subscribeCallBackFunctions(int32_t type, const std::string& objectName, const std::string& methodName);
  // The platform log at information level, behind the bridge's prefix.
  static void ZQSDKDebugLog(const std::string& message);
  static void TestAnrEvent(const std::string& funName, int64_t startTime, int64_t maxTimeMilSec);
  static std::string getZQSDKVersion();
  // Whether the installed SDK version is at least ver ("v2.8.7.0"); false,
  // with the error line, when a compared part does not read.
  static bool isZQSDKVersionUpperEqual(const std::string& ver);

  // ---- registration helpers: one registration per type, in order, all with
  // objectName. A missing handler logs and sends none of the later types.
  static void setLocalVideoCallBackName(const std::string& objectName, const Handler& closed);
  static void setBannerShowCallBack(const std::string& objectName, const Handler& show);
  static void setBannerFailedCallBack(const std::string& objectName, const Handler& failed);
  static void setBannerClickCallBack(const std::string& objectName, const Handler& click);
  static void setAdShowCloseClickCallBack(const std::string& objectName, const Handler& show, const Handler& close,
                                          const Handler& click);
  static void setAdFetchCallBack(const std::string& objectName, const Handler& loadSuccess, const Handler& loadFailed);
  static void setRewardVedioCallBack(const std::string& objectName, const Handler& finished, const Handler& notFinished);
  static void setFacebookLoginCallBack(const std::string& objectName, const Handler& success, const Handler& failed);
  static void setFacebookReqPublishPermissionCallBack(const std::string& objectName, const Handler& success,
                                                      const Handler& failed);
  static void setFacebookGetFriendsImageCallBack(const std::string& objectName, const Handler& success,
                                                 const Handler& failed);
  static void setFacebookShareCallBack(const std::string& objectName, const Handler& success, const Handler& failed);
  static void setFacebookInviteCallBack(const std::string& objectName, const Handler& success, const Handler& failed);
  static void setFacebookGetGameFriendsCallBack(const std::string& objectName, const Handler& success,
                                                const Handler& failed);
  static void setFireBaseGetScoresCallBack(const std::string& objectName, const Handler& success,
                                           const Handler& failed);
  static void setFireBaseDownloadFileCallBack(const std::string& objectName, const Handler& success,
                                              const Handler& failed);
  static void setFireBaseDownloadFileCallBack(const std::string& objectName, const Handler& success,
                                              const std::string& failedMethod);
  static void setFireBaseGetMetaDataCallBack(const std::string& objectName, const Handler& success,
                                             const Handler& failed);
  static void setFireBaseIsNeedDownloadFileCallBack(const std::string& objectName, const Handler& answer);
  static void setFireBaseIsNeedDownloadFileCallBack(const std::string& objectName, const std::string& method);
  static void setFireBaseInfoboxGetUpdateCallBack(const std::string& objectName, const Handler& success,
                                                  const Handler& failed);
  static void setFireBaseInfoboxIsNeedUpdateCallBack(const std::string& objectName, const Handler& answer);
  static void setSelectAlbumCallBack(const std::string& objectName, const Handler& success);
  static void setTenjinDeepLinkCallBack(const std::string& objectName, const Handler& link);
  static void setShowGDPRDialogCallBack_android(const std::string& objectName, const std::string& method);
  static void setGetGameCenterScoresCallBack_android(const std::string& objectName, const std::string& method);
  static void setGoogleLoginCallBack(const std::string& objectName, const Handler& success, const Handler& failed);
  static void setGetUserInfoCallBack(const std::string& objectName, const Handler& answer);
  static void setGetGlobalLeaderBoardCallBack(const std::string& objectName, const Handler& answer);
  static void setGetLocalLeaderBoardCallBack(const std::string& objectName, const Handler& answer);
  static void setGetFriendsLeaderBoardCallBack(const std::string& objectName, const Handler& answer);
  static void setActiveRankClaimRewardCallBack(const std::string& objectName, const Handler& answer);
  static void setActiveRankClaimRewardCallBack(const std::string& objectName, const std::string& method);
  static void setGetActiveTimeRankCallBack(const std::string& objectName, const Handler& answer);
  static void setGetActiveTimeRankCallBack(const std::string& objectName, const std::string& method);
  static void setJoinActiveCallBack(const std::string& objectName, const Handler& answer);
  static void setJoinActiveCallBack(const std::string& objectName, const std::string& method);
  static void setActiveUploadScoreCallBack(const std::string& objectName, const Handler& answer);
  static void setActiveUploadScoreCallBack(const std::string& objectName, const std::string& method);
  static void setOnNewIntentCallBack(const std::string& objectName, const Handler& answer);
  // Registered nowhere on this platform.
  static void setShowGDPRDialogCallBack_ios(const std::string& objectName, const Handler& answer);
  static void setGetGameCenterScoresCallBack_ios(const std::string& objectName, const Handler& answer);
  static void setAppleIDLoginCallBack(const std::string& objectName, const Handler& success, const Handler& failed);

  // ---- ads
  static void initAmazonVideo(const std::string& appkey, const std::string& bannerslotid,
                              const std::string& interslotid, const std::string& rvslotid);
  static void initBannerNav(const Strings& adunits, int32_t count, int32_t isBottom, int32_t isAutoShow);
  static void initInterstitialGroup(const Strings& adunits, int32_t count);
  static void initRewardVideoGroup(const Strings& adunits, int32_t count);
  static void showBanner();
  static void hideBanner();
  // Nonzero: an interstitial is ready for the placement.
  static int32_t isCanShowInterstitialGroup(const std::string& placement);
  static std::string showInterstitialGroup(const std::string& placement);
  static std::string showInterstitialGroup();
  // Nonzero: a rewarded video is ready.
  static int32_t isCanShowRewardVideoGroup(const std::string& placement);
  static void showRewardVideoGroup(const std::string& placement);
  static void showRewardVideoGroup();
  static void reachPlacementBanner(const std::string& name);
  static void reachPlacementInterstitial(const std::string& name);
  static void reachPlacementRewardVideo(const std::string& name);
  static void triggerPlacementInterstitial(const std::string& name);
  static void triggerPlacementRewardVideo(const std::string& name);

  // ---- analytics (property texts are JSON object texts, passed unchanged)
  static void firebaseEvent(const std::string& sName);
  static void firebaseEvent(const std::string& sName, const std::string& sJsonProperty);
  static void firebaseEventBatch(const std::string& sName);
  static void firebaseSetUserProperty(const std::string& strName, const std::string& strValue);
  static void TGAEvent(const std::string& eventName, const std::string& eventProperties);
  static void setTGAEventPublicProperties(const std::string& publicProperties);
  static void setTGAUserProperties(const std::string& userProperties);
  static void setTGAUserPropertiesOnce(const std::string& userProperties);
  static void AmazonKDSPublicEventProperty(const std::string& publicProperties);
  static void AmazonKDSEvent(const std::string& eventName, const std::string& eventProperties);
  static void AmazonKDSUserProperty(const std::string& userProperties);
  static void YAMEvent(const std::string& eventName, const std::string& eventProperties);
  static void YAMSetUserProfile(const std::string& properties);
  static void addDayStartLevel();
  static void addDayCompleteLevel();
  static void gameLoadFinish();
  static void sendLevelEventToFB();

  // ---- remote configuration and A/B tests
  // Empty: the configuration has not arrived yet.
  static std::string getFireBaseCfgString(const std::string& strKey);
  static int64_t getFireBaseCfgLong(const std::string& strKey);
  static void setIsNewUser(int32_t newUser);
  static std::string getFirebaseTestVaule1(int32_t nIndex);
  static std::string getFirebaseTestVaule2(int32_t nIndex);
  static std::string getFirebaseTestGroupID();
  static std::string getFirebaseTestTestID();

  // ---- consent and region
  static bool isGDPRRegion();
  static void setGDPRResult(int32_t nResult);
  static std::string getCountryCode();
  static void showCFSecond();

  // ---- leaderboards (answers come as type 69)
  static void authenticateLocalPlayer();
  static void submitScoreToCatagory(int32_t score, const std::string& chcat);
  static void showGameCenter();
  static void getGameCenterTopScores(const std::string& leaderboardID);
  static void getPlayerScore(const std::string& leaderboardID);

  // ---- mail, rating, sharing and web pages
  static std::string getEmailBody();
  static std::string getVersionName();
  // Opens "mailto:" + address + "?subject=" + escaped subject + "&body=" +
  // escaped body with the platform's URL opener; no Java call.
  static void emailTo(const std::string& body, const std::string& address, const std::string& subject);
  // The escaping emailTo uses (UTF-8 bytes; space as "+", the rest as %xx).
  static std::string EscapeMailText(const std::string& text);
  static void mailWithMultiAttach(const std::string& address, const std::string& subject, const std::string& body,
                                  const Strings& attachPath);
  static void rateAppSystem(const std::string& sname, const std::string& sid);
  static void shareApp(const std::string& stext, const std::string& img, const std::string& sname,
                       const std::string& sid);
  static void openUrl(const std::string& strUrl);

  // ---- device and storage
  // The internal files folder, without a trailing "/".
  static std::string GetInternalPath();
  static void setFirebaseReplaceDataComplete();
  static int32_t getVersion();
  static std::string getLocalLanguage();
  // Nonzero: online.
  static int32_t isNetworkConnected();
  // 1: enabled.
  static int32_t isNotificationEnabled();
  static void goToSet();
  // 1: the memory notice is to be shown.
  static int32_t shouldShowAnrDialog();
  // Sends milSec only.
  static void vibrate(int64_t milSec, int32_t count);
  static void clearZQSDKAllData();
  static void startNotificationNew(int32_t notificationID, int32_t day, int32_t hour, int32_t minute,
                                   const Strings& strTitle, const Strings& strContent);
  static void requestExternalStorage();
  static int32_t ifInstallSoftware(const std::string& packageName);
};
