/*
 * Keeps the open screens in a table of slots: showing a kind reuses its screen or makes one, and
 * hiding takes the screen out and parks it until LateUpdate frees it. Update does nothing before
 * Run; after that it steps the screens, handles the back key, opens the consent screen when due
 * and takes one entry from each callback queue. Screens may show or hide others from within their
 * own calls, so the lock is recursive and slot pointers are not kept across such calls. Calls
 * meant for the in-game bar or the daily calendar reach it only while it is in the table.
 */
#include "screens/UiManager.h"

#include <algorithm>
#include <exception>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "game/GameState/GameStateControl.h"
#include "game/ItemController.h"
#include "game/RuntimeParam.h"
#include "screens/DailyChallenge/DailyChallengeUI.h"
#include "screens/LocalLanguage.h"
#include "screens/Layer/GameUI.h"
#include "screens/ScreenTable.h"
#include "services/AdControl.h"
#include "services/AttManager.h"
#include "services/CallJournal.h"
#include "services/SDKManager.h"

namespace {
// The screens whose presence keeps the foreground rule from covering the board.
constexpr const char* kForegroundBlockers[] = {"HomeUI",     "OverUI",      "PauseUI", "Show20UI",
                                               "ContinueUI", "SoftPauseUI", "QuitUI",  "NewGameUI"};
}  // namespace

UiManager::~UiManager() = default;

void UiManager::Init() {
  mDailyDate = std::make_unique<DailyDate>();
  mLayerList.clear();
  // Vacated indexes refer to mLayerList, so both are cleared together; a leftover index would send
  // Show past the end of the emptied vector.
  mVacated.clear();
  mInCallbackShowLayers.clear();
  mInCallbackHideLayers.clear();
  EnsureCanvas();
}

void UiManager::EnsureCanvas() {
  auto* canvas = GetComponent<engine::Canvas>();
  // Added only when the object has none, so a repeated call keeps the same canvas.
  if (!canvas) canvas = object()->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  canvas->RefreshSize();
}

void UiManager::Record(const std::string& kind, std::vector<std::string> args) {
  // With the kind in front, both forms of ShowLayer leave the same entry: Show20UI with 15 and
  // true is recorded as Show20UI, 15, true.
  args.insert(args.begin(), kind);
  CallJournal::Record("UiManager::ShowLayer", std::move(args));
}

// ===================================================================== table

UiManager::Slot* UiManager::SlotOf(const std::string& kind) {
  // The result points into mLayerList and goes stale once a new slot is appended.
  for (Slot& s : mLayerList)
    if (s.screen && s.kind == kind) return &s;
  return nullptr;
}

const UiManager::Slot* UiManager::SlotOf(const std::string& kind) const {
  for (const Slot& s : mLayerList)
    if (s.screen && s.kind == kind) return &s;
  return nullptr;
}

IUiBase* UiManager::Find(const std::string& kind) const {
  const Slot* s = SlotOf(kind);
  return s ? s->screen.get() : nullptr;
}

std::vector<std::string> UiManager::TableOrder() const {
  std::vector<std::string> out;
  for (const Slot& s : mLayerList)
    if (s.screen) out.push_back(s.kind);
  return out;
}

void UiManager::Remove(Slot& slot) {
  // The slot is emptied and listed as vacant before any screen code runs. Destory and OnDestroy
  // may open screens, which can move the table's storage and leave the slot reference dangling.
  std::unique_ptr<IUiBase> screen = std::move(slot.screen);
  slot.kind.clear();
  // The index is the distance from the first slot. Vacating slot 1 and then slot 0 stores 1, 0;
  // Show takes from the back, so slot 0 is refilled first.
  mVacated.push_back(static_cast<size_t>(&slot - mLayerList.data()));
  screen->Destory();
  try {
    // An exception from here is logged and goes no further, so the screen still reaches mRemoved.
    screen->OnDestroy();
  } catch (const std::exception& e) {
    engine::Log::Error("UiManager: " + screen->kind() + " OnDestroy failed: " + e.what());
  }
  mRemoved.push_back(std::move(screen));
}

IUiBase* UiManager::ShowLayer(const std::string& kind, const std::vector<std::string>& args) {
  Record(kind, args);
  // The arguments matter only when a screen has to be made; one already in the table is shown
  // again without them. An unknown kind throws inside the maker, which Show turns into a log line
  // and nullptr.
  return Show(kind, [&]() -> std::unique_ptr<IUiBase> {
    const ScreenKind* k = ScreenTable::Find(kind);
    if (!k) throw std::invalid_argument("no screen kind of that name");
    return k->make(args);
  });
}

