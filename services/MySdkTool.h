#pragma once
// The hub for the native SDK's answers (ads, rewards, banners, consent,
// leaderboards). A component of the start scene kept across scene loads.
// Placeholder: the SDK callback hub's work fills it; until then the wake is
// recorded in the CallJournal as "MySdkTool::Awake"; its first frame creates
// the receiver of the native answers (ZQSDKCallBackHelper).
#include <string>
#include <vector>

#include "engine/core/Object.h"

// One leaderboard row.
struct GameCenterDate {
  GameCenterDate() = default;
  GameCenterDate(int rank, std::string name, int score) : Rank(rank), Name(std::move(name)), Score(score) {}
  int Rank = -1;
  std::string Name = "name";
  int Score = 0;
};

class MySdkTool : public engine::Behaviour {
 public:
  static constexpr int kLeaderboardRows = 25;

  void Awake() override;
  void Start() override;

  // The leaderboard cache: 25 rows, entry i of rank i + 1 until a reply
  // fills it, and the player's own row (rank -1 until known).
  static std::vector<GameCenterDate> mGameCenterDates;
  static GameCenterDate mMyGamecenterDate;
  static const std::vector<GameCenterDate>& GetGameCenterDate() { return mGameCenterDates; }
  // The row at index; an index past the end reads the last row.
  static const GameCenterDate& GetGameCenterDate(int index);
  static const GameCenterDate& GetMyGameCenterDate() { return mMyGamecenterDate; }
};
