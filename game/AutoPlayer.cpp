#include "game/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"
#include "game/GameState/GameStateControl.h"
#include "game/GameTutorial.h"
#include "game/ItemController.h"
#include "game/ItemView.h"
#include "game/Items/Item.h"
#include "game/RuntimeParam.h"
#include "game/UserData.h"
#include "screens/DailyChallenge/DailyChallengePaths.h"
#include "screens/DailyChallenge/DailyChallengeUI.h"
#include "screens/DailyChallenge/DailyPlayUI.h"
#include "screens/IUiBase.h"
#include "screens/Layer/OverUI.h"
#include "screens/Layer/HomeUI.h"
#include "screens/Layer/HomeUIPaths.h"
#include "screens/UiManager.h"

namespace {

constexpr int kCols = UserData::MaxCol;
constexpr int kTopRow = UserData::MaxRow - 1;
// Keeps the player's draws apart from the deal's when both are seeded alike.
constexpr uint32_t kSeedMix = 0x9E3779B9u;
// And the home screen's choices apart from both.
constexpr uint32_t kHomeSeedMix = 0x85EBCA6Bu;

// Screens are answered by tapping a button ("" = the screen itself).
struct Tap {
  const char* screen;
  const char* button;
};
constexpr std::array<Tap, 10> kTaps{{{"NewGameUI", "ContinueBtn"},
                                     {"PauseUI", "ContinueBtn"},
                                     {"ContinueUI", "Continue"},
                                     {"SoftPauseUI", ""},
                                     {"DailyChallengeInfo", "CloseBtn"},
                                     {"DailyRankUI", "CloseBtn"},
                                     {"DailyChallengeTrophy", "bg/CloseBtn"},
                                     {"QuitUI", "ContinueBtn"},
                                     {"InternetOffUI", "CloseBtn"},
                                     {"ProtoColUI", "Btn3"}}};

// Screens of the daily challenge that stand over the calendar.
constexpr const char* kOverCalendar[] = {"DailyChallengeInfo", "DailyRankUI", "DailyChallengeTrophy"};

// Dialogs that leave the board running (the consent screens, the notices)
// are answered by a tap too, before the next move; the consent screens have
// no entrance, so their button is ready once the screen takes clicks.
struct DialogTap {
  const char* screen;
  const char* button;
  bool entrance;
};
constexpr std::array<DialogTap, 4> kDialogTaps{{{"WelcomeUI", "bg/Button2", false},
                                                {"ATTUI", "bg/Button2", false},
                                                {"MemoryInfoUI", "OKBtn", true},
                                                {"InfoUI", "OKBtn", true}}};

// A part that has grown to its full size within its screen (the entrance has
// ended for it).
bool FullyShown(const engine::Object& part, const engine::Object& root) {
  for (const engine::Object* o = &part; o; o = o->parent()) {
    if (std::abs(o->transform().localScale().x - 1) > 1e-3f || !o->activeSelf()) return false;
    if (o == &root) return true;
  }
  return false;
}

using Tops = std::array<Item*, kCols>;

// The highest block of each column (null for an empty column).
Tops ColumnTops(const std::vector<Item*>& items) {
  Tops top{};
  for (Item* item : items) {
    if (item->mCol < 0 || item->mCol >= kCols) continue;
    Item*& t = top[static_cast<size_t>(item->mCol)];
    if (!t || item->mRow > t->mRow) t = item;
  }
  return top;
}

// No column strictly between the two holds a block in lowRow or above.
bool ClearBetween(const Tops& top, int col1, int col2, int lowRow) {
  for (int c = std::min(col1, col2) + 1; c < std::max(col1, col2); ++c) {
    const Item* t = top[static_cast<size_t>(c)];
    if (t && t->mRow >= lowRow) return false;
  }
  return true;
}

// The group's member in the highest row (the first of a tie).
const Item* Highest(const Item& item) {
  const Item* best = &item;
  for (const Item* m : item.Neighbors())
    if (m->mRow > best->mRow) best = m;
  return best;
}

// No block outside the group stands above any of its members.
bool FreeAbove(const Item& item, const std::vector<Item*>& items) {
  for (const Item* m : item.Neighbors())
    for (const Item* x : items)
      if (x->mCol == m->mCol && x->mRow > m->mRow && !item.InGroup(x)) return false;
  return true;
}

}  // namespace

void AutoPlayer::Seed(uint32_t seed) {
  mRandom.Seed(seed);
  mHomeRandom.Seed(seed ^ kHomeSeedMix);
}

