#pragma once
// Session analytics: the length of each stretch of play when the application
// leaves the foreground, 10- and 30-minute session events at every start and
// after long absences, and a report of the returns to the game per day. Its
// day-bound state lives in the key-value file store. Created by the start-up
// and alive for the whole run; main thread only.
//
// An ad the game shows sets a pause reason so that the leave it causes does
// not end the session. The reason is dropped again when the ad closes, when a
// rewarded video is refused before any leave, or when an interstitial fails to
// show; a leave with no "ad shown" answer since the show is a normal leave.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/core/MonoSingleton.h"

class SesionEventManager : public GameFrameWork::MonoSingleton<SesionEventManager> {
 public:
  enum class ToPauseReason { None = 0, Normal = 1, Interstitial = 2, Reward = 3 };
  enum class ZvbSessionReturnGameKind { resume = 1, restart = 2, ads = 3 };
  enum class ZvbSession10MinKind { resume = 1, restart = 2 };
  enum class ZvbSession30MinKind { resume = 1, restart = 2 };

  static constexpr const char* ZVB_SESSION_RETURN_GAME = "ZVB_SESSION_RETURN_GAME";
  static constexpr const char* LAST_SESSION_DAY = "LAST_SESSION_DAY";
  static constexpr const char* ZVB_SESSION_10_MIN_DAYTIME = "ZVB_SESSION_10_MIN_DAYTIME";
  static constexpr const char* ZVB_SESSION_30_MIN_DAYTIME = "ZVB_SESSION_30_MIN_DAYTIME";
  static constexpr const char* ZVB_SESSION_10_MIN_LENSEC = "ZVB_SESSION_10_MIN_LENSEC";
  static constexpr const char* ZVB_SESSION_30_MIN_LENSEC = "ZVB_SESSION_30_MIN_LENSEC";
  static constexpr const char* FIR_SPLIT_SYMBOL = "^";
  static constexpr const char* SEC_SPLIT_SYMBOL = "#";
  static constexpr double zvbSesionReturnGameLimitTimeSec = 300.0;
  static constexpr double zvbSesion10MinLimitTimeSec = 600.0;
  static constexpr double zvbSesion30MinLimitTimeSec = 1800.0;
  // Interstitial and rewarded time away counted into the with-ads lengths, at most.
  static constexpr double kInterstitialAwayCapSec = 45.0;
  static constexpr double kRewardAwayCapSec = 75.0;
  static inline bool OpenLog = true;

  // The ad policy's shows: set the pause reason, then the native show (its
  // failure reaches the caller).
  void ZQSDKShowInterstitial(const std::string& adHealthStr);
  void ZQSDKShowRewardVideo(const std::string& adHealthStr);
  void ZQSDKShowInterstitial();
  void ZQSDKShowRewardVideo();

  // Native answers about a shown ad (main thread); the receiver's answers 6, 7
  // and 11 reach them once the receiver exists.
  void OnFullScreenAdShow();              // answer 6: the ad is on screen
  void OnFullScreenAdClose();             // answer 7: the ad is gone
  void OnRewardVideoNotEarnReward();      // answer 11: the video ended without a reward
  void OnInterstitialShowFailed();        // the interstitial could not be shown

  // Further sends with the same sinks; nothing in the game calls them.
  void SendEvent(const std::string& eventName, const std::string& propertyText);
  void SendEvent(const std::string& eventName, const std::string& key, const std::string& value);

  ToPauseReason pauseReason() const { return pauseReason_; }
  float zvbSesionLengthSec() const { return zvbSesionLengthSec_; }
  float zvbSesionLengthNoAdsSec() const { return zvbSesionLengthNoAdsSec_; }
  float zvbSesion10MinLengthSec() const { return zvbSesion10MinLengthSec_; }
  float zvbSesion10MinLengthNoAdsSec() const { return zvbSesion10MinLengthNoAdsSec_; }
  float zvbSesion30MinLengthSec() const { return zvbSesion30MinLengthSec_; }
  float zvbSesion30MinLengthNoAdsSec() const { return zvbSesion30MinLengthNoAdsSec_; }

  // Formats used in the store and the events.
  // 100-ns intervals from 0001-01-01 00:00 to the local midnight of that day.
  static int64_t DayTicks(int year, int month, int day);
  // The local time now as month/day/year and 24-hour time, "12/26/2026 09:45:03".
  static std::string NowText();
  // A float as culture-invariant text that parses back to the same value.
  static std::string FloatText(float value);

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  struct ReturnGameRecords {
    std::vector<std::string> reported;  // records ending in "1"
    std::vector<std::string> waiting;   // records ending in "0"
  };

  static const char* KindName(ZvbSessionReturnGameKind kind);

  void CheckIsNewDay();
  void InitAll();
  void SendStartEvents();
  void ResetDayData();
  void EverySecond();
  void StoreLengths();
  void AddRecord(ZvbSessionReturnGameKind kind);
  void SendZvbSessionReturnGameEvent();
  void SendSessionMinEvent(bool thirty, double secondsAway, const char* kind);
  void OnLeave();
  void OnReturn();
  // Reads one LENSEC key into the two counters; a bad text counts as 0.
  void ReadLengths(const char* key, const char* failLog, float& withAds, float& noAds);
  // Follows the native answers about shown ads once their receiver exists.
  void SubscribeToAnswers();
  void BeginAdShow(ToPauseReason reason);
  void ClearAdReason();

  ReturnGameRecords GetSessionReturnGameInfoList();
  void StoreRecords(const std::vector<std::string>& reported, const std::vector<std::string>& waiting);
  // Every sink gets the same text.
  void Send(const std::string& eventName, const std::string& json);
  // The return-game report: grouped to TGA and the data tester, flat to Amazon KDS and Firebase.
  void Send(const std::string& eventName, const std::string& grouped, const std::string& flat);

  bool startIgnorePause = false;
  int64_t zvbSesionReturnGameLastSendTime = 0;  // UTC milliseconds
  int64_t zvbSesionMinToBackTime = 0;
  int64_t zvbSesionLengthToBackTime = 0;
  float zvbSesionLengthSec_ = 0, zvbSesionLengthNoAdsSec_ = 0;
  float zvbSesion10MinLengthSec_ = 0, zvbSesion10MinLengthNoAdsSec_ = 0;
  float zvbSesion30MinLengthSec_ = 0, zvbSesion30MinLengthNoAdsSec_ = 0;
  int64_t todayDay = 0;  // day ticks of the current local day
  std::string interGameTime;
  ToPauseReason pauseReason_ = ToPauseReason::None;
  // Since the last ad show: the "ad shown" answer came, the application left.
  bool adShownSinceShow_ = false;
  bool leftSinceShow_ = false;
  // Between a leave and its return.
  bool away_ = false;
  bool subscribedToAnswers_ = false;
};
