/*
 * Runs the calendar around one selected date, held in RuntimeParam so that other screens see it
 * too. A month change calls RefreshMonthItem, which resets the selected day and fills the cells,
 * and then RefreshDayItem, which fills the lower panel for that day; both read progress from
 * UiManager's DailyDate store. Update keeps the selection frame on the chosen cell. On the first
 * visit Tutorial locks clicks and opens the trophies, RunTutorialAction then moves the pointing
 * hand, and StartEvent ends the tutorial.
 */
#include "screens/DailyChallenge/DailyChallengeUI.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/assets/AssetManager.h"
#include "framework/utils/CommUtils.h"
#include "game/RuntimeParam.h"
#include "screens/DailyChallenge/DailyChallengePaths.h"
#include "screens/DailyChallenge/DailyChallengeTrophy.h"
#include "screens/DailyChallenge/DailyPictures.h"
#include "screens/DailyChallenge/DailyPlayUI.h"
#include "screens/DailyChallenge/DailyRankUI.h"
#include "screens/DailyChallenge/DailyChallengeInfo.h"
#include "screens/LocalLanguage.h"
#include "screens/UiManager.h"
#include "services/SDKManager.h"

namespace P = DailyChallengeUIPaths;
using ZQGameFrameworkHelper::AssetHelper::AssetManager;