AutoPlayer* AutoPlayer::Create(uint32_t seed) {
  engine::Object* object = engine::Object::Create("AutoPlayer");
  object->DontDestroyOnLoad();
  AutoPlayer* player = object->AddComponent<AutoPlayer>();
  player->Seed(seed ^ kSeedMix);
  return player;
}

void AutoPlayer::Update() {
  if (mTouches.empty()) {
    ItemController* board = GameStateControl::itemController.get();
    if (!board) return;  // the game is not created yet
    if (!board->IsItemAllIdle() || board->HasFallRequest() || board->HasRowRequest() || board->HasCheckRequest())
      return;
    UiManager* ui = UiManager::GetInstance();
    if (AnswerDialog(*ui)) return;
    if (AnswerDaily(*ui)) return;
    if (ui->IsPause()) {
      AnswerScreen(*ui);
      return;
    }
    JudgeLastMove(*board);
    if (mPauseRequested && RuntimeParam::GetInstance().TutorialOff() && PressPause(*ui)) {
      // the pause menu comes up and is answered like any other screen
    } else if (GameTutorial* tutorial = board->gameTutorial(); tutorial && tutorial->CanClickMask())
      QueueTap(BoardToScreen(*board, (RuntimeParam::GetItemPos(0) + RuntimeParam::GetItemPos(47)) * 0.5f));
    else if (mThinkFrames > 0) {
      --mThinkFrames;
      return;
    } else if (!PlanMove(*board)) {
      return;
    } else {
      mThinkFrames = mRandom.Range(kMinThinkFrames, kMaxThinkFrames + 1);
    }
  }
  const Touch touch = mTouches.front();
  mTouches.pop_front();
  switch (touch.kind) {
    case Touch::Kind::Down: engine::Input::FeedPointerDown(touch.screen); break;
    case Touch::Kind::Move: engine::Input::FeedPointerMove(touch.screen); break;
    case Touch::Kind::Up: engine::Input::FeedPointerUp(touch.screen); break;
  }
}

void AutoPlayer::AnswerScreen(UiManager& ui) {
  if (AnswerEndOfGame(ui)) return;
  for (const Tap& tap : kTaps) {
    if (!ui.IsLayerShow(tap.screen)) continue;
    const IUiBase* screen = ui.Find(tap.screen);
    engine::Object* root = screen ? screen->root() : nullptr;
    engine::Object* button = root && *tap.button ? root->Find(tap.button) : root;
    // The player waits until the button has grown in and takes clicks.
    if (button && screen->canClick() && FullyShown(*button, *root))
      QueueTap(engine::Camera::WorldToScreen(button->transform().position().xy()));
    return;
  }
  if (ui.IsLayerShow("HomeUI")) AnswerHome(ui);
}

void AutoPlayer::AnswerHome(UiManager& ui) {
  if (ui.IsLayerShow("DailyChallengeUI")) return;  // the calendar's own answers take it from here
  const auto* home = dynamic_cast<const HomeUI*>(ui.Find("HomeUI"));
  engine::Object* root = home ? home->root() : nullptr;
  if (!root) return;
  auto tap = [&](std::string_view path) {
    engine::Object* button = root->Find(path);
    if (!button || !button->activeInHierarchy() || !FullyShown(*button, *root)) return false;
    QueueTap(engine::Camera::WorldToScreen(button->transform().position().xy()));
    return true;
  };
  const engine::Object* tutorial = root->Find(HomeUIPaths::kDailyTutorial);
  if (!home->canClick()) {
    // The unlock presentation leaves only the daily button working.
    if (home->dailyCanClick() && tutorial && tutorial->activeSelf()) tap(HomeUIPaths::kDailyBtn);
    return;
  }
  if (!mHomeDailyTried) {
    mHomeDailyTried = true;
    if (mHomeRandom.Value() < kDailyChance && tap(HomeUIPaths::kDailyBtn)) return;
  }
  if (mHomeDifficulty < 0) {
    std::vector<int> choices{0};
    if (home->canSelectDifficult2()) choices.push_back(1);
    if (home->canSelectDifficult3()) choices.push_back(2);
    const int d = choices[static_cast<size_t>(mHomeRandom.Range(0, static_cast<int>(choices.size())))];
    const std::string_view buttons[] = {HomeUIPaths::kDifficult1, HomeUIPaths::kDifficult2, HomeUIPaths::kDifficult3};
    if (tap(buttons[d])) mHomeDifficulty = d;
    return;
  }
  if (tap(HomeUIPaths::kPlayBtn)) {
    mHomeDifficulty = -1;
    mHomeDailyTried = false;
  }
}

