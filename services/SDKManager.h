#pragma once
// The game's facade over the native SDK: analytics sends, device queries,
// vibration, remote configuration and load reports. Static members only.
//
// Most operations are placeholders for now: each records its call in the
// CallJournal and answers a neutral value. The line above each says what
// will fill it.
#include <string>
#include <vector>

class SDKManager {
 public:
  using Strings = std::vector<std::string>;

  // Device language as "en_US": the engine's locale.
  static std::string GetLocalLanguage();

  // Analytics sends; filled by the analytics channels.
  static void SendTGAEvent(const std::string& eventStr, const Strings& keyProperty = {},
                           const Strings& valueProperty = {});
  static void SendFirebaseEvent(const std::string& eventStr, const Strings& keyProperty,
                                const Strings& valueProperty);
  static void SendFirebaseEvent(const std::string& str);
  static void SendYandexEvent(const std::string& eventStr, const Strings& keyProperty = {},
                              const Strings& valueProperty = {});
  static void SendTGAUserProperties(const std::string& property, const std::string& param);
  static void SendTGAUserPropertiesOnce(const std::string& property, const std::string& param);
  static void SendYandexUserProperties(const std::string& property, const std::string& param);
  static void SendEventGameOver();
  // The tutorial's step, reported as "zvb_tutorial" with Step = step + 1001,
  // only while the tutorial has never been finished (so not during a replay).
  static void SendTutorialEvent(int step);
  // A batched Firebase event without properties; filled by the analytics channels.
  static void AmazonSendFirebaseMergeEvent(const std::string& eventStr);

  // Remote configuration; filled by the ad policy's configuration reader.
  // True once the configuration has arrived.
  static bool GetFirebaseValue();
  static void FetchFirbaseConfig();

  // Device queries and reports; filled by the facade services over the bridge.
  static int GetVersion();
  static std::string GetNowVersion();
  static bool IsNetworkConnected();
  static bool CanShowMemoryInfo();
  static void GameLoadFinish();
  static void AddDayStartLevel();
  static void Shake();
  // Leaderboards: sign-in, the score submission and the board itself.
  static void LoginGemeCenter(bool isAuto);
  static void SubmitScoreToRank();
  static void Rank();
};