namespace {
// The earliest month reachable when the game was installed later.
constexpr int kEarliestDay = 20200101;
// Seconds for one pass of the trophy light from 0 to 180 degrees, after which the loop starts from
// 0 again.
constexpr float kLightTurnSeconds = 8;
constexpr float kTutorialDelay = 1;
constexpr float kHandStep = 0.5f;
// Screens over the calendar that hide its selection frame.
constexpr const char* kFrameHiders[] = {"DailyRankUI", "InfoUI",        "ADBreak", "DailyChallengeTrophy",
                                        "DailyChallengeInfo", "DailyPlayUI"};

engine::Color Rgb(int r, int g, int b) { return engine::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// Makes months comparable across years: December 2020 gives 202012, which is below 202101 for
// January 2021.
int MonthKey(int year, int month) { return year * 100 + month; }
}  // namespace

DailyChallengeUI::DailyChallengeUI() : IUiBase("DailyChallengeUI") {
  // Strings 56 to 67 are the month names, so month m is at index m - 1.
  for (int i = 0; i < 12; ++i) mMonthStrs[static_cast<size_t>(i)] = LocalLanguage::GetStringById(56 + i);
}

void DailyChallengeUI::CreateObject() {
  engine::Object* root = LoadRoot("DailyChallengeUI", "prefabs", "dailychallenge");
  OnClick(P::kLeftBtn, [this] { LastMonthClick(); });
  OnClick(P::kRightBtn, [this] { NextMonthClick(); });
  OnClick(P::kCloseBtn, [this] { HideLayer(); });
  OnClick(P::kTrophyBtn, [this] { TrophyBtnEvent(); });
  // The start button decides for itself: during the tutorial it acts while
  // the screen takes no clicks.
  OnClick(P::kStartBtn, [this] { StartEvent(); }, false);
  OnClick(P::kRankBtn, [this] { RankEvent(); });
  OnClick(P::kInfoBtn, [this] { InfoBtnEvent(); });
  mMonthTxt = PartComponent<engine::Text>(P::kMonth);
  mMiddle = Part(P::kMiddle);
  mSelect = Part(P::kSelect);
  mDownPercentBar = PartComponent<engine::Image>(P::kBar);
  mDownStartBtnImg = PartComponent<engine::Image>(P::kStartBtn);
  mDownStartBtnTxt = PartComponent<engine::Text>(P::kStartText);
  mDownUnsolvedTxt = PartComponent<engine::Text>(P::kUnsolvedNum);
  mTrophyImg = PartComponent<engine::Image>(P::kTrophy);
  mTrophyTxt = PartComponent<engine::Text>(P::kTrophyText);
  mTrophyLight = Part(P::kTrophyLight);
  mTutorialGo = Part(P::kTutorial);
  mTutorialHandImg = PartComponent<engine::Image>(P::kTutorialHand);
  mGrayNoMaterial = DailyPictures::LockedTrophyMaterial();
  SetText(P::kUnsolvedText, 55);
  mActionTransforms.emplace_back(root);

  auto cellTemplate = AssetManager::GetInstance()->LoadObject<engine::Template>(
      "prefabs", "dailychallenge", std::string(P::kCellTemplate), false, ".prefab");
  // The refresh methods and the selection frame work on these cells, so building stops here
  // without the template.
  if (!cellTemplate) throw ScreenBuildError("DailyChallengeUI: the day cell \"DailyChallengeItem\" is missing");
  engine::Object* middle = mMiddle.get();
  const engine::Vec2 area = middle->transform().size();
  // Rounds up so that a partly filled last row counts: (31 + 6) / 7 gives 5 rows.
  const int rows = (kCells + kColumns - 1) / kColumns;
  const float stepX = area.x / kColumns, stepY = area.y / static_cast<float>(rows);
  // All 31 cells are built once and cell i stands for day i + 1; a shorter month just switches the
  // last ones off.
  for (int i = 0; i < kCells; ++i) {
    engine::Object* cell = cellTemplate->Instantiate(middle);
    cell->SetName(std::to_string(i + 1));
    const int col = i % kColumns, row = i / kColumns;
    // Centres the grid on the middle part, with rows going down. Columns run from -3 to 3 steps
    // and rows from 2 to -2, so day 31 (i = 30, column 2, row 4) lands at -1 stepX, -2 stepY.
    cell->transform().SetLocalPosition({(static_cast<float>(col) - (kColumns - 1) / 2.0f) * stepX,
                                        ((static_cast<float>(rows) - 1) / 2.0f - static_cast<float>(row)) * stepY, 0});
    for (std::string_view part : {P::kCellText, P::kCellBg, P::kCellMedal}) Part(part, cell);
    OnClick(cell, [this, i] { DailyItemClick(i); }, false);
    mDailyItems[static_cast<size_t>(i)] = cell;
  }
}

void DailyChallengeUI::BeforeShow() {
  IUiBase::BeforeShow();
  // Kept before the month refresh, which overwrites selectDay with today or 1. With day 12 of an
  // earlier month selected, the refresh sets 1 and RefreshDayItem(12) brings the choice back.
  const int day = RuntimeParam::selectDay;
  RefreshMonthItem(RuntimeParam::selectYear, RuntimeParam::selectMonth);
  RefreshDayItem(day);
  // The number sent counts finished tasks over all stored days, not finished days.
  SDKManager::SubmitDailyChallengeToRank(mUiManager->dailyDate()->GetAllCompleteCount());
}

void DailyChallengeUI::AfterShow() {
  IUiBase::AfterShow();
  StandardEntrance();
  Tutorial();
}

void DailyChallengeUI::AfterHide() {
  // The light's tween loops without end, so it has to be stopped when the screen goes.
  StopTrophyLight();
  mUiManager->HideLayer("DailyChallengeUI", false);
}

void DailyChallengeUI::StopTrophyLight() {
  // Does nothing when no light turns. RefreshMonthItem calls this before it may start a new loop,
  // so two tweens never turn the light at once.
  if (mTrophyLightTween.valid()) mTrophyLightTween.Kill(false);
  mTrophyLightTween.reset();
}

void DailyChallengeUI::SetMonthLabel() {
  // Needs selectMonth in 1..12 for the index. RefreshMonthItem calls this while selectDay still
  // holds the old day; the RefreshDayItem that follows writes the right one.
  if (engine::Text* label = mMonthTxt.get())
    label->SetText(mMonthStrs[static_cast<size_t>(RuntimeParam::selectMonth - 1)] + " " +
                   std::to_string(RuntimeParam::selectDay));
}

void DailyChallengeUI::RefreshMonthItem(int year, int month) {
  // Keeps the month name index valid; the year is taken as given.
  month = std::clamp(month, 1, 12);
  RuntimeParam::selectYear = year;
  RuntimeParam::selectMonth = month;
  SetMonthLabel();
  const int days = CommUtils::getDayCountByMonth(year, month);
  for (int i = 0; i < kCells; ++i) {
    engine::Object* cell = mDailyItems[static_cast<size_t>(i)].get();
    if (!cell) continue;
    // Cells past the end of the month are switched off, which RefreshDayItem relies on to refuse
    // such days.
    cell->SetActive(i < days);
    if (i < days)
      if (auto* text = cell->Find(P::kCellText)->GetComponent<engine::Text>()) text->SetText(std::to_string(i + 1));
  }

  DailyDate& store = *mUiManager->dailyDate();
  if (engine::Image* trophy = mTrophyImg.get())
    trophy->SetSprite(DailyPictures::Texture(DailySprites::kTrophySheet, "trophy" + std::to_string(month)));
  const int done = store.GetMonthCompleteCount(year, month);
  StopTrophyLight();
  // A day counts here once at least three of its tasks are done, and the trophy stays gray until
  // all days of the month count, those still to come included. With 12 of 30 days done the text
  // reads "12/30".
  if (done < days) {
    if (engine::Image* trophy = mTrophyImg.get()) trophy->SetMaterial(mGrayNoMaterial);
    if (engine::Text* text = mTrophyTxt.get()) {
      text->SetText(std::to_string(done) + "/" + std::to_string(days));
      text->object()->SetActive(true);
    }
    if (engine::Object* light = mTrophyLight.get()) light->SetActive(false);
  } else {
    if (engine::Image* trophy = mTrophyImg.get()) trophy->SetMaterial(nullptr);
    if (engine::Text* text = mTrophyTxt.get()) text->object()->SetActive(false);
    if (engine::Object* light = mTrophyLight.get()) {
      light->SetActive(true);
      // Starts from a known angle, since the last loop may have been stopped anywhere in its turn.
      light->transform().SetLocalRotationZ(0);
      mTrophyLightTween = engine::DOLocalRotateZ(light->transform(), 180, kLightTurnSeconds)
                              .SetEase(engine::Ease::Linear)
                              .SetLoops(-1, engine::LoopType::Restart);
    }
  }

  const engine::DateTime now = engine::Clock::LocalNow();
  // The current month opens on today, any other on its first day: on 17 June, June selects 17 and
  // May selects 1.
  RuntimeParam::selectDay = (year == now.year && month == now.month) ? now.day : 1;
  for (int d = 1; d <= days && d <= kCells; ++d) {
    engine::Object* cell = mDailyItems[static_cast<size_t>(d - 1)].get();
    if (!cell) continue;
    cell->Find(P::kCellBg)->SetActive(true);
    if (auto* text = cell->Find(P::kCellText)->GetComponent<engine::Text>()) text->SetColor(engine::Color::White());
    // This query creates a record, with its tasks, for a day that has none, so showing a month
    // fills the store for all its days and asks for a save. GetMonthCompleteCount above only looks
    // records up.
    const int k = store.GetDailyCompleteCount(year, month, d);
    engine::Object* medal = cell->Find(P::kCellMedal);
    medal->SetActive(k != 0);
    if (k != 0)
      if (auto* image = medal->GetComponent<engine::Image>()) image->SetSprite(DailyPictures::DayMedal(k));
  }
}

void DailyChallengeUI::RefreshDayItem(int day) {
  // Together with the next line this limits the day to 1..31: 0 becomes day 1 and 40 becomes day
  // 31.
  day = std::min(day, kCells);
  const int index = std::max(day, 1) - 1;
  engine::Object* cell = mDailyItems[static_cast<size_t>(index)].get();
  engine::Object* bg = cell ? cell->Find(P::kCellBg) : nullptr;
  // Day 31 of a 30-day month has a cell that is switched off, so the call leaves the selection and
  // the lower panel as they were.
  if (!bg || !bg->activeInHierarchy()) return;
  RuntimeParam::selectDay = std::max(day, 1);
  SetMonthLabel();
  const int k = mUiManager->dailyDate()->GetDailyCompleteCount(RuntimeParam::selectYear, RuntimeParam::selectMonth,
                                                               RuntimeParam::selectDay);
  // The bar is full at three tasks, the number that completes a day, while the count of unsolved
  // tasks runs to six. With k = 2 the bar shows 0.7 and 4 tasks are left; with k = 4 it shows 1
  // and 2 are left.
  if (engine::Image* bar = mDownPercentBar.get()) bar->SetFillAmount(kFills[std::clamp(k, 0, 3)]);
  if (engine::Text* left = mDownUnsolvedTxt.get()) left->SetText(std::to_string(6 - k));
  // The button changes when all six tasks are done, not at the three that complete the day.
  const bool open = k != 6;
  if (engine::Image* start = mDownStartBtnImg.get())
    start->SetSprite(DailyPictures::Texture(DailySprites::kStartSheet, open ? DailySprites::kStart : DailySprites::kReplay));
  if (engine::Text* text = mDownStartBtnTxt.get()) {
    text->SetText(LocalLanguage::GetStringById(open ? 71 : 72));
    text->SetOutlineColor(open ? Rgb(15, 132, 21) : Rgb(226, 84, 20));
  }
}

void DailyChallengeUI::LastMonthClick() {
  // A first-launch day not known (0) counts as the earliest day.
  const int firstDay = RuntimeParam::GetInstance().FirstDay;
  // Dividing by 100 drops the day, which gives the form of MonthKey. A first day of 20230515
  // yields 202001, one of 20191203 yields 201912.
  const int limit = std::min(firstDay == 0 ? kEarliestDay : firstDay, kEarliestDay) / 100;
  // The limit month itself can be reached: with limit 202001, February 2020 steps back to January,
  // and the next tap shows the message.
  if (limit < MonthKey(RuntimeParam::selectYear, RuntimeParam::selectMonth)) {
    int year = RuntimeParam::selectYear, month = RuntimeParam::selectMonth - 1;
    if (month < 1) month = 12, --year;
    RefreshMonthItem(year, month);
    // Reads selectDay after RefreshMonthItem has set it for the new month.
    RefreshDayItem(RuntimeParam::selectDay);
  } else {
    mUiManager->ShowLayer("InfoUI", {LocalLanguage::GetStringById(68), LocalLanguage::GetStringById(69), "false"});
  }
}

void DailyChallengeUI::NextMonthClick() {
  const engine::DateTime now = engine::Clock::LocalNow();
  // Stops at the current month, so this button never leads to a future one.
  if (MonthKey(RuntimeParam::selectYear, RuntimeParam::selectMonth) < MonthKey(now.year, now.month)) {
    int year = RuntimeParam::selectYear, month = RuntimeParam::selectMonth + 1;
    if (month > 12) month = 1, ++year;
    RefreshMonthItem(year, month);
    RefreshDayItem(RuntimeParam::selectDay);
  } else {
    mUiManager->ShowLayer("InfoUI", {LocalLanguage::GetStringById(68), LocalLanguage::GetStringById(70), "false"});
  }
}

void DailyChallengeUI::DailyItemClick(int index) { RefreshDayItem(index + 1); }

void DailyChallengeUI::TrophyBtnEvent() { mUiManager->ShowLayer<DailyChallengeTrophy>(false); }
void DailyChallengeUI::RankEvent() { mUiManager->ShowLayer<DailyRankUI>(); }
void DailyChallengeUI::InfoBtnEvent() { mUiManager->ShowLayer<DailyChallengeInfo>(); }

void DailyChallengeUI::StartEvent() {
  // In the tutorial the first tap on start ends it and unlocks the screen. With clicks off but
  // mStartTutorial not yet set, as in the delay before the trophies open, the tap is ignored.
  if (mStartTutorial && !mCanClick) {
    mStartTutorial = false;
    mCanClick = true;
  } else if (!mCanClick) {
    return;
  }
  // The hand's sequence repeats without end, so it is killed here rather than left to finish.
  if (mDailyHandAction.valid()) mDailyHandAction.Kill(false);
  mDailyHandAction.reset();
  if (engine::Object* tutorial = mTutorialGo.get(); tutorial && tutorial->activeSelf()) tutorial->SetActive(false);
  if (mUiManager->dailyDate()->GetDailyCompleteCount(RuntimeParam::selectYear, RuntimeParam::selectMonth,
                                                     RuntimeParam::selectDay) > 5)
    return;
  mUiManager->ShowLayer<DailyPlayUI>(RuntimeParam::selectYear, RuntimeParam::selectMonth, RuntimeParam::selectDay);
}

void DailyChallengeUI::Update() {
  const int index = RuntimeParam::selectDay - 1;
  engine::Object* frame = mSelect.get();
  if (!frame) return;
  if (index >= 0 && index < kCells)
    if (engine::Object* cell = mDailyItems[static_cast<size_t>(index)].get()) {
      const engine::Vec3 at = cell->transform().position();
      // Position and visibility are written just when they differ, as this runs on each update.
      if (frame->transform().position() != at) frame->transform().SetPosition(at);
    }
  const bool covered = std::any_of(std::begin(kFrameHiders), std::end(kFrameHiders),
                                   [this](const char* kind) { return mUiManager->IsLayerShow(kind); });
  // The frame also stays hidden from the moment the tutorial opens the trophies until start is
  // tapped.
  const bool visible = !covered && !mStartTutorial;
  if (frame->activeSelf() != visible) frame->SetActive(visible);
}

void DailyChallengeUI::Tutorial() {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  if (rp.DailyIsSecondPushChangeUI()) {
    if (engine::Object* tutorial = mTutorialGo.get()) tutorial->SetActive(false);
    return;
  }
  // Set before the tutorial runs, so a later call takes the early return even if this run is cut
  // short.
  rp.SetDailyIsSecondPushChangeUI(true);
  mCanClick = false;
  NewSequence().AppendInterval(kTutorialDelay).AppendCallback(Alive([this] {
    // Set after the delay, not with mCanClick, so that StartEvent refuses taps until the trophies
    // open.
    mStartTutorial = true;
    mUiManager->ShowLayer<DailyChallengeTrophy>(true);
  }));
}

void DailyChallengeUI::RunTutorialAction() {
  if (engine::Object* tutorial = mTutorialGo.get()) tutorial->SetActive(true);
  // Ends a loop that may still run, so that two sequences do not swap the hand's picture.
  if (mDailyHandAction.valid()) mDailyHandAction.Kill(false);
  auto hand = [this](std::string_view sprite) {
    // The callback keeps a view, not a copy, of the sprite name, so the name must outlive the
    // loop; do not pass a temporary string.
    return Alive([this, sprite] {
      if (engine::Image* image = mTutorialHandImg.get()) image->SetSprite(DailyPictures::Hand(sprite));
    });
  };
  // One round takes a second: the second picture comes at 0.5 s, the first at 1 s.
  mDailyHandAction = NewSequence()
                         .AppendInterval(kHandStep)
                         .AppendCallback(hand(DailySprites::kHand2))
                         .AppendInterval(kHandStep)
                         .AppendCallback(hand(DailySprites::kHand1))
                         .SetLoops(-1);
}