bool AutoPlayer::TapWhenReady(UiManager& ui, const char* screen, const char* path, bool gated) {
  const IUiBase* s = ui.Find(screen);
  engine::Object* root = s ? s->root() : nullptr;
  engine::Object* button = root ? root->Find(path) : nullptr;
  if (button && (!gated || s->canClick()) && FullyShown(*button, *root))
    QueueTap(engine::Camera::WorldToScreen(button->transform().position().xy()));
  return true;
}

bool AutoPlayer::AnswerEndOfGame(UiManager& ui) {
  if (ui.IsLayerShow("NotifyUI"))
    return TapWhenReady(ui, "NotifyUI", mRandom.Range(0, 2) == 0 ? "YesBtn" : "NoBtn");
  if (ui.IsLayerShow("RateUI")) {
    // No low stars: they open the support mail on the desktop.
    static constexpr const char* kRateAnswers[] = {"Star4", "Star5", "Next"};
    return TapWhenReady(ui, "RateUI", kRateAnswers[mRandom.Range(0, 3)]);
  }
  if (ui.IsLayerShow("Show20UI")) return TapWhenReady(ui, "Show20UI", "Button");
  if (!ui.IsLayerShow("OverUI")) return false;
  const auto* over = dynamic_cast<const OverUI*>(ui.Find("OverUI"));
  engine::Object* root = over ? over->root() : nullptr;
  if (!root) return true;
  // The unlock presentation points at the daily button, the only way on.
  if (engine::Object* hand = root->Find("DailyTutorial/Hand"); hand && hand->activeInHierarchy())
    return over->dailyCanClick() ? TapWhenReady(ui, "OverUI", "DailyChangeBtn", false) : true;
  // The hardest starting number open to the player, then a new game.
  const int hardest = over->canSelectDifficult3() ? 2 : over->canSelectDifficult2() ? 1 : 0;
  if (RuntimeParam::GetInstance().NowDifficult != hardest) {
    static constexpr const char* kDifficulties[] = {"Rect4/img1", "Rect4/img2", "Rect4/img3"};
    return TapWhenReady(ui, "OverUI", kDifficulties[hardest]);
  }
  // Home now and then (from the home screen's own stream, drawn once per results screen), else play again.
  if (over != mDecidedOver) {
    mDecidedOver = over;
    mOverGoesHome = mHomeRandom.Value() < kHomeChance;
  }
  return TapWhenReady(ui, "OverUI", mOverGoesHome ? "BtnRoots/HomeBtn" : "ReplayBtn");
}

bool AutoPlayer::AnswerDaily(UiManager& ui) {
  auto tapAt = [this](const engine::Object* o) {
    QueueTap(engine::Camera::WorldToScreen(o->transform().position().xy()));
  };
  if (auto* list = ui.GetLayer<DailyPlayUI>(); list && list->IsShow) {
    engine::Object* root = list->root();
    engine::Object* bg = root ? root->Find(DailyPlayUIPaths::kBg) : nullptr;
    if (!bg || !list->canClick() || !FullyShown(*bg, *root)) return true;
    std::vector<engine::Object*> open;
    for (int index = 1; index <= UserData::DailyChallengeTaskCount; ++index)
      if (!ui.dailyDate()->IsDailyCompleteIndex(list->year(), list->month(), list->day(), index))
        if (engine::Object* row = root->Find(std::string(DailyPlayUIPaths::kRowPrefix) + std::to_string(index)))
          open.push_back(row);
    // Back from a daily result (or nothing left to play): out again.
    if (mDailyStarted || open.empty()) {
      tapAt(root->Find(DailyPlayUIPaths::kCloseBtn));
      return true;
    }
    tapAt(open[static_cast<size_t>(mRandom.Range(0, static_cast<int>(open.size())))]);
    mDailyStarted = true;
    return true;
  }
  auto* calendar = ui.GetLayer<DailyChallengeUI>();
  if (!calendar || !calendar->IsShow) return false;
  for (const char* over : kOverCalendar)
    if (ui.IsLayerShow(over)) {
      AnswerScreen(ui);  // closes it once it takes clicks
      return true;
    }
  engine::Object* root = calendar->root();
  if (!root || !FullyShown(*root, *root)) return true;
  namespace P = DailyChallengeUIPaths;
  if (calendar->startTutorial()) {
    tapAt(root->Find(P::kStartBtn));
    return true;
  }
  if (!calendar->canClick()) return true;  // the first-visit tutorial runs
  if (mDailyStarted) {
    mDailyStarted = false;
    mDayPicked = false;
    tapAt(root->Find(P::kCloseBtn));
    return true;
  }
  if (mDayPicked) {
    mDayPicked = false;
    tapAt(root->Find(P::kStartBtn));
    return true;
  }
  std::vector<int> days;
  for (int i = 0; i < DailyChallengeUI::kCells; ++i)
    if (engine::Object* cell = calendar->cell(i); cell && cell->activeInHierarchy())
      if (ui.dailyDate()->GetDailyCompleteCount(RuntimeParam::selectYear, RuntimeParam::selectMonth, i + 1) < 6)
        days.push_back(i);
  if (days.empty()) {
    tapAt(root->Find(P::kCloseBtn));
    return true;
  }
  tapAt(calendar->cell(days[static_cast<size_t>(mRandom.Range(0, static_cast<int>(days.size())))]));
  mDayPicked = true;
  return true;
}