IUiBase* UiManager::Show(const std::string& kind, const std::function<std::unique_ptr<IUiBase>()>& make) {
  engine::Log::Info("UiManager: ShowLayer " + kind);
  std::lock_guard lock(mLock);
  Slot* slot = SlotOf(kind);
  if (!slot) {
    std::unique_ptr<IUiBase> made;
    try {
      // Made before a slot is chosen: a maker that fails leaves no half-filled slot, and one that
      // opens screens itself cannot invalidate the slot pointer.
      made = make();
    } catch (const std::exception& e) {
      engine::Log::Error("UiManager: cannot make screen " + kind + ": " + e.what());
      return nullptr;
    }
    if (!made) return nullptr;
    if (!mVacated.empty()) {
      slot = &mLayerList[mVacated.back()];
      mVacated.pop_back();
    } else {
      slot = &mLayerList.emplace_back();
    }
    slot->kind = kind;
    slot->screen = std::move(made);
  }
  // From here on the slot pointer is not used, since the screen's own ShowLayer may open others
  // and move the slots.
  IUiBase* screen = slot->screen.get();
  try {
    screen->ShowLayer();
  } catch (const std::exception& e) {
    // Without its objects a pausing screen would hold the board for good.
    engine::Log::Error("UiManager: screen " + kind + " could not be built and is dropped: " + e.what());
    // Looked up again because the slot may have moved or the screen may already be gone; comparing
    // pointers keeps a newer screen of the same kind from being dropped. This removal does not
    // count towards the next collection.
    if (Slot* still = SlotOf(kind); still && still->screen.get() == screen) Remove(*still);
    return nullptr;
  }
  return screen;
}

void UiManager::HideLayer(const std::string& kind, bool isInCallback) {
  CallJournal::Record("UiManager::HideLayer", {kind, isInCallback ? "true" : "false"});
  // Only queues the kind, once however often it is asked for. Update later calls again with false,
  // which adds a second journal entry.
  if (isInCallback) {
    if (std::find(mInCallbackHideLayers.begin(), mInCallbackHideLayers.end(), kind) == mInCallbackHideLayers.end())
      mInCallbackHideLayers.push_back(kind);
    return;
  }
  {
    std::lock_guard lock(mLock);
    Slot* slot = SlotOf(kind);
    if (!slot) {
      engine::Log::Error("StateList中没有类型" + kind);
      return;
    }
    Remove(*slot);
  }
  CountRemoval();
}

void UiManager::CountRemoval() {
  // The first five removals return here; the sixth resets the count and releases unused assets.
  if (++mHideLayerCount < kRemovalsPerCollection) return;
  mHideLayerCount = 0;
  engine::AssetBundle::ReleaseUnused();
}

void UiManager::AfterShowLayer(const std::string& kind) {
  // Only the kind is queued, so a screen that has to be made later gets no arguments.
  if (std::find(mInCallbackShowLayers.begin(), mInCallbackShowLayers.end(), kind) == mInCallbackShowLayers.end())
    mInCallbackShowLayers.push_back(kind);
}

bool UiManager::IsLayerShow(const std::string& className) const {
  const IUiBase* screen = Find(className);
  return screen && screen->IsShow;
}

bool UiManager::IsPause() const {
  for (const Slot& s : mLayerList) {
    if (!s.screen || !s.screen->IsShow) continue;
    const ScreenKind* k = ScreenTable::Find(s.kind);
    // A kind the screen table does not know never counts as pausing.
    if (k && k->pausing) return true;
  }
  return false;
}

bool UiManager::CanCloseUIByBackBtn() const {
  return std::any_of(mLayerList.begin(), mLayerList.end(),
                     [](const Slot& s) { return s.screen && s.screen->CanBackToClose(); });
}

void UiManager::CloseUIByBackBtn() {
  std::lock_guard lock(mLock);
  for (Slot& s : mLayerList) {
    if (s.screen && s.screen->CanBackToClose()) {
      s.screen->HideLayer();
      // Stops at once: one press closes one screen, and HideLayer may have changed the table this
      // loop walks.
      return;
    }
  }
}

