#pragma once
// The player of headless runs (--autoplay). It plays the running game through
// the real pointer path: pointer changes in screen pixels fed to engine::Input,
// so every touch travels the event system and the game area's TouchController
// as a finger's would.
//
// It waits until the board is at rest with nothing left to serve and no
// game-pausing screen is up, then picks a group and drags it: up to the top
// row, across to the target column and down onto that column's top block, a
// few frames per leg, and lets go. With an equal number in reach it aims for
// it; otherwise it moves a random group into another column. In the first-game
// tutorial it picks the block the tutorial allows and taps the mask when the
// tutorial asks for a tap.
//
// Screens that wait for the player are answered as the player would answer
// them. Built screens get a tap on a button once it has grown in: the resume
// question and the pause menu continue the game, the continue offer is
// taken (it opens only when a video is ready), the soft pause is tapped away,
// the results screen picks the hardest starting number open and plays again
// or, now and then, goes home (or, in the daily unlock, takes the daily
// button), a milestone is closed, the rating and notification prompts get a
// random answer. On the home screen it taps a difficulty and play, sometimes
// the daily button first; on the calendar it plays a day's task. The quit
// question continues, the offline notice closes, the consent screens and the
// notices that leave the board running accept. The ad break is waited out.
// On request it also opens the pause menu
// through the bar's pause button.
//
// A move that left the board as it was before it (a group that snapped back),
// or that undid the move before it, is remembered for that board and never
// made on it again, so the player cannot stall moving one group to and fro.
//
// Every choice comes from the player's own generator, so the same seed plays
// the same game; the game's generator is never drawn from.
#include <cstdint>
#include <deque>
#include <set>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

class Item;
class ItemController;
class UiManager;

class AutoPlayer : public engine::Behaviour {
 public:
  // An object "AutoPlayer", kept across scene loads, with a player seeded from
  // seed.
  static AutoPlayer* Create(uint32_t seed);

  void Seed(uint32_t seed);
  // Taps the pause button at the next move after the tutorial.
  void RequestPause() { mPauseRequested = true; }

  // Share of moves aimed at an equal number when one is in reach.
  static constexpr float kMergeChance = 0.9f;
  // Frames per leg of a drag (up, across, down): kMinLegFrames..kMaxLegFrames.
  static constexpr int kMinLegFrames = 3;
  static constexpr int kMaxLegFrames = 6;
  // Frames the player looks at the board before each move, as a person
  // would: kMinThinkFrames..kMaxThinkFrames (the row timer keeps running).
  static constexpr int kMinThinkFrames = 20;
  static constexpr int kMaxThinkFrames = 60;

  // After the game's behaviours, so it sees the board after this frame's step.
  static constexpr int kExecutionOrder = 1000;
  int ExecutionOrder() const override { return kExecutionOrder; }
  void Update() override;
  std::string TypeName() const override { return "AutoPlayer"; }

 private:
  // One pointer change, fed in a frame of its own.
  struct Touch {
    enum class Kind { Down, Move, Up } kind;
    engine::Vec2 screen;
  };

  // Closes or answers the first waiting screen it knows.
  void AnswerScreen(UiManager& ui);
  // The end of a game: the results screen (the hardest starting number open,
  // then a new game; in the daily unlock, the daily button), a milestone
  // closed, the rating prompt answered with four or five stars or "later"
  // and the notification prompt with yes or no at random, the calendar
  // screens closed again. False when none of them is up.
  bool AnswerEndOfGame(UiManager& ui);
  // Queues a tap on the part at path of a shown screen once it has grown in
  // (and, when gated, the screen takes clicks); true.
  bool TapWhenReady(UiManager& ui, const char* screen, const char* path, bool gated = true);
  // The daily challenge: on the calendar it picks a day and starts it, on the
  // task list it taps an open task, and once a daily game's result has brought
  // it back to the task list and the calendar it closes both. False when no
  // daily screen is up.
  bool AnswerDaily(UiManager& ui);
  // On the home screen: sometimes the daily button, else a difficulty it
  // may choose and then play, each a tap once the button has grown in.
  void AnswerHome(UiManager& ui);
  // Taps the button of the first shown dialog that leaves the board running
  // once it is ready; false when none is shown.
  bool AnswerDialog(UiManager& ui);
  // Queues a tap on the bar's pause button; false when it is not there.
  bool PressPause(UiManager& ui);
  // Plans the next drag; false when no block can be picked up.
  bool PlanMove(ItemController& board);
  // One pick of a drag for PlanMove: the held block, rows to lift, columns to move.
  struct Move {
    const Item* held = nullptr;
    int lift = 0, columns = 0;
  };
  bool ChooseMove(ItemController& board, Move& move);
  // The board as the futile-move memory tells boards apart.
  static std::string Snapshot(ItemController& board);
  static std::string MoveKey(const std::string& snapshot, const Move& move);
  // After a move: remembers it when it changed nothing or undid the one before.
  void JudgeLastMove(ItemController& board);
  // Queues the drag of held (a block of its group) by the given rows and
  // columns: up, across, then down the target column past the board's bottom.
  void QueueDrag(ItemController& board, const Item& held, int liftRows, int columns);
  void QueueTap(engine::Vec2 screen);
  // Screen point of a point of the board's block layer (reference pixels).
  static engine::Vec2 BoardToScreen(ItemController& board, engine::Vec3 local);

  // Share of finished games after which the player goes home.
  static constexpr float kHomeChance = 0.3f;
  // Share of home visits on which it taps the daily button first.
  static constexpr float kDailyChance = 0.25f;

  engine::RandomStream mRandom;
  // Home-screen choices come from a stream of their own, so the moves on the
  // board stay the same whatever the screens take.
  engine::RandomStream mHomeRandom;
  // The results screen the home-or-replay choice was drawn for, and the choice.
  const void* mDecidedOver = nullptr;
  bool mOverGoesHome = false;
  int mHomeDifficulty = -1;  // chosen and tapped on this home visit, -1 before
  bool mHomeDailyTried = false;
  std::deque<Touch> mTouches;
  std::string mBeforeLast, mBeforePrevious;  // the board before the last and the previous move
  std::string mLastMove;                     // MoveKey of the last move, "" when judged
  std::set<std::string> mFutile;             // MoveKeys that changed nothing
  bool mPauseRequested = false;
  int mThinkFrames = 0;
  bool mDayPicked = false;     // a day cell of the calendar was tapped; start comes next
  bool mDailyStarted = false;  // a daily task was started from the list; the calendar is left next time
};