bool AutoPlayer::AnswerDialog(UiManager& ui) {
  for (const DialogTap& tap : kDialogTaps) {
    if (!ui.IsLayerShow(tap.screen)) continue;
    const IUiBase* screen = ui.Find(tap.screen);
    engine::Object* root = screen ? screen->root() : nullptr;
    engine::Object* button = root ? root->Find(tap.button) : nullptr;
    if (button && screen->canClick() && (!tap.entrance || FullyShown(*button, *root)))
      QueueTap(engine::Camera::WorldToScreen(button->transform().position().xy()));
    return true;
  }
  return false;
}

std::string AutoPlayer::Snapshot(ItemController& board) {
  std::vector<std::string> cells;
  for (const Item* item : board.items())
    cells.push_back(std::to_string(item->mPosIndex) + ":" + std::to_string(item->mNumber) + ":" +
                    std::to_string(item->NeighborCount()));
  std::sort(cells.begin(), cells.end());
  std::string text;
  for (const std::string& c : cells) text += c + " ";
  return text;
}

std::string AutoPlayer::MoveKey(const std::string& snapshot, const Move& move) {
  return snapshot + "|" + std::to_string(move.held->mPosIndex) + ":" + std::to_string(move.columns);
}

void AutoPlayer::JudgeLastMove(ItemController& board) {
  if (mLastMove.empty()) return;
  const std::string now = Snapshot(board);
  if (now == mBeforeLast || now == mBeforePrevious) mFutile.insert(mLastMove);
  mLastMove.clear();
}

bool AutoPlayer::PressPause(UiManager& ui) {
  const IUiBase* bar = ui.Find("GameUI");
  engine::Object* root = bar ? bar->root() : nullptr;
  engine::Object* button = root ? root->Find("Rect/PauseBtn") : nullptr;
  if (!button || !button->activeInHierarchy()) return false;
  mPauseRequested = false;
  QueueTap(engine::Camera::WorldToScreen(button->transform().position().xy()));
  return true;
}

bool AutoPlayer::PlanMove(ItemController& board) {
  // A few tries for a move not known to be futile on this board; the first
  // pick stands when every try is.
  constexpr int kTries = 8;
  const std::string before = Snapshot(board);
  Move first, move;
  for (int i = 0; i < kTries; ++i) {
    if (!ChooseMove(board, move)) return false;
    if (i == 0) first = move;
    if (!mFutile.count(MoveKey(before, move))) break;
    move = first;
  }
  mBeforePrevious = mBeforeLast;
  mBeforeLast = before;
  mLastMove = MoveKey(before, move);
  QueueDrag(board, *move.held, move.lift, move.columns);
  return true;
}