// ===================================================================== run

void UiManager::Run() {
  CallJournal::Record("UiManager::Run");
  // Until this is set, Update and the foreground rule do nothing.
  mIsInitEnd = true;
  InitAtt();
}

void UiManager::ShowFirstOpenAd() {
  AdControl& ads = AdControl::GetInstance();
  if (!ads.IsFirstFetchOpenAd()) return;
  ads.ReachInterstitial(AdType::Open);
  if (ads.IsFetchBigAd(AdType::Open)) {
    // Opened before the ad, so that while shown it already counts as a blocker when the
    // application comes back to the foreground.
    ShowLayer("SoftPauseUI");
    ads.ShowBigAd(AdType::Open);
  }
}

void UiManager::ShowDailyLockedNotice() {
  ShowLayer("InfoUI", {LocalLanguage::GetStringById(40), LocalLanguage::GetStringById(79), "true"});
}

void UiManager::InitAtt() {
  // The callbacks are set before AttManager::Init, so none is missed if it answers straight away.
  AttManager::InstanceGuidePanel = [] { UiManager::GetInstance()->ShowLayer("ATTUI"); };
  AttManager::AttEndCallback = [](bool accept) {
    SDKManager::SendTGAUserProperties("att", accept ? "yes" : "no");
    SDKManager::SendTGAEvent("zvb_ATT", {accept ? "YES" : "NO"}, {"1"});
  };
  // One of the three flags Update needs before it opens WelcomeUI.
  AttManager::CallGDPR = [] { RuntimeParam::GetInstance().IsAttCanCallGDPR = true; };
  AttManager::Init();
}

void UiManager::Update() {
  if (!mIsInitEnd) return;
  {
    std::lock_guard lock(mLock);
    std::vector<IUiBase*> snapshot;
    // Walks a copy, because a step may add, remove or move slots. A screen opened during the walk
    // gets its first Update on the next frame.
    for (const Slot& s : mLayerList) snapshot.push_back(s.screen.get());
    for (IUiBase* screen : snapshot) {
      // Vacant slots were copied as null, and null would match any slot that is vacant now.
      if (!screen) continue;
      // Skips a screen that an earlier step removed. Comparing addresses is enough because removed
      // screens stay allocated until LateUpdate, so no new screen can take over an old address
      // during the walk.
      const bool inTable = std::any_of(mLayerList.begin(), mLayerList.end(),
                                       [screen](const Slot& s) { return s.screen.get() == screen; });
      if (inTable) screen->Update();
    }
  }
  RuntimeParam& rp = RuntimeParam::GetInstance();
  if (!rp.IsLoading && engine::Input::backKeyDown()) {
    if (CanCloseUIByBackBtn())
      CloseUIByBackBtn();
    else if (!IsLayerShow("ContinueUI"))
      ShowLayer("QuitUI");
  }
  if (CanShowProtocolUI && rp.IsGetGDPRCallBack && rp.IsAttCanCallGDPR) {
    // Cleared before the show, so WelcomeUI opens once each time the flag is set.
    CanShowProtocolUI = false;
    ShowLayer("WelcomeUI");
  }
  if (!mInCallbackShowLayers.empty()) {
    // Copied because pop_front destroys the queued string. The entry leaves the queue before the
    // show, so the same kind can be queued again from inside it.
    const std::string kind = mInCallbackShowLayers.front();
    mInCallbackShowLayers.pop_front();
    ShowLayer(kind);
  }
  // Hides come after shows, so a kind at the head of both queues opens and closes within one
  // frame.
  if (!mInCallbackHideLayers.empty()) {
    const std::string kind = mInCallbackHideLayers.front();
    mInCallbackHideLayers.pop_front();
    HideLayer(kind, false);
  }
}

void UiManager::LateUpdate() { mRemoved.clear(); }

void UiManager::OnApplicationPause(bool paused) {
  if (!paused && mIsInitEnd) ForegroundReturn();
}

void UiManager::ForegroundReturn() {
  const bool blocked = std::any_of(std::begin(kForegroundBlockers), std::end(kForegroundBlockers),
                                   [this](const char* kind) { return IsLayerShow(kind); });
  if (RuntimeParam::GetInstance().TutorialOff() && !blocked) ShowLayer(AdControl::IsAdShow ? "SoftPauseUI" : "NewGameUI");
  // Read above, then cleared even if a blocker kept any screen from opening, so one ad affects one
  // return only.
  AdControl::IsAdShow = false;
}

