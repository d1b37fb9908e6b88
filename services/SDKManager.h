#pragma once
// The game's facade over the native SDK: the analytics sends that fan one
// call out to several channels, device and network queries, vibration,
// rating, sharing, the three mails, notifications, the load report and a
// screenshot. Static members only; main thread.
//
// Property values handed over as text are typed by parsing: "12" is sent as
// the number 12, "\"12\"" as the text 12, "yes" as the text yes. A value the
// JSON model cannot read is logged and that send skipped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/AdType.h"

class SDKManager {
 public:
  using Strings = std::vector<std::string>;

  // ---------------------------------------------------------------- analytics
  // TGA, the data tester and Amazon KDS, then an engine log line.
  static void SendTGAEvent(const std::string& eventStr, const Strings& keyProperty = {},
                           const Strings& valueProperty = {});
  static void SendFirebaseEvent(const std::string& eventStr, const Strings& keyProperty,
                                const Strings& valueProperty);
  static void SendFirebaseEvent(const std::string& str);
  static void SendYandexEvent(const std::string& eventStr, const Strings& keyProperty = {},
                              const Strings& valueProperty = {});
  // A batched Firebase event without properties.
  static void AmazonSendFirebaseMergeEvent(const std::string& eventStr);
  static void SendTGAUserProperties(const std::string& property, const std::string& param);
  // The Amazon channel has no set-once form: it gets the plain user property.
  static void SendTGAUserPropertiesOnce(const std::string& property, const std::string& param);
  static void SendTGAPublicProperties(const std::string& property, const std::string& param);
  static void SendYandexUserProperties(const std::string& property, const std::string& param);
  static void SendFirebaseUserProperties(const std::string& property, const std::string& param);
  // The tutorial's step, reported as "zvb_tutorial" with Step = step + 1001,
  // only while the tutorial has never been finished (so not during a replay).
  static void SendTutorialEvent(int step);
  static void SendEventGameOver();
  // User properties "bestscore" and "best20".
  static void SendKeepEvent();
  // Stores the score in the slot of CompleteGameCount mod 5 and sends
  // "game_5_score", the slots weighted 0.5, 0.4, 0.3, 0.2, 0.1 (slot 1 .. 5).
  static void Send5GameScore();

  // ---------------------------------------------------------------- ad placements
  // The placement's "should" message: counters, then (not for None)
  // "zvb_interstitial_should" with its location, its Yandex code and the
  // batched Firebase event.
  static void SendBigadFetchMsg(AdType type);
  // The "shown" message, sent when the game decides to show: counters, Yandex
  // "AAB", then (not for None) the shown code, "zvb_interstitial" and the
  // batched Firebase event; last AllAdShowCount + 1 and the user property "ADS".
  static void SendBigAdSuccessMsg(AdType type);

  // ---------------------------------------------------------------- remote configuration
  // One poll of the remote configuration (every 60 frames until it answers
  // true): applies the cross-promotion switches, the row times and the
  // interstitial cool-down; true once the configuration has arrived. Row
  // times outside kRowTimeMin..kRowTimeMax seconds are ignored with a log line.
  static bool GetFirebaseValue();
  static constexpr int64_t kRowTimeMin = 4, kRowTimeMax = 60;
  // The remote keys, built on first use.
  static const std::vector<std::string>& FirebaseKeys();
  // Reads the native A/B test: the new-player flag goes to the SDK, the group
  // id sets the extra difficulties, slots 1..6 the placement switches.
  static std::vector<std::string> GetAdFirebase();
  // Does nothing by design; recorded so the start-up's single request shows.
  static void FetchFirbaseConfig();
  // A native answer's integer: optional white space and sign, digits; any
  // other text gives 0.
  static int NativeInt(std::string_view text);

  // ---------------------------------------------------------------- leaderboards
  // The ids are settings ("rankIdScoreAndroid", "rankId20CountAndroid",
  // "rankIdDailyChallengeAndroid"), never logged.
  static std::string RankID_Score_Android();
  static std::string RankID_20Coun_Android();
  static std::string RankID_DailyChallenge_Android();
  // The first call only: signs in unless it is the start call.
  static void LoginGemeCenter(bool isStartCall);
  // The daily board's top rows and the player's own row; answered by name to
  // MySdkTool's "OnGetGameCenterScoresCallBack".
  static void GetGameCenterTopScores();
  static void GetPlayerScore();
  // The platform's leaderboard screen.
  static void Rank();
  // The best score and the best count of 20s to their boards.
  static void SubmitScoreToRank();
  static void SubmitDailyChallengeToRank(int score);
  static void callGDPRBack() {}
  static inline bool mIsLoginGameCenter = false;

  // ---------------------------------------------------------------- device
  static int GetVersion();
  static std::string GetNowVersion();
  static bool IsNetworkConnected();
  static bool CanShowMemoryInfo();
  static bool IsNotifyEnable();
  static void RequestNotify();
  static void GotoSet();
  // Device language as "en_US".
  static std::string GetLocalLanguage();
  static std::string GetCountryCode();
  static bool isGDPRRegion();
  static void SetGDPRResult(int result);
  static void GameLoadFinish();
  static void AddDayStartLevel();
  static void AddDayCompleteLevel();
  static void QequestExternalStorage();
  static void showCFSecond();
  static int IsInstallApp(const std::string& packagename);
  // Once per installation.
  static void SendLevelEventToFB();

  // ---------------------------------------------------------------- services
  // A 6 ms vibration unless the player switched vibration off.
  static void Shake();
  // The store's rating sheet.
  static void Grade();
  // Online only: marks the rating prompt done, then the rating sheet.
  static void Rate();
  // Shares text 23 with the best score, 0.1 s later.
  static void Share();
  // Shares text 24 with every "20" replaced by num, 0.1 s later.
  static void ShareByNumber(int num);
  static void Email();
  static void PrivacyEmail();
  // The emergency mail with the store files and the report that exist.
  static void SendEmergencyMail();
  // Schedules a daily notification at hour:minute local time, handed over as
  // the hours and minutes from now (at least one minute).
  static void notification(int notificationID, int hour, int minute, const Strings& strTitle,
                           const Strings& strContent);
  // The three daily reminders.
  static void StartNotification();
  // Writes the current frame to <persistent data>/texture.png.
  static void ScreenShot();

  // ---------------------------------------------------------------- settings
  // Ids and addresses are settings ("packageId", "storeId", "supportMail",
  // "privacyMail", "emergencyMail", "storeUrlAndroid"); so are the unused
  // constants of other platforms and the analytics game and secret keys,
  // which are never logged.
  static constexpr bool IsAmazonPlatform = false;
  static std::string PackageId();
  static std::string StoreId();
  static std::string SupportMail();
  static std::string PrivacyMail();
  static std::string EmergencyMail();
  static std::string StoreURL_Android();

  // Hours and minutes from now until the next hour:minute:00 local (tomorrow
  // when that moment is not in the future), at least one minute.
  struct Due {
    int hours, minutes;
  };
  static Due TimeUntil(int hour, int minute);
};
