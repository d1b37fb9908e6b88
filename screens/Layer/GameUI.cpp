/*
 * Drives the in-game bar: the score, the item counter or daily target, the pause button and the
 * timer that brings new rows. SetGameUIPos() parks both bars above the screen and MoveToShow()
 * slides them in; the row timer starts counting once the lower holder rests at zero, no pause is
 * on and the tutorial is off. Scores arrive through SetScore(), which stores the value, and
 * Update() lets the shown number catch up. The score, game type and row time live in RuntimeParam,
 * so the bar reads them afresh when needed.
 */
#include "screens/Layer/GameUI.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tweens.h"
#include "game/GameState/GameStateControl.h"
#include "game/GameType.h"
#include "game/RuntimeParam.h"
#include "screens/Layer/GameUIPaths.h"
#include "screens/Layer/PauseUI.h"
#include "screens/UiManager.h"
#include "services/AdControl.h"

namespace P = GameUIPaths;

namespace {
// Whole-number division: 1080 x 2400 gives 2, while 1080 x 1920 gives 1 because 1.78 is cut. A
// width of zero gives 0 and so counts as a wide screen.
int Quotient(int w, int h) { return w > 0 ? h / w : 0; }
// Compares the squared length, so a position within 0.00001 of zero counts as rest. An exact test
// could fail on the rounding left by a tween.
bool AtRest(engine::Vec3 p) { return p.x * p.x + p.y * p.y + p.z * p.z < 1e-10f; }
std::string CountText(int n) { return "X" + std::to_string(n); }
}  // namespace

int GameUI::ScoreFontSize(int value) {
  if (value <= 9999) return kFontSmallScore;
  if (value <= 99999) return kFontMidScore;
  return kFontLargeScore;
}

std::string GameUI::TemplateFor(int screenWidth, int screenHeight) {
  return Quotient(screenWidth, screenHeight) > 1 ? "GameUI" : "GameUIBig";
}

GameUI::GameUI() : IUiBase("GameUI") {
  // Must split the sizes just as TemplateFor() does (below 2 here, above 1 there), or a template
  // would rest at the other one's height.
  mRectPosition = Quotient(engine::Screen::width(), engine::Screen::height()) < 2 ? engine::Vec3{0, 50, 0}
                                                                                 : engine::Vec3{0, 0, 0};
}

void GameUI::CreateObject() {
  engine::Object* root = LoadRoot(TemplateFor(engine::Screen::width(), engine::Screen::height()));
  engine::Object* rect = Part(P::kRect);
  mRect = rect;
  mRect1 = Part(P::kRect1);
  mProgressTransform = Part(P::kProgress);
  // Taken in world space while the bar is still where the template put it;
  // ProgressShowByTutorial() later flies it back to this point.
  mProgressPos = mProgressTransform->transform().position();
  mScoreTxt = PartComponent<engine::Text>(P::kScoreText, rect);
  mBestScoreTxt = PartComponent<engine::Text>(P::kBestScoreText, rect);
  pauseBtn = Part(P::kPauseBtn, rect);
  OnClick(pauseBtn.get(), [this] { Pause(); }, false);
  mItemImg = PartComponent<engine::Image>(P::kItemImg, rect);
  mItemNumTxt = PartComponent<engine::Text>(P::kItemNumTxt, rect);
  m20CountTxt = PartComponent<engine::Text>(P::kItemCount, rect);
  mTargetItemImg = PartComponent<engine::Image>(P::kTargetItemImg, rect);
  mTargetItemNumTxt = PartComponent<engine::Text>(P::kTargetItemNumTxt, rect);
  mTargetCountTxt = PartComponent<engine::Text>(P::kTargetCount, rect);
  mProgressImg = PartComponent<engine::Image>(P::kProgressFill);
  Part(P::kMask, root);
  ChangePauseBtnState(RuntimeParam::GetInstance().TutorialOff());
  SetText(P::kScoreLabel, 1, "", rect);
  SetText(P::kBestScoreLabel, 0, "", rect);
  SetText(P::kTargetLabel, 78, ":", rect);
}

void GameUI::AfterShow() {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  ResetProgress();
  // The shown number starts at the present score, so a resumed game does not count up from zero.
  mScoreNumber = rp.NowScore;
  if (auto* t = mScoreTxt.get()) t->SetText(std::to_string(rp.NowScore));
  if (auto* t = mBestScoreTxt.get()) t->SetText(std::to_string(rp.BestScore()));
  RefreshChallengeTaskUI();
}

