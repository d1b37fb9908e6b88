#pragma once
// The game's shared state: persisted settings, records and counters (each
// mirrored in the preference store), the running game's in-memory state, the
// board geometry and the tile looks. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "game/GameType.h"
#include "game/UserData.h"

namespace engine {
class Image;
class Text;
struct Sprite;
}  // namespace engine
class Item;

class RuntimeParam {
 public:
  // Creates the instance on first use and runs Init once.
  static RuntimeParam& GetInstance();
  // Drops the instance, so the next GetInstance starts afresh as after a
  // restart (also part of the static resets).
  static void ForgetInstance();

  // ---------------------------------------------------------------- persisted
  // Each setter stores the value and writes its key at once (booleans as 0/1).

  // True while the new-user check has never run (stored inverted: 0 = true).
  bool CanCheckNewUser() const { return mCanCheckNewUser; }
  void SetCanCheckNewUser(bool v);
  bool IsNewUser() const { return mIsNewUser; }
  void SetIsNewUser(bool v) { StoreBool(mIsNewUser, UserData::KeyIsNewUser, v); }
  bool DailyIsUnLock() const { return mDailyIsUnLock; }
  void SetDailyIsUnLock(bool v) { StoreBool(mDailyIsUnLock, UserData::KeyDailyIsUnlock, v); }
  bool DailyStartTutorial() const { return mDailyStartTutorial; }
  void SetDailyStartTutorial(bool v) { StoreBool(mDailyStartTutorial, UserData::KeyDailyStartTutorial, v); }
  bool DailyIsSecondPushChangeUI() const { return mDailyIsSecondPushChangeUI; }
  void SetDailyIsSecondPushChangeUI(bool v) {
    StoreBool(mDailyIsSecondPushChangeUI, UserData::KeyDailyIsSecondPushChangeUI, v);
  }
  int NowContinueCount() const { return mNowContinueCount; }
  void SetNowContinueCount(int v) { StoreInt(mNowContinueCount, UserData::KeyNowContinueCount, v); }
  int DayClickAdCount() const { return mDayClickAdCount; }
  void SetDayClickAdCount(int v) { StoreInt(mDayClickAdCount, UserData::KeyDayClickAdCount, v); }
  int AllClickAdCount() const { return mAllClickAdCount; }
  void SetAllClickAdCount(int v) { StoreInt(mAllClickAdCount, UserData::KeyAllClickAdCount, v); }
  int ShowVideoCount() const { return mShowVideoCount; }
  void SetShowVideoCount(int v) { StoreInt(mShowVideoCount, UserData::KeyShowVideoCount, v); }
  int ShowInterstitialCount() const { return mShowInterstitialCount; }
  void SetShowInterstitialCount(int v) { StoreInt(mShowInterstitialCount, UserData::KeyShowInterstitialCount, v); }
  int ClickInterstitialCount() const { return mClickInterstitialCount; }
  void SetClickInterstitialCount(int v) { StoreInt(mClickInterstitialCount, UserData::KeyClickInterstitialCount, v); }
  bool IsInitNotify() const { return mIsInitNotify; }
  bool ToDayIsNotify() const { return mToDayIsNotify; }
  void SetToDayIsNotify(bool v) { StoreBool(mToDayIsNotify, UserData::KeyToDayIsNotify, v); }
  int OpenAppCount() const { return mOpenAppCount; }
  void SetOpenAppCount(int v) { StoreInt(mOpenAppCount, UserData::KeyOpenAppCount, v); }
  int CompleteGameCount() const { return mCompleteGameCount; }
  void SetCompleteGameCount(int v) { StoreInt(mCompleteGameCount, UserData::KeyPlayCount, v); }
  int BestScore() const { return mBestScore; }
  void SetBestScore(int v) { StoreInt(mBestScore, UserData::KeyBestScore, v); }
  // Once written as 1 the key stays 1: setting false changes memory only.
  bool TutorialOff() const { return mTutorialOff; }
  void SetTutorialOff(bool v) { StoreOnlyTrue(mTutorialOff, UserData::KeyTutorial, v); }
  // true = sound off.
  bool CloseSound() const { return mCloseSound; }
  void SetCloseSound(bool v) { StoreBool(mCloseSound, UserData::KeySound, v); }
  // true = vibration off.
  bool CloseShake() const { return mCloseShake; }
  void SetCloseShake(bool v) { StoreBool(mCloseShake, UserData::KeyShake, v); }
  // Play time in seconds.
  float EveryGameTime() const { return mEveryGameTime; }
  void SetEveryGameTime(float v);
  int BestNumber() const { return mBestNumber; }
  void SetBestNumber(int v) { StoreInt(mBestNumber, UserData::KeyBestNumber, v); }
  // 20s of the running game; raises Best20Count.
  int Now20Count() const { return mNow20Count; }
  void SetNow20Count(int v);
  int Best20Count() const { return mBest20Count; }
  int DayCount() const { return mDayCount; }
  void SetDayCount(int v) { StoreInt(mDayCount, UserData::KeyDayCount, v); }
  // Once written as 1 the key stays 1: setting false changes memory only.
  bool RateOff() const { return mRateOff; }
  void SetRateOff(bool v) { StoreOnlyTrue(mRateOff, UserData::KeyRate, v); }
  int AllAdShowCount() const { return mAllAdShowCount; }
  void SetAllAdShowCount(int v) { StoreInt(mAllAdShowCount, UserData::KeyAllAdShowCount, v); }
  int ShowStaticAdCount() const { return mShowStaticAdCount; }
  int AllDoubleVideoShowSucCount() const { return mAllDoubleVideoShowSucCount; }
  int AllDoubleVideoShowFailCount() const { return mAllDoubleVideoShowFailCount; }
  // Drawn once per installation, 1..4.
  int RandomTestNum() const { return mRandomTestNum; }
  void SetRandomTestNum(int v) { StoreInt(mRandomTestNum, UserData::KeyRandomTest, v); }
  int LatelyScore1() const { return mLatelyScore[0]; }
  void SetLatelyScore1(int v) { StoreInt(mLatelyScore[0], UserData::KeyLatelyScore1, v); }
  int LatelyScore2() const { return mLatelyScore[1]; }
  void SetLatelyScore2(int v) { StoreInt(mLatelyScore[1], UserData::KeyLatelyScore2, v); }
  int LatelyScore3() const { return mLatelyScore[2]; }
  void SetLatelyScore3(int v) { StoreInt(mLatelyScore[2], UserData::KeyLatelyScore3, v); }
  int LatelyScore4() const { return mLatelyScore[3]; }
  void SetLatelyScore4(int v) { StoreInt(mLatelyScore[3], UserData::KeyLatelyScore4, v); }
  int LatelyScore5() const { return mLatelyScore[4]; }
  void SetLatelyScore5(int v) { StoreInt(mLatelyScore[4], UserData::KeyLatelyScore5, v); }
  int BannerShowSucCount() const { return mBannerShowSucCount; }
  int BannerShowFailCount() const { return mBannerShowFailCount; }
  int DailyCompleteCount() const { return mDailyCompleteCount; }
  void SetDailyCompleteCount(int v) { StoreInt(mDailyCompleteCount, UserData::KeyDailyTimeEvent, v); }
  int DailyStartCount() const { return mDailyStartCount; }
  void SetDailyStartCount(int v) { StoreInt(mDailyStartCount, UserData::KeyDailyStartCount, v); }
  // Day key of the last daily game started.
  int LastDailyChallengeDay() const { return mLastDailyChallengeDay; }
  void SetLastDailyChallengeDay(int v) {
    StoreInt(mLastDailyChallengeDay, UserData::KeyLastPlayDailyChallengeTime, v);
  }
  int ContinuousDailyChallengeDay() const { return mContinuousDailyChallengeDay; }
  void SetContinuousDailyChallengeDay(int v) {
    StoreInt(mContinuousDailyChallengeDay, UserData::KeyContinuousDailyChallengeDay, v);
  }
  int NowContinuousSuccessCount() const { return mNowContinuousSuccessCount; }
  void SetNowContinuousSuccessCount(int v) {
    StoreInt(mNowContinuousSuccessCount, UserData::KeyNowContinuousSuccessCount, v);
  }
  int BestContinuousSuccessCount() const { return mBestContinuousSuccessCount; }
  void SetBestContinuousSuccessCount(int v) {
    StoreInt(mBestContinuousSuccessCount, UserData::KeyBestContinuousSuccessCount, v);
  }

