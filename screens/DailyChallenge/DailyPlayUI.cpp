/*
 * Shows the six tasks of one day and starts a game for the open task that is tapped. CreateObject
 * builds the rows once, and RefreshShow fills them from the calendar store on each show. A tap
 * goes through BtnEvent, which copies the day and the task's target into the static run
 * parameters, closes the screens in the way, restarts the game state and then updates the streak
 * of days played. The position of a row in mListAsset ties it to its task: position 0 is task 1.
 */
#include "screens/DailyChallenge/DailyPlayUI.h"

#include "engine/core/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/utils/CommUtils.h"
#include "game/GameState/GameStateControl.h"
#include "game/GameType.h"
#include "game/RuntimeParam.h"
#include "game/UserData.h"
#include "screens/DailyChallenge/DailyChallengePaths.h"
#include "screens/DailyChallenge/DailyPictures.h"
#include "screens/LocalLanguage.h"
#include "screens/UiManager.h"

namespace P = DailyPlayUIPaths;

DailyPlayUI::DailyPlayUI(int year, int month, int day)
    : IUiBase("DailyPlayUI"), mYear(year), mMonth(month), mDay(day) {}

void DailyPlayUI::CreateObject() {
  LoadRoot("DailyPlayUI", "prefabs", "dailychallenge");
  OnClick(P::kCloseBtn, [this] { HideLayer(); });
  SetText(P::kTitle, 21);
  SetText(P::kFooter, 90);
  for (int index = 1; index <= UserData::DailyChallengeTaskCount; ++index) {
    engine::Object* row = Part(std::string(P::kRowPrefix) + std::to_string(index));
    DailyPlayAsset asset;
    asset.itemImg = PartComponent<engine::Image>(P::kItemImg, row);
    asset.itemNum = PartComponent<engine::Text>(P::kItemNum, row);
    asset.getNum = PartComponent<engine::Text>(P::kTaskLine, row);
    asset.btnImg = PartComponent<engine::Image>(P::kRowBtn, row);
    asset.btnTxt = PartComponent<engine::Text>(P::kRowBtnText, row);
    SetText(P::kCaption, 74, " " + std::to_string(index), row);
    SetText(P::kReward, 75, " 1", row);
    // The handler passes the row object itself, and BtnEvent turns it back into a task index by
    // searching mListAsset.
    OnClick(row, [this, row = engine::Ref<engine::Object>(row)] { BtnEvent(row.get()); });
    // Rows must be added in task order, because RefreshShow and BtnEvent both derive the task
    // index from the position.
    mListAsset.emplace_back(row, asset);
  }
  for (std::string_view part : {P::kBg, P::kTitle, P::kCloseBtn}) mActionTransforms.emplace_back(Part(part));
}

void DailyPlayUI::AfterShow() {
  IUiBase::AfterShow();
  RefreshShow();
  StandardEntrance();
}

void DailyPlayUI::AfterHide() { mUiManager->HideLayer("DailyPlayUI", false); }

void DailyPlayUI::RefreshShow() {
  // The first question about a day makes the store draw its tasks, so merely opening this screen
  // settles them for good.
  DailyDate& store = *mUiManager->dailyDate();
  int index = 0;
  for (auto& [row, asset] : mListAsset) {
    ++index;
    // Store indexes run from 1 to 6, which is why index is raised before it is used.
    const bool done = store.IsDailyCompleteIndex(mYear, mMonth, mDay, index);
    if (engine::Image* button = asset.btnImg.get())
      button->SetSprite(DailyPictures::Texture(DailySprites::kMedalSheet,
                                               done ? DailySprites::kTaskDone : DailySprites::kTaskOpen));
    if (engine::Text* text = asset.btnTxt.get()) text->SetText(LocalLanguage::GetStringById(done ? 72 : 21));
    int num = 0, count = 0;
    store.GetDailyNumCount(mYear, mMonth, mDay, index, num, count);
    if (engine::Text* line = asset.getNum.get())
      line->SetText(LocalLanguage::GetStringById(73) + " " + std::to_string(num) + " x " + std::to_string(count));
    RuntimeParam::SetBlockImg(num, asset.itemImg.get(), asset.itemNum.get());
  }
}

void DailyPlayUI::BtnEvent(engine::Object* row) {
  int index = 0;
  for (size_t i = 0; i < mListAsset.size(); ++i)
    if (mListAsset[i].first.get() == row) index = static_cast<int>(i) + 1;
  // Index 0 means that the object is none of this screen's rows.
  if (index == 0) return;
  DailyDate& store = *mUiManager->dailyDate();
  // A finished task must not start again: SetDayDate raises the daily completion counter even for
  // a task already done.
  if (store.IsDailyCompleteIndex(mYear, mMonth, mDay, index)) return;

  // The day played is this screen's own day: it is also the day the result marks.
  RuntimeParam::selectYear = mYear;
  RuntimeParam::selectMonth = mMonth;
  RuntimeParam::selectDay = mDay;
  int num = 0, count = 0;
  store.GetDailyNumCount(mYear, mMonth, mDay, index, num, count);
  // The target is complete in the run parameters before GameStateReplay is called below.
  RuntimeParam::dailyTargetIndex = index;
  RuntimeParam::dailyTargetNumber = num;
  RuntimeParam::dailyTargetCount = count;
  RuntimeParam::NowGameType = GameType::DailyChallenge;

  HideLayer();
  // Only layers that are showing at this moment are asked to hide.
  for (const char* kind : {"DailyChallengeUI", "HomeUI", "OverUI"})
    if (mUiManager->IsLayerShow(kind)) mUiManager->HideLayer(kind);

  RuntimeParam& rp = RuntimeParam::GetInstance();
  rp.NowDifficult = 1;
  GameStateControl::GetInstance()->GameStateReplay();

  mUiManager->ShowFirstOpenAd();

  const int today = engine::Clock::LocalNow().DayKey();
  const int last = rp.LastDailyChallengeDay();
  // A last day of 0 means no day has been stored yet, so there is no gap to measure and the streak
  // simply grows by one.
  if (last == 0) {
    rp.SetContinuousDailyChallengeDay(rp.ContinuousDailyChallengeDay() + 1);
  } else {
    const int gap = CommUtils::DateDiff(last, today);
    // With a streak of 4, a gap of 1 makes it 5 and a gap of 3 restarts it at 1. A gap of 0, as
    // with a second game on the same day, leaves it at 4.
    if (gap == 1)
      rp.SetContinuousDailyChallengeDay(rp.ContinuousDailyChallengeDay() + 1);
    else if (gap > 1)
      rp.SetContinuousDailyChallengeDay(1);
  }
  // Stored only after the gap is computed; earlier, today would be compared with itself. The start
  // count below rises with every game started here, whatever the gap.
  rp.SetLastDailyChallengeDay(today);
  rp.SetDailyStartCount(rp.DailyStartCount() + 1);
}
