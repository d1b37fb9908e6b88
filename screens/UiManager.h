#pragma once
// The screen manager: the table of open screens keyed by class name, the
// per-frame step of every screen, the back key, the screen that covers the
// board when the application returns to the foreground, and the queues that
// let code running inside SDK answers show or hide a screen on a coming frame.
//
//   UiManager::GetInstance()->ShowLayer<Show20UI>(15, true);          // typed
//   UiManager::GetInstance()->ShowLayer("Show20UI", {"15", "true"});  // by name
//
// Entries live in slots: a new entry takes the most recently vacated slot,
// else a new one after the last, and every walk over the table visits the
// slots in order. A screen whose template or part is missing is dropped by
// ShowLayer (logged), which then returns nullptr. A removed screen leaves the
// table at once; its object is freed at the end of the frame, so a handler
// that hid its own screen finishes on live data. Every show and hide is also
// recorded in the CallJournal as "UiManager::ShowLayer" / "UiManager::HideLayer".
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "framework/core/MonoSingleton.h"
#include "screens/DailyChallenge/DailyDate.h"
#include "screens/IUiBase.h"

class UiManager : public GameFrameWork::MonoSingleton<UiManager> {
 public:
  // Above the board's canvas.
  static constexpr int kSortingOrder = 20;
  // Removals between two collections of unused assets.
  static constexpr int kRemovalsPerCollection = 6;

  ~UiManager() override;

  // ---- screens by class name (the arguments are parsed by the screen table)
  IUiBase* ShowLayer(const std::string& kind, const std::vector<std::string>& args = {});
  void HideLayer(const std::string& kind, bool isInCallback = false);
  // Queues a show for a coming frame (once per kind).
  void AfterShowLayer(const std::string& kind);
  bool IsLayerShow(const std::string& className) const;

  // ---- screens by type: made with the arguments when the table has none of
  // its class; nullptr when it could not be built.
  template <class T, class... Args>
  T* ShowLayer(Args&&... args) {
    const std::string kind = KindName<T>();
    Record(kind, {ArgText(args)...});
    return dynamic_cast<T*>(Show(kind, [&]() -> std::unique_ptr<IUiBase> {
      return std::make_unique<T>(std::forward<Args>(args)...);
    }));
  }
  template <class T>
  void HideLayer(bool isInCallback = false) {
    HideLayer(KindName<T>(), isInCallback);
  }
  template <class T>
  bool IsShow() const {
    return IsLayerShow(KindName<T>());
  }
  // The screen of that class in the table, shown or not.
  template <class T>
  T* GetLayer() const {
    return dynamic_cast<T*>(Find(KindName<T>()));
  }
  IUiBase* Find(const std::string& kind) const;
  // Class names in table order (vacant slots left out).
  std::vector<std::string> TableOrder() const;

  // A game-pausing screen is shown.
  bool IsPause() const;
  bool CanCloseUIByBackBtn() const;
  // The first back-closable shown screen in table order closes itself.
  void CloseUIByBackBtn();

  // ---- the run
  // Called once when the game is created.
  void Run();
  void InitAtt();
  // The opening interstitial, once a run, as a game starts from home or the
  // daily list: reached, and shown over the soft pause when it can be.
  void ShowFirstOpenAd();
  // The notice a locked daily button shows: how the daily challenge unlocks.
  void ShowDailyLockedNotice();
  bool IsInitEnd() const { return mIsInitEnd; }
  // Set by the game flow once the first screens of a run are open; the
  // consent screen is due while it is set.
  bool CanShowProtocolUI = false;
  DailyDate* dailyDate() const { return mDailyDate.get(); }
  // Removals since the last collection of unused assets.
  int hideLayerCount() const { return mHideLayerCount; }

  // ---- forwarders to the in-game bar (passed on when the table holds it)
  void ChangeGameUIPauseBtnState(bool isShow);
  void ResetProgress();
  void SetScore(int score);
  void SetBestScore(int score);
  void SetGameUIPos(bool ifOutOfScreen);
  void GameUIMoveToShow(std::function<void()> callback);
  // World position of the bar's counter icon; the zero vector without the bar.
  engine::Vec3 GetGameUIItemPos() const;
  void ProgressHideByTutorial();
  // The bar presents its row timer and ends the tutorial at its end; without
  // the bar the tutorial ends at once.
  void ProgressShowByTutorial();
  void ShowGameTitleMask(float endValue, float time);
  // The daily calendar's tutorial hand and refreshes (passed on when the table holds it).
  void DailyChallengeUIRunTutorialAction();
  void DailyChallengeUIRefreshMonth(int year, int month);
  void DailyChallengeUIRefreshDay(int day);

  // ---- straight to the board
  bool IsItemAllIdle() const;
  void CreateRowItems();

  // ---- engine callbacks
  void Update() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;
  std::string TypeName() const override { return "UiManager"; }

 protected:
  void Init() override;

 private:
  struct Slot {
    std::string kind;
    std::unique_ptr<IUiBase> screen;  // null: vacant
  };

  template <class T>
  static std::string KindName() {
    return engine::ShortTypeName(typeid(T));
  }
  template <class A>
  static std::string ArgText(const A& a) {
    if constexpr (std::is_same_v<std::decay_t<A>, bool>)
      return a ? "true" : "false";
    else if constexpr (std::is_arithmetic_v<std::decay_t<A>>)
      return std::to_string(a);
    else
      return std::string(a);
  }

  static void Record(const std::string& kind, std::vector<std::string> args);
  // The show of a kind: the table's screen, or a new one from make; the
  // screen's show sequence; a screen that fails to build is dropped.
  IUiBase* Show(const std::string& kind, const std::function<std::unique_ptr<IUiBase>()>& make);
  Slot* SlotOf(const std::string& kind);
  const Slot* SlotOf(const std::string& kind) const;
  // Takes the screen out of its slot and keeps it until the end of the frame.
  void Remove(Slot& slot);
  void CountRemoval();
  void ForegroundReturn();
  void EnsureCanvas();

  std::unique_ptr<DailyDate> mDailyDate;
  std::vector<Slot> mLayerList;
  std::vector<size_t> mVacated;  // most recently vacated last
  std::vector<std::unique_ptr<IUiBase>> mRemoved;
  mutable std::recursive_mutex mLock;
  bool mIsInitEnd = false;
  std::deque<std::string> mInCallbackShowLayers;
  std::deque<std::string> mInCallbackHideLayers;
  int mHideLayerCount = 0;
};