  // ---------------------------------------------------------------- in memory
  // Seconds of the new-row timer for the current highest number.
  float MaxProgressTime;
  int NowStartAppCompleteGameCount = 0;
  int NowScore = 0;
  // Chosen difficulty 0, 1 or 2.
  int NowDifficult = 0;
  // True until the game has been created.
  bool IsLoading = true;
  // Rewarded-video answer: -1 nothing pending, 1 granted, 0 refused or failed.
  int RewardState = -1;
  bool IsFirstDay = false;
  // Day key of the first start day.
  int FirstDay = 0;
  bool IsNewDay = false;
  bool IsGetGDPRCallBack = false;
  bool IsAttCanCallGDPR = false;

  // Highest number of the running game, never below 5.
  int NowNumber();
  // Stores max(value, 5) and sets MaxProgressTime from it.
  void SetNowNumber(int value);

  // ---------------------------------------------------------------- static
  static GameType NowGameType;
  // The calendar day chosen in the daily calendar (today after Init).
  static int selectYear, selectMonth, selectDay;
  // The daily task being played: target number, required count, task index 1..6.
  static int dailyTargetNumber, dailyTargetCount, dailyTargetIndex;
  // Target blocks collected in the running daily game.
  static int dailyNowCount;

  // Board geometry, in reference pixels unless named World*.
  static float ItemSpace;
  static engine::Vec2 ItemSize, HalfItemSize;
  static engine::Vec2 GameSize;
  static float NormalizePX;  // pixels per world unit
  static engine::Vec2 WorldItemSize;
  static float WorldItemSpace;
  // Lower-left and upper-right limits of the board in world units.
  static engine::Vec2 WorldLefrDown, WorldRightUp;
  // The 48 cell centres by cell index row * 6 + col, row 0 at the bottom.
  static std::vector<engine::Vec3> mItemPositions;
  // Lower-left corner of the board.
  static engine::Vec3 mFirstPos;
  // Tile colours (merge particles) and number-text colours, by look 1..30.
  static const std::array<engine::Color, UserData::MaxImgNum> ItemColors;
  static const std::array<engine::Color, UserData::MaxImgNum> NumColors;

