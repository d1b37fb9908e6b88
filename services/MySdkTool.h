#pragma once
// The hub for the native SDK's answers. At its first frame it creates the
// callback receiver (ZQSDKCallBackHelper), subscribes to its delegates and
// registers itself for the leaderboard reply; from then on it turns every
// answer into a game effect: a full-screen ad started, closed or clicked, a
// reward granted or refused, a banner shown, failed or clicked, the consent
// answer. It shows the banner once after a consent answer that needs no
// dialog, polls the leaderboards after start (at most five times, 5 s apart,
// until a reply has come) and keeps the leaderboard rows the rank screens show.
// A component of the start scene kept across scene loads; main thread.
//
// The leaderboard reply is "<success number>#<JSON>": a JSON list holds the
// top rows ({"rank", "name", "score"} each, rank 1..25), a JSON object the
// player's own row. Names are kept as their JSON text, quotes included.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/MessageReceiver.h"

struct GameCenterDate {
  GameCenterDate(int rank, std::string name, int score) : Rank(rank), Name(std::move(name)), Score(score) {}
  int Rank;
  std::string Name;
  int Score;
  bool operator==(const GameCenterDate&) const = default;
};

class MySdkTool : public engine::Behaviour, public engine::MessageReceiver {
 public:
  static constexpr int kRows = 25;
  static constexpr float GetGameCenterTime = 5.0f;
  static constexpr int kChecks = 5;
  static constexpr const char* kReplyMethod = "OnGetGameCenterScoresCallBack";

  // ---- the leaderboard cache
  static std::vector<GameCenterDate> mGameCenterDates;  // entry i holds rank i + 1
  static GameCenterDate mMyGamecenterDate;
  // The sum of the success numbers of all replies so far.
  static int mGetGameCenterStep;
  static const std::vector<GameCenterDate>& GetGameCenterDate() { return mGameCenterDates; }
  // The entry at index; past the end, the last one.
  static const GameCenterDate& GetGameCenterDate(size_t index);
  static const GameCenterDate& GetMyGameCenterDate() { return mMyGamecenterDate; }

  // One reply, read without touching the cache.
  struct Reply {
    bool split = false;  // it had a "#"
    int success = 0;
    enum class Kind { Nothing, TopRows, OwnRow } kind = Kind::Nothing;
    std::vector<GameCenterDate> rows;  // top rows in reply order, up to the first bad rank
    std::optional<int> ownRank, ownScore;
    std::optional<std::string> ownName;
    std::string error;  // why reading stopped early ("" when it did not)
  };
  static Reply ParseGameCenterReply(std::string_view content);

  // ---- flags of the run
  static bool checkBannerInit;
  static bool isFirstShowBanner, mCanShowAdSendEvent, isFirstShowReward;

  void Awake() override;
  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "MySdkTool"; }
  bool ReceiveMessage(const std::string& method, const std::string& value) override;

  // ---- answer handlers
  void OnAdStartCallBack();
  void OnAdCloseCallBack();
  void OnAdClickCallBack();
  void OnRewardedVideoFinishCallBack(const std::string& videoTag);
  void OnRewardedVideoFailCallBack(const std::string& videoTag);
  void OnBannerShowCallBack();
  void OnBannerFailedCallBack();
  void OnBannerClickCallBack();
  static void OnShowGDPRDialogCallBack(int shouldshow, const std::string& privacyUrl, const std::string& vendorUrl);
  void OnGetGameCenterScoresCallBack(const std::string& content);

  // The copy of the consent-string report that nothing calls: "zvb_GDPR_1"
  // with "button_1" = "Continue", "Confirmchoice" or "AcceptAll".
  static std::string String2Unicode(const std::string& source);
  static void SendPrivacyEvent(const std::string& bits);

  int checksLeft() const { return mCheckGameCenterCount; }

 private:
  void initSdkTool();
  int mCheckGameCenterCount = kChecks;
  float mGetGameCenterTimer = 0;
};