bool AutoPlayer::ChooseMove(ItemController& board, Move& move) {
  const std::vector<Item*>& items = board.items();
  const GameTutorial* tutorial = board.gameTutorial();
  auto allowed = [tutorial](const Item* item) { return !tutorial || tutorial->ItemCanSelectByTutorial(item); };
  const Tops top = ColumnTops(items);
  auto pick = [this](const auto& list) {
    return list[static_cast<size_t>(mRandom.Range(0, static_cast<int>(list.size())))];
  };

  // Groups with nothing above them, each by its highest member; in the
  // tutorial, the block it allows wherever that stands.
  std::vector<const Item*> movable;
  for (const Item* item : items)
    if (allowed(item) && Highest(*item) == item && FreeAbove(*item, items)) movable.push_back(item);
  if (movable.empty())
    for (const Item* item : items)
      if (allowed(item)) movable.push_back(item);
  if (movable.empty()) return false;

  // A group standing in one column whose lowest block has the number of
  // another column's top block, with the columns between low enough to pass.
  struct Merge {
    const Item* held;
    int lift, columns;
  };
  std::vector<Merge> merges;
  for (const Item* held : movable) {
    const Item* lowest = held;
    bool upright = true;
    for (const Item* m : held->Neighbors()) {
      upright = upright && m->mCol == held->mCol;
      if (m->mRow < lowest->mRow) lowest = m;
    }
    if (!upright) continue;
    const int lift = kTopRow - held->mRow;
    for (const Item* b : top)
      if (b && b->mCol != held->mCol && b->mNumber == lowest->mNumber &&
          ClearBetween(top, held->mCol, b->mCol, lowest->mRow + lift))
        merges.push_back({held, lift, b->mCol - held->mCol});
  }
  if (!merges.empty() && mRandom.Value() < kMergeChance) {
    const Merge m = pick(merges);
    move = {m.held, m.lift, m.columns};
    return true;
  }

  // A number held twice with a block buried under others: what covers it
  // goes to a column whose top is no such number.
  std::array<int, kCols> covering{};  // per column: 1 when it buries a number held twice
  auto buried = [&items](const Item* item) {
    return std::any_of(items.begin(), items.end(), [item](const Item* x) {
      return x->mCol == item->mCol && x->mRow > item->mRow && !item->InGroup(x);
    });
  };
  auto twice = [&items](const Item* item) {
    return std::count_if(items.begin(), items.end(), [item](const Item* x) { return x->mNumber == item->mNumber; }) > 1;
  };
  for (const Item* item : items)
    if (item->mCol >= 0 && item->mCol < kCols && twice(item) && buried(item))
      covering[static_cast<size_t>(item->mCol)] = 1;
  std::vector<const Item*> diggers;
  for (const Item* item : movable)
    for (const Item* m : item->Neighbors())
      if (covering[static_cast<size_t>(m->mCol)] && std::find(diggers.begin(), diggers.end(), item) == diggers.end())
        diggers.push_back(item);
  const bool dig = !diggers.empty();
  const Item* held = dig ? pick(diggers) : pick(movable);

  int minCol = held->mCol, maxCol = held->mCol, maxRow = held->mRow;
  for (const Item* m : held->Neighbors()) {
    minCol = std::min(minCol, m->mCol);
    maxCol = std::max(maxCol, m->mCol);
    maxRow = std::max(maxRow, m->mRow);
  }
  std::vector<int> shifts, safe;
  for (int d = -minCol; d <= kCols - 1 - maxCol; ++d) {
    if (d == 0) continue;
    shifts.push_back(d);
    const Item* t = top[static_cast<size_t>(held->mCol + d)];
    if (!t || !twice(t)) safe.push_back(d);
  }
  if (dig && !safe.empty()) shifts = safe;
  const int columns = shifts.empty() ? 0 : pick(shifts);
  move = {held, std::max(0, kTopRow - maxRow), columns};
  return true;
}

void AutoPlayer::QueueDrag(ItemController& board, const Item& held, int liftRows, int columns) {
  const engine::Vec3 from = held.mPosition;
  const engine::Vec3 lifted = RuntimeParam::GetItemPos(held.mCol, held.mRow + liftRows);
  const engine::Vec3 across = RuntimeParam::GetItemPos(held.mCol + columns, held.mRow + liftRows);
  // Past the bottom row: the group stops on whatever it meets on the way down.
  const engine::Vec3 down = RuntimeParam::GetItemPos(held.mCol + columns, -1);

  const engine::Object* display = held.transform();
  mTouches.push_back({Touch::Kind::Down, display ? engine::Camera::WorldToScreen(display->transform().position().xy())
                                                 : BoardToScreen(board, from)});
  auto leg = [&](engine::Vec3 a, engine::Vec3 b) {
    if (a == b) return;
    const int frames = mRandom.Range(kMinLegFrames, kMaxLegFrames + 1);
    for (int i = 1; i <= frames; ++i)
      mTouches.push_back(
          {Touch::Kind::Move,
           BoardToScreen(board, engine::Lerp(a, b, static_cast<float>(i) / static_cast<float>(frames)))});
  };
  leg(from, lifted);
  leg(lifted, across);
  leg(across, down);
  mTouches.push_back({Touch::Kind::Up, BoardToScreen(board, down)});
}

void AutoPlayer::QueueTap(engine::Vec2 screen) {
  mTouches.push_back({Touch::Kind::Down, screen});
  mTouches.push_back({Touch::Kind::Up, screen});
}

engine::Vec2 AutoPlayer::BoardToScreen(ItemController& board, engine::Vec3 local) {
  const ItemView* view = board.itemView();
  const engine::Object* layer = view ? view->ItemParent() : nullptr;
  const engine::Vec2 world =
      layer ? layer->transform().TransformPoint(local.xy()) : local.xy() * (1.0f / RuntimeParam::NormalizePX);
  return engine::Camera::WorldToScreen(world);
}