  // Centre of a cell; row -1 is the row being added below the board.
  static engine::Vec3 GetItemPos(int col, int row);
  // Centre of a cell index; -6..-1 are the row below the board.
  static engine::Vec3 GetItemPos(int posIndex);
  // Look 1..30 of a number: the looks repeat every 30 numbers.
  static int LookIndex(int num);
  // Draws the look of num on an image and its number on a text; either may be null.
  static void SetBlockImg(int num, engine::Image* image, engine::Text* text);
  // Where SetBlockImg gets the tile sprite of a look 1..30. Empty (the default,
  // and after a static reset) loads "item{look}wood" of the sheet "blocksWood"
  // from textures/textures; tests install a stand-in. A null sprite leaves the tile.
  using TileSpriteSource = std::function<std::shared_ptr<engine::Sprite>(int look)>;
  static void SetTileSpriteSource(TileSpriteSource source);
  // The group walk: appends item and every block linked to it, depth first.
  // Defined with the blocks (game/Item.cpp).
  static void VisitItem(Item* item, std::vector<Item*>& list);

  // Seed of the game's generator at start: whole seconds from local
  // 1970-01-01 00:00 to local now, kept modulo 2^32.
  static uint32_t LocalTimeSeed();

  RuntimeParam(const RuntimeParam&) = delete;
  RuntimeParam& operator=(const RuntimeParam&) = delete;

 private:
  friend struct std::default_delete<RuntimeParam>;
  RuntimeParam();
  ~RuntimeParam() = default;
  void Init();
  void LoadPersisted();
  void CountDays();
  static void InitGeometry(int screenWidth, int screenHeight);

  static void StoreInt(int& field, const char* key, int v);
  static void StoreBool(bool& field, const char* key, bool v);
  static void StoreOnlyTrue(bool& field, const char* key, bool v);
  void SetBest20Count(int v) { StoreInt(mBest20Count, UserData::KeyBest20Count, v); }

  bool mCanCheckNewUser = true;
  bool mIsNewUser = false;
  bool mDailyIsUnLock = false;
  bool mDailyStartTutorial = false;
  bool mDailyIsSecondPushChangeUI = false;
  int mNowContinueCount = 0;
  int mDayClickAdCount = 0;
  int mAllClickAdCount = 0;
  int mShowVideoCount = 0;
  int mShowInterstitialCount = 0;
  int mClickInterstitialCount = 0;
  bool mIsInitNotify = false;
  bool mToDayIsNotify = false;
  int mOpenAppCount = 0;
  int mCompleteGameCount = 0;
  int mBestScore = 0;
  bool mTutorialOff = false;
  bool mCloseSound = false;
  bool mCloseShake = false;
  float mEveryGameTime = 0;
  int mBestNumber = 0;
  int mNow20Count = 0;
  int mBest20Count = 0;
  int mDayCount = 0;
  bool mRateOff = false;
  int mAllAdShowCount = 0;
  int mShowStaticAdCount = 0;
  int mAllDoubleVideoShowSucCount = 0;
  int mAllDoubleVideoShowFailCount = 0;
  int mRandomTestNum = 0;
  std::array<int, 5> mLatelyScore{};
  int mBannerShowSucCount = 0;
  int mBannerShowFailCount = 0;
  int mDailyCompleteCount = 0;
  int mDailyStartCount = 0;
  int mLastDailyChallengeDay = 0;
  int mContinuousDailyChallengeDay = 0;
  int mNowContinuousSuccessCount = 0;
  int mBestContinuousSuccessCount = 0;

  int mNowNumber = UserData::FirstNumber;
};