// ===================================================================== forwarders

void UiManager::ChangeGameUIPauseBtnState(bool isShow) {
  CallJournal::Record("UiManager::ChangeGameUIPauseBtnState", {isShow ? "true" : "false"});
  // GetLayer ignores IsShow, so a hidden bar still gets the call, as in the other forwarders.
  if (auto* ui = GetLayer<GameUI>()) ui->ChangePauseBtnState(isShow);
}

void UiManager::ResetProgress() {
  CallJournal::Record("UiManager::ResetProgress");
  if (auto* ui = GetLayer<GameUI>()) ui->ResetProgress();
}

void UiManager::SetScore(int score) {
  CallJournal::Record("UiManager::SetScore", {std::to_string(score)});
  if (auto* ui = GetLayer<GameUI>()) ui->SetScore(score);
}

void UiManager::SetBestScore(int score) {
  CallJournal::Record("UiManager::SetBestScore", {std::to_string(score)});
  if (auto* ui = GetLayer<GameUI>()) ui->SetBestScore(score);
}

void UiManager::SetGameUIPos(bool ifOutOfScreen) {
  CallJournal::Record("UiManager::SetGameUIPos", {ifOutOfScreen ? "true" : "false"});
  if (auto* ui = GetLayer<GameUI>()) ui->SetGameUIPos(ifOutOfScreen);
}

void UiManager::GameUIMoveToShow(std::function<void()> callback) {
  CallJournal::Record("UiManager::GameUIMoveToShow", {callback ? "callback" : "none"});
  // Without the bar the callback is dropped and does not run.
  if (auto* ui = GetLayer<GameUI>()) ui->MoveToShow(std::move(callback));
}

engine::Vec3 UiManager::GetGameUIItemPos() const {
  auto* ui = GetLayer<GameUI>();
  return ui ? ui->GetGameUIItemPos() : engine::Vec3{};
}

void UiManager::ProgressHideByTutorial() {
  CallJournal::Record("UiManager::ProgressHideByTutorial");
  if (auto* ui = GetLayer<GameUI>()) ui->ProgressHideByTutorial();
}

void UiManager::ProgressShowByTutorial() {
  CallJournal::Record("UiManager::ProgressShowByTutorial");
  if (auto* ui = GetLayer<GameUI>()) {
    ui->ProgressShowByTutorial();
    // With a bar, the tutorial must not end yet; the bar ends it after its presentation.
    return;
  }
  // Without the bar the tutorial must still end, or the game would never save.
  engine::Log::Warning("UiManager: no in-game bar; the tutorial ends without its presentation");
  GameStateControl::GetInstance()->GameStateTutorialEnd();
}

void UiManager::ShowGameTitleMask(float endValue, float time) {
  CallJournal::Record("UiManager::ShowGameTitleMask", {std::to_string(endValue), std::to_string(time)});
  if (auto* ui = GetLayer<GameUI>()) ui->ShowGameTitleMask(endValue, time);
}

void UiManager::DailyChallengeUIRunTutorialAction() {
  CallJournal::Record("UiManager::DailyChallengeUIRunTutorialAction");
  if (auto* ui = GetLayer<DailyChallengeUI>()) ui->RunTutorialAction();
}

void UiManager::DailyChallengeUIRefreshMonth(int year, int month) {
  // Written whether or not the calendar is there: the journal holds requests, not their effect.
  CallJournal::Record("UiManager::DailyChallengeUIRefreshMonth", {std::to_string(year), std::to_string(month)});
  if (auto* ui = GetLayer<DailyChallengeUI>()) ui->RefreshMonthItem(year, month);
}

void UiManager::DailyChallengeUIRefreshDay(int day) {
  CallJournal::Record("UiManager::DailyChallengeUIRefreshDay", {std::to_string(day)});
  if (auto* ui = GetLayer<DailyChallengeUI>()) ui->RefreshDayItem(day);
}

bool UiManager::IsItemAllIdle() const {
  // Without a controller the answer is false, so a missing board reads as not idle.
  return GameStateControl::itemController && GameStateControl::itemController->IsItemAllIdle();
}

void UiManager::CreateRowItems() {
  if (GameStateControl::itemController) GameStateControl::itemController->CreateRowItems();
}
