/*
 * Holds the game's single RuntimeParam object together with the static data for board geometry,
 * the daily task and tile looks. The first GetInstance creates the object and runs Init, which
 * loads the stored values, counts the start, settles the new-user and day state and lays out the
 * board for the screen. After that the persisted setters change a field and write its key in one
 * step. ForgetInstance drops only the object, while the registered reset also restores the static
 * fields and removes the tile sprite source.
 */
#include "game/RuntimeParam.h"

#include <limits>
#include <string>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "framework/assets/AssetManager.h"
#include "engine/core/Random.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/Saturating.h"
#include "services/AdControl.h"
#include "services/SDKManager.h"

namespace {

constexpr float kItemSpace = 14;
constexpr float kNormalizePX = 177.77779f;

// Splits 0xRRGGBB into its bytes: 0x52ECFF gives red 82, green 236 and blue 255.
constexpr engine::Color Rgb(uint32_t rgb) {
  return engine::Color::FromBytes((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// A function-local static is built on first use, so it is ready even if another file's static
// initialiser asks for it first.
std::unique_ptr<RuntimeParam>& Instance() {
  static std::unique_ptr<RuntimeParam> instance;
  return instance;
}

RuntimeParam::TileSpriteSource& TileSource() {
  static RuntimeParam::TileSpriteSource source;
  return source;
}

// Repeats the starting values given where the static fields are defined below, so a new static
// field needs its value in both places. The position table stays empty from here until the next
// GetInstance runs Init.
void ResetStatics() {
  RuntimeParam::NowGameType = GameType::Normal;
  RuntimeParam::selectYear = RuntimeParam::selectMonth = RuntimeParam::selectDay = 0;
  RuntimeParam::dailyTargetNumber = RuntimeParam::dailyTargetCount = RuntimeParam::dailyTargetIndex = 0;
  RuntimeParam::dailyNowCount = 0;
  RuntimeParam::ItemSpace = kItemSpace;
  RuntimeParam::ItemSize = RuntimeParam::HalfItemSize = RuntimeParam::GameSize = {};
  RuntimeParam::NormalizePX = kNormalizePX;
  RuntimeParam::WorldItemSize = {};
  RuntimeParam::WorldItemSpace = 0;
  RuntimeParam::WorldLefrDown = RuntimeParam::WorldRightUp = {};
  RuntimeParam::mItemPositions.clear();
  RuntimeParam::mFirstPos = {};
}

[[maybe_unused]] const bool kRegistered = [] {
  engine::StaticResets::Register("game.RuntimeParam", [] {
    Instance().reset();
    ResetStatics();
    TileSource() = nullptr;
  });
  return true;
}();

// The tile sprite of a look: the installed source, else "item{look}wood" of the
// sheet "blocksWood" in textures/textures (cached by the asset manager).
std::shared_ptr<engine::Sprite> LoadTileSprite(int look) {
  // An installed source replaces the asset lookup completely: if it returns null, the sheet is not
  // tried instead.
  if (TileSource()) return TileSource()(look);
  return ZQGameFrameworkHelper::AssetHelper::AssetManager::GetInstance()
      ->LoadObjectFromAssetBundleSubAssets<engine::Sprite>("textures", "textures", "blocksWood",
                                                            "item" + std::to_string(look) + "wood", true, ".png");
}

}  // namespace

GameType RuntimeParam::NowGameType = GameType::Normal;
int RuntimeParam::selectYear = 0;
int RuntimeParam::selectMonth = 0;
int RuntimeParam::selectDay = 0;
int RuntimeParam::dailyTargetNumber = 0;
int RuntimeParam::dailyTargetCount = 0;
int RuntimeParam::dailyTargetIndex = 0;
int RuntimeParam::dailyNowCount = 0;
float RuntimeParam::ItemSpace = kItemSpace;
engine::Vec2 RuntimeParam::ItemSize;
engine::Vec2 RuntimeParam::HalfItemSize;
engine::Vec2 RuntimeParam::GameSize;
float RuntimeParam::NormalizePX = kNormalizePX;
engine::Vec2 RuntimeParam::WorldItemSize;
float RuntimeParam::WorldItemSpace = 0;
engine::Vec2 RuntimeParam::WorldLefrDown;
engine::Vec2 RuntimeParam::WorldRightUp;
std::vector<engine::Vec3> RuntimeParam::mItemPositions;
engine::Vec3 RuntimeParam::mFirstPos;

// Entry look - 1 belongs to a look, and both colour tables must keep the same order: look 1 has
// the tile colour 0x52ECFF here and the text colour 0x094557 in NumColors. The array size is fixed
// by MaxImgNum, and a list that is too short still compiles, leaving default colours at its end.
const std::array<engine::Color, UserData::MaxImgNum> RuntimeParam::ItemColors{
    Rgb(0x52ECFF), Rgb(0x9CF413), Rgb(0xFF7FD0), Rgb(0xFF9C9C), Rgb(0x00F28E), Rgb(0x9CA3FF),
    Rgb(0xFFF879), Rgb(0xC67DFF), Rgb(0xFF9A4A), Rgb(0xFFFFFF), Rgb(0x992BD9), Rgb(0x8AFB5E),
    Rgb(0xFD3F86), Rgb(0x478DCB), Rgb(0xFFAD00), Rgb(0xE434EF), Rgb(0x00AE49), Rgb(0xFDE6AD),
    Rgb(0xA2D3FF), Rgb(0xFF6A00), Rgb(0x64CEB4), Rgb(0x5A52F0), Rgb(0x65F183), Rgb(0xB44C97),
    Rgb(0x00A3AF), Rgb(0x8F71FF), Rgb(0xD96CB1), Rgb(0xD98484), Rgb(0x5FC6E1), Rgb(0xF55839)};

const std::array<engine::Color, UserData::MaxImgNum> RuntimeParam::NumColors{
    Rgb(0x094557), Rgb(0x506501), Rgb(0x5E0A16), Rgb(0x692801), Rgb(0x006341), Rgb(0x4A209F),
    Rgb(0x774C3A), Rgb(0xFFFFFF), Rgb(0x662105), Rgb(0x5A3214), Rgb(0xFFFFFF), Rgb(0x0A5E13),
    Rgb(0xFFFFFF), Rgb(0xFFFFFF), Rgb(0x663F08), Rgb(0xFFFFFF), Rgb(0xFFFFFF), Rgb(0x6E4331),
    Rgb(0x374C99), Rgb(0xFFFFFF), Rgb(0x005446), Rgb(0xFFFFFF), Rgb(0x007D20), Rgb(0xFFFFFF),
    Rgb(0xFFFFFF), Rgb(0xFFFFFF), Rgb(0x5E0A16), Rgb(0x692801), Rgb(0x094557), Rgb(0xFFFFFF)};

RuntimeParam& RuntimeParam::GetInstance() {
  auto& instance = Instance();
  if (!instance) {
    // The object is stored before Init runs, so any call made during Init that comes back to
    // GetInstance finds this object and does not start a second one.
    instance.reset(new RuntimeParam());
    instance->Init();
  }
  return *instance;
}

// Leaves the static fields alone. The next Init sets the selected day and the geometry again, but
// the game type, the daily target values and an installed sprite source carry over.
void RuntimeParam::ForgetInstance() { Instance().reset(); }

RuntimeParam::RuntimeParam() : MaxProgressTime(static_cast<float>(UserData::NormalProgressTime)) {}

// ------------------------------------------------------------------ storage

void RuntimeParam::StoreInt(int& field, const char* key, int v) {
  field = v;
  engine::Prefs::SetInt(key, v);
}

void RuntimeParam::StoreBool(bool& field, const char* key, bool v) {
  field = v;
  engine::Prefs::SetInt(key, v ? 1 : 0);
}

// After a true has been stored, a later false lasts only as long as this object: the next
// LoadPersisted reads the 1 and the field is true again.
void RuntimeParam::StoreOnlyTrue(bool& field, const char* key, bool v) {
  field = v;
  if (v) engine::Prefs::SetInt(key, 1);
}

// Written the other way round from the StoreBool setters, to match LoadPersisted, which takes 0 as
// "may still check".
void RuntimeParam::SetCanCheckNewUser(bool v) {
  mCanCheckNewUser = v;
  engine::Prefs::SetInt(UserData::KeyCanCheckNewUser, v ? 0 : 1);
}

void RuntimeParam::SetEveryGameTime(float v) {
  mEveryGameTime = v;
  engine::Prefs::SetFloat(UserData::KeyEveryGameTime, v);
}

void RuntimeParam::SetNow20Count(int v) {
  StoreInt(mNow20Count, UserData::KeyNow20Count, v);
  // Only a higher count moves the record, so setting the running count back to 0 leaves the best
  // one as it was.
  if (v > mBest20Count) SetBest20Count(v);
}

// Reading can also write: a value of 4 or less is replaced by FirstNumber in memory.
// MaxProgressTime is not touched here, only in SetNowNumber.
int RuntimeParam::NowNumber() {
  if (mNowNumber <= 4) mNowNumber = UserData::FirstNumber;
  return mNowNumber;
}

void RuntimeParam::SetNowNumber(int value) {
  mNowNumber = value < UserData::FirstNumber ? UserData::FirstNumber : value;
  int n = UserData::NormalProgressTime;
  // Higher numbers shorten the row timer by up to 3 seconds. With a NormalProgressTime of 13, the
  // number 9 gives 13, 10 gives 12, 15 gives 11 and 20 or more gives 10. The base is read on each
  // call, so the value chosen in Init counts.
  int slower = mNowNumber >= 20 ? 3 : mNowNumber >= 15 ? 2 : mNowNumber >= 10 ? 1 : 0;
  MaxProgressTime = static_cast<float>(n - slower);
}

// ------------------------------------------------------------------ start

namespace {
// A stored record or count that play cannot have made (damage, or an edited
// file) is refused with a log line: the game starts from 0 for it.
int Plausible(const char* key, int highest) {
  const int value = engine::Prefs::GetInt(key);
  // Both ends are allowed. A refused value stays in the store until a setter next writes that key,
  // so the warning can return at the next start.
  if (value >= 0 && value <= highest) return value;
  engine::Log::Warning(std::string("RuntimeParam: the stored ") + key + " " + std::to_string(value) +
                       " cannot come from play; 0 is used");
  return 0;
}
// As the upper limit this lets every non-negative int through, so only negative values are
// refused.
constexpr int kAnyCount = std::numeric_limits<int>::max();
}  // namespace

// Fills the fields directly and not through the setters, so loading writes nothing back to the
// store and a loaded Now20Count does not raise the best count.
void RuntimeParam::LoadPersisted() {
  using engine::Prefs::GetInt;
  // The two tests differ for values other than 0 and 1: a stored 2 counts as false with isOne but
  // as true with notZero.
  auto isOne = [](const char* key) { return GetInt(key) == 1; };
  auto notZero = [](const char* key) { return GetInt(key) != 0; };
  mCanCheckNewUser = GetInt(UserData::KeyCanCheckNewUser) == 0;
  mIsNewUser = isOne(UserData::KeyIsNewUser);
  mDailyIsUnLock = isOne(UserData::KeyDailyIsUnlock);
  mDailyStartTutorial = isOne(UserData::KeyDailyStartTutorial);
  mDailyIsSecondPushChangeUI = isOne(UserData::KeyDailyIsSecondPushChangeUI);
  mNowContinueCount = Plausible(UserData::KeyNowContinueCount, kAnyCount);
  mDayClickAdCount = GetInt(UserData::KeyDayClickAdCount);
  mAllClickAdCount = GetInt(UserData::KeyAllClickAdCount);
  mShowVideoCount = GetInt(UserData::KeyShowVideoCount);
  mShowInterstitialCount = GetInt(UserData::KeyShowInterstitialCount);
  mClickInterstitialCount = GetInt(UserData::KeyClickInterstitialCount);
  mIsInitNotify = isOne(UserData::KeyIsInitNotify);
  mToDayIsNotify = isOne(UserData::KeyToDayIsNotify);
  mOpenAppCount = GetInt(UserData::KeyOpenAppCount);
  mCompleteGameCount = GetInt(UserData::KeyPlayCount);
  mBestScore = Plausible(UserData::KeyBestScore, kAnyCount);
  mTutorialOff = notZero(UserData::KeyTutorial);
  mCloseSound = notZero(UserData::KeySound);
  mCloseShake = notZero(UserData::KeyShake);
  mEveryGameTime = engine::Prefs::GetFloat(UserData::KeyEveryGameTime);
  mBestNumber = Plausible(UserData::KeyBestNumber, UserData::MaxReachableNumber);
  mNow20Count = Plausible(UserData::KeyNow20Count, kAnyCount);
  mBest20Count = Plausible(UserData::KeyBest20Count, kAnyCount);
  mDayCount = GetInt(UserData::KeyDayCount);
  mRateOff = notZero(UserData::KeyRate);
  mAllAdShowCount = GetInt(UserData::KeyAllAdShowCount);
  mShowStaticAdCount = GetInt(UserData::KeyShowStaticAdCount);
  mAllDoubleVideoShowSucCount = GetInt(UserData::KeyAllDoubleVideoShowSucCount);
  mAllDoubleVideoShowFailCount = GetInt(UserData::KeyAllDoubleVideoShowFailCount);
  mRandomTestNum = GetInt(UserData::KeyRandomTest);
  const char* lately[] = {UserData::KeyLatelyScore1, UserData::KeyLatelyScore2, UserData::KeyLatelyScore3,
                          UserData::KeyLatelyScore4, UserData::KeyLatelyScore5};
  // The keys in the list follow the order of the array, so slot 0 is LatelyScore1 and slot 4 is
  // LatelyScore5.
  for (size_t i = 0; i < mLatelyScore.size(); ++i) mLatelyScore[i] = GetInt(lately[i]);
  mBannerShowSucCount = GetInt(UserData::KeyBannerShowSucCount);
  mBannerShowFailCount = GetInt(UserData::KeyBannerShowFailCount);
  mDailyCompleteCount = GetInt(UserData::KeyDailyTimeEvent);
  mDailyStartCount = GetInt(UserData::KeyDailyStartCount);
  mLastDailyChallengeDay = GetInt(UserData::KeyLastPlayDailyChallengeTime);
  mContinuousDailyChallengeDay = GetInt(UserData::KeyContinuousDailyChallengeDay);
  mNowContinuousSuccessCount = GetInt(UserData::KeyNowContinuousSuccessCount);
  mBestContinuousSuccessCount = GetInt(UserData::KeyBestContinuousSuccessCount);
}

// LoadPersisted has to come first, since the steps after it test and raise the loaded values.
// Running Init again on a new object counts another app start, but not another day if the date is
// the same.
void RuntimeParam::Init() {
  const engine::DateTime now = engine::Clock::LocalNow();

  LoadPersisted();
  selectYear = now.year;
  selectMonth = now.month;
  selectDay = now.day;

  // The sum saturates, so a counter at its highest value stays there and does not overflow.
  SetOpenAppCount(SaturatingAdd(OpenAppCount(), 1));

  // 0 means not drawn yet. The upper bound is exclusive, so the draw gives 1 to 4 and a stored
  // result is never drawn again.
  if (RandomTestNum() == 0) SetRandomTestNum(engine::Random::Range(1, 5));

  // Runs once per store, because the flag is cleared and saved at once. A player whose tutorial is
  // already off counts as old, and the answer is kept for later starts.
  if (CanCheckNewUser()) {
    SetCanCheckNewUser(false);
    SetIsNewUser(!TutorialOff());
  }

  // New players get a base of 10 seconds for the row timer and others 13, and SetNowNumber
  // subtracts from this.
  UserData::NormalProgressTime = IsNewUser() ? 10 : 13;
  const char* userKind = IsNewUser() ? "new" : "old";
  SDKManager::SendYandexUserProperties("gm_fb", userKind);
  SDKManager::SendTGAUserProperties("gm_fb", userKind);

  // Day bookkeeping. A clock set back before the last start day counts as
  // the same day.
  const std::string nowText = now.ToString();
  const int today = now.DayKey();
  const int last = engine::Prefs::GetInt(UserData::KeyLastDay);
  IsFirstDay = false;
  IsNewDay = false;
  // Holds on the first start of a later day only. A second start on the same day skips the block,
  // so DayCount rises by at most one per day, and days without a start are not counted.
  if (today > last) {
    if (engine::Prefs::GetInt(UserData::KeyFirstDay) == 0) engine::Prefs::SetInt(UserData::KeyFirstDay, today);
    // No last day on record means the very first start. The continue count is filled here only,
    // not on each new day.
    if (last == 0) {
      IsFirstDay = true;
      SDKManager::SendTGAUserProperties("zvb_first_login_date", nowText);
      SetNowContinueCount(AdControl::CanContinueCount);
    }
    engine::Prefs::SetInt(UserData::KeyLastDay, today);
    SetDayCount(SaturatingAdd(DayCount(), 1));
    SetToDayIsNotify(true);
    IsNewDay = true;
    SDKManager::SendYandexEvent("AAH");
  }

  // Read after the block above, which may just have written the key.
  FirstDay = engine::Prefs::GetInt(UserData::KeyFirstDay);
  SDKManager::SendTGAUserProperties("zvb_last_login_date", nowText);
  SDKManager::SendTGAUserProperties("ADS", "0");
  SDKManager::SendTGAUserProperties("gamedays", std::to_string(DayCount()));

  InitGeometry(engine::Screen::width(), engine::Screen::height());
}

uint32_t RuntimeParam::LocalTimeSeed() {
  // Conversion to an unsigned type keeps the value modulo 2^32.
  return static_cast<uint32_t>(engine::Clock::LocalNow().ToEpochSeconds());
}

// ------------------------------------------------------------------ geometry

void RuntimeParam::InitGeometry(int screenWidth, int screenHeight) {
  ItemSpace = kItemSpace;
  // Whole-number division sorts screens by shape: 1080 x 1920 gives 1 and tiles of 136, while 1080
  // x 2340 gives 2 and tiles of 116. A width of 0 counts as quotient 0, which avoids dividing by
  // zero.
  const int quotient = screenWidth > 0 ? screenHeight / screenWidth : 0;
  const float tile = quotient < 2 ? 136.0f : 116.0f;
  ItemSize = {tile, tile};
  HalfItemSize = ItemSize * 0.5f;

  NormalizePX = kNormalizePX;
  WorldItemSize = {ItemSize.x / NormalizePX, ItemSize.y / NormalizePX};
  WorldItemSpace = ItemSpace / NormalizePX;
  // Six columns need seven gaps and eight rows need nine. With tiles of 136 the board is 7 * 14 +
  // 6 * 136 = 914 wide and 9 * 14 + 8 * 136 = 1214 high.
  GameSize = {7 * ItemSpace + 6 * ItemSize.x, 9 * ItemSpace + 8 * ItemSize.y};
  // Centres the board across and moves it 60 pixels down: the 914 x 1214 board starts at (-457,
  // -667). GetItemPos reads this corner, the tile size and the gap, so all three must be set
  // before the table is filled.
  mFirstPos = {-GameSize.x / 2, -GameSize.y / 2 - 60, 0};

  // Init can run again after ForgetInstance, and without this the table would grow by a second set
  // of cells. Rows form the outer loop so that the index is row * MaxCol + col.
  mItemPositions.clear();
  for (int row = 0; row < UserData::MaxRow; ++row)
    for (int col = 0; col < UserData::MaxCol; ++col) mItemPositions.push_back(GetItemPos(col, row));

  const engine::Vec3 first = mItemPositions.front();
  const engine::Vec3 last = mItemPositions.back();
  // The limits lie one gap beyond the centres of the corner cells. With tiles of 136 the first
  // centre is at x = -375, so the left limit is -389 / 177.78, about -2.19 world units.
  WorldLefrDown = {(first.x - ItemSpace) / NormalizePX, (first.y - ItemSpace) / NormalizePX};
  WorldRightUp = {(last.x + ItemSpace) / NormalizePX, (last.y + ItemSpace) / NormalizePX};
}

// Adds the tiles and gaps that lie before the centre: col 0 is half a tile and one gap from the
// corner, -457 + 68 + 14 = -375. Row -1 works the same way and ends up one tile and one gap below
// row 0.
engine::Vec3 RuntimeParam::GetItemPos(int col, int row) {
  return {mFirstPos.x + (col + 0.5f) * ItemSize.x + (col + 1) * ItemSpace,
          mFirstPos.y + (row + 0.5f) * ItemSize.y + (row + 1) * ItemSpace, mFirstPos.z};
}

engine::Vec3 RuntimeParam::GetItemPos(int posIndex) {
  if (posIndex >= 0 && posIndex < static_cast<int>(mItemPositions.size())) return mItemPositions[posIndex];
  // Outside the table (the row below the board, or beyond the top): from the
  // row and column, rounding the row down so -6..-1 land in row -1.
  int row = posIndex >= 0 ? posIndex / UserData::MaxCol : -((-posIndex + UserData::MaxCol - 1) / UserData::MaxCol);
  int col = posIndex - row * UserData::MaxCol;
  return GetItemPos(col, row);
}

// ------------------------------------------------------------------ looks

int RuntimeParam::LookIndex(int num) {
  // Subtracting 1 before the remainder and adding it after keeps the result in 1..30: 31 gives 1
  // and 60 gives 30, not 0. Numbers below 1 are returned unchanged, so callers must refuse them
  // first, as SetBlockImg does.
  return num <= UserData::MaxImgNum ? num : (num - 1) % UserData::MaxImgNum + 1;
}

void RuntimeParam::SetTileSpriteSource(TileSpriteSource source) { TileSource() = std::move(source); }

void RuntimeParam::SetBlockImg(int num, engine::Image* image, engine::Text* text) {
  // A number below 1 would index before the start of the colour table.
  if (num < 1) {
    engine::Log::Warning("SetBlockImg: no tile look for the number " + std::to_string(num));
    return;
  }
  const int look = LookIndex(num);
  if (text) {
    // The colour follows the look but the text shows the real number, so 31 is written in the
    // colour of look 1.
    text->SetColor(NumColors[look - 1]);
    text->SetText(std::to_string(num));
  }
  if (image) {
    if (auto sprite = LoadTileSprite(look)) image->SetSprite(std::move(sprite));
  }
}