void GameUI::Update() {
  if (!IsShow) return;
  RuntimeParam& rp = RuntimeParam::GetInstance();
  const float dt = engine::Runtime::Get().deltaTime();
  if (!mUiManager->IsPause()) {
    rp.SetEveryGameTime(rp.EveryGameTime() + dt);
    engine::Object* bar = mRect1.get();
    // Moving the bars out with SetGameUIPos(true) therefore stops the row timer, and the end of
    // the slide-in starts it again.
    if (bar && AtRest(bar->transform().localPosition()) && rp.TutorialOff()) {
      mTimer -= dt;
      CheckProgress();
    }
  }
  // A new game drops the counter at once instead of counting down. The text is not touched here;
  // SetScore(0) has its own write for that.
  if (rp.NowScore == 0 && mScoreNumber != 0) {
    mScoreNumber = 0;
  } else if (mScoreNumber < rp.NowScore) {
    // One point per frame: going from 10 to 40 takes 30 frames.
    ++mScoreNumber;
    if (auto* t = mScoreTxt.get()) t->SetText(std::to_string(mScoreNumber));
  }
}

// Drains the bar while more than 0.1 s is left. After that it asks each frame whether the items
// are idle, and the row comes on the first frame they are; a long wait does not shorten the next
// count, since the timer restarts at the full time.
void GameUI::CheckProgress() {
  const float max = RuntimeParam::GetInstance().MaxProgressTime;
  if (mTimer > 0.1f) {
    // A merge that shortens the row time mid-count must not overfill the bar.
    if (auto* fill = mProgressImg.get()) fill->SetFillAmount(max > 0 ? std::clamp(mTimer / max, 0.0f, 1.0f) : 0.0f);
  } else if (mUiManager->IsItemAllIdle()) {
    mTimer = max;
    mUiManager->CreateRowItems();
  }
}

void GameUI::ChangePauseBtnState(bool isShow) {
  if (engine::Object* b = pauseBtn.get()) b->SetActive(isShow);
}

void GameUI::ResetProgress() {
  mTimer = RuntimeParam::GetInstance().MaxProgressTime;
  if (auto* fill = mProgressImg.get()) fill->SetFillAmount(1);
}

void GameUI::SetScore(int score) {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  if (score == 0)
    if (auto* t = mScoreTxt.get()) t->SetText("0");
  // A score other than zero is stored without writing the text, which Update() brings up step by
  // step. The font size is chosen from the final value, so a jump from 9990 to 10010 shrinks the
  // digits before the fifth one appears.
  rp.NowScore = score;
  if (auto* t = mScoreTxt.get()) t->SetFontSize(ScoreFontSize(rp.NowScore));
  if (auto* t = m20CountTxt.get())
    t->SetText(CountText(RuntimeParam::NowGameType == GameType::DailyChallenge ? RuntimeParam::dailyNowCount
                                                                               : rp.Now20Count()));
}

void GameUI::SetBestScore(int best) {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  if (rp.BestScore() < best) rp.SetBestScore(best);
  if (auto* t = mBestScoreTxt.get()) {
    t->SetText(std::to_string(rp.BestScore()));
    t->SetFontSize(ScoreFontSize(rp.BestScore()));
  }
}

// World position of the counter's item picture; a zero vector if the bar or the picture is gone.
engine::Vec3 GameUI::GetGameUIItemPos() const {
  engine::Object* rect = mRect.get();
  engine::Object* icon = rect ? rect->Find(P::kItemImg) : nullptr;
  return icon ? icon->transform().position() : engine::Vec3{};
}

void GameUI::SetGameUIPos(bool ifOutOfScreen) {
  engine::Object* rect = mRect.get();
  engine::Object* rect1 = mRect1.get();
  if (ifOutOfScreen) {
    if (rect) rect->transform().SetLocalPosition({0, kOutOfScreenY, 0});
    if (rect1) rect1->transform().SetLocalPosition({0, kOutOfScreenY, 0});
  } else {
    if (rect) rect->transform().SetLocalPosition(mRectPosition);
    if (rect1) rect1->transform().SetLocalPosition({0, 0, 0});
  }
}

void GameUI::MoveToShow(std::function<void()> callback) {
  engine::Object* rect = mRect.get();
  engine::Object* rect1 = mRect1.get();
  // With either bar missing nothing moves and the callback is not run.
  if (!rect || !rect1) return;
  // Rect1 slides from 0 to 0.5 s in a tween of its own, and Rect follows from 0.2 to 0.7 s. The
  // callback comes at 0.7 s, when both are in place.
  engine::Sequence seq = NewSequence();
  seq.AppendCallback(Alive([this] {
    if (engine::Object* r1 = mRect1.get())
      engine::DOLocalMove(r1->transform(), {0, 0, 0}, 0.5f).SetEase(engine::Ease::OutQuart);
  }));
  seq.AppendInterval(0.2f);
  seq.Append(engine::DOLocalMove(rect->transform(), mRectPosition, 0.5f).SetEase(engine::Ease::OutQuart));
  if (callback) seq.AppendCallback(Alive(std::move(callback)));
}

void GameUI::ProgressHideByTutorial() {
  if (engine::Object* p = mProgressTransform.get()) p->SetActive(false);
}

void GameUI::ProgressShowByTutorial() {
  engine::Object* p = mProgressTransform.get();
  if (!p) return;
  // Starts in the middle of the world's x and y but keeps its own depth. It grows for 1 s, then
  // flies home in 0.5 s; the interval below waits for that flight, so the tutorial ends at 1.5 s.
  p->transform().SetPosition({0, 0, mProgressPos.z});
  p->transform().SetLocalScale({1, 1, 1});
  p->SetActive(true);
  engine::Sequence seq = NewSequence();
  seq.Append(engine::DOScale(p->transform(), 1.2f, 1));
  seq.AppendCallback(Alive([this] {
    if (engine::Object* bar = mProgressTransform.get()) {
      engine::DOMove(bar->transform(), mProgressPos, 0.5f);
      engine::DOScale(bar->transform(), 1.0f, 0.5f);
    }
  }));
  seq.AppendInterval(0.5f);
  seq.AppendCallback(Alive([] { GameStateControl::GetInstance()->GameStateTutorialEnd(); }));
}

void GameUI::ShowGameTitleMask(float endValue, float time) {
  engine::Object* root = mRoot.get();
  engine::Object* mask = root ? root->Find(P::kMask) : nullptr;
  if (auto* group = mask ? mask->GetComponent<engine::CanvasGroup>() : nullptr) engine::DOFade(*group, endValue, time);
}

// Switches the bar between the score pair and the daily target. A game type other than these two
// leaves the bar as it was.
void GameUI::RefreshChallengeTaskUI() {
  engine::Object* rect = mRect.get();
  if (!rect) return;
  auto show = [rect](std::string_view path, bool on) {
    if (engine::Object* o = rect->Find(path)) o->SetActive(on);
  };
  if (RuntimeParam::NowGameType == GameType::DailyChallenge) {
    show(P::kScore, false);
    show(P::kBestScore, false);
    show(P::kDailyTarget, true);
    RuntimeParam::SetBlockImg(RuntimeParam::dailyTargetNumber, mItemImg.get(), mItemNumTxt.get());
    RuntimeParam::SetBlockImg(RuntimeParam::dailyTargetNumber, mTargetItemImg.get(), mTargetItemNumTxt.get());
    if (auto* t = mTargetCountTxt.get()) t->SetText(CountText(RuntimeParam::dailyTargetCount));
  } else if (RuntimeParam::NowGameType == GameType::Normal) {
    show(P::kScore, true);
    show(P::kBestScore, true);
    show(P::kDailyTarget, false);
    RuntimeParam::SetBlockImg(20, mItemImg.get(), mItemNumTxt.get());
  }
}

void GameUI::Pause() {
  // The button is also hidden during the tutorial, but a call that still gets here must not pause
  // it.
  if (!RuntimeParam::GetInstance().TutorialOff()) return;
  UiManager* ui = mUiManager;
  // The pause screen opens first, so pausing does not depend on an ad being ready.
  ui->ShowLayer<PauseUI>();
  AdControl& ads = AdControl::GetInstance();
  ads.ReachInterstitial(AdType::Pause);
  if (ads.IsFetchBigAd(AdType::Pause)) ads.ShowBigAd(AdType::Pause);
}
