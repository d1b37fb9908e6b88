#pragma once
// The screen manager. The screens come later and fill these operations; until
// then the manager keeps a table of placeholder screens by class name (a shown
// screen is in it with IsShow set, a hidden one is gone), records every show,
// hide and forwarded call in the CallJournal as "UiManager::<name>", and
// IsPause answers from that table or from what tests set.
//
//   UiManager::GetInstance()->ShowLayer<Show20UI>(15, true);   // typed
//   UiManager::GetInstance()->ShowLayer("Show20UI", {"15", "true"});  // by name
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "framework/core/MonoSingleton.h"
#include "screens/IUiBase.h"

class UiManager : public GameFrameWork::MonoSingleton<UiManager> {
 public:
  // ---- screens by class name
  // Recorded as "UiManager::ShowLayer" with the kind first, then the arguments.
  void ShowLayer(const std::string& kind, const std::vector<std::string>& args = {});
  void HideLayer(const std::string& kind, bool isInCallback = false);
  bool IsLayerShow(const std::string& className) const;

  // ---- screens by type: the screen is made with the arguments when the table
  // does not hold one of its class, and returned.
  template <class T, class... Args>
  T* ShowLayer(Args&&... args) {
    const std::string kind = KindName<T>();
    ShowLayer(kind, std::vector<std::string>{ArgText(args)...});
    auto& slot = mLayerList[kind];
    T* screen = dynamic_cast<T*>(slot.get());
    if (!screen) {
      auto made = std::make_unique<T>(std::forward<Args>(args)...);
      screen = made.get();
      slot = std::move(made);
    }
    screen->IsShow = true;
    return screen;
  }
  template <class T>
  void HideLayer(bool isInCallback = false) {
    HideLayer(KindName<T>(), isInCallback);
  }
  template <class T>
  bool IsShow() const {
    return IsLayerShow(KindName<T>());
  }
  template <class T>
  T* GetLayer() const {
    auto it = mLayerList.find(KindName<T>());
    return it == mLayerList.end() ? nullptr : dynamic_cast<T*>(it->second.get());
  }

  // A game-pausing screen is up (or tests say so).
  bool IsPause() const;

  // ---- the run
  // Called once when the game is created.
  void Run();
  bool IsInitEnd() const { return mIsInitEnd; }
  // Set by the game flow once the first screens of a run are open.
  bool CanShowProtocolUI = false;

  // ---- forwarders to the game screen (recorded; passed on when the table holds it)
  void ChangeGameUIPauseBtnState(bool isShow);
  void ResetProgress();
  void SetScore(int score);
  void SetBestScore(int score);
  void SetGameUIPos(bool ifOutOfScreen);
  void GameUIMoveToShow(std::function<void()> callback);
  // The game screen shows its progress bar at the end of the tutorial. Until
  // the screen lands the tutorial ends here, as the bar's end would end it.
  void ProgressShowByTutorial();
  // The tutorial hides the row-timer bar and dims the top bar; filled by the game screen.
  void ProgressHideByTutorial();
  void ShowGameTitleMask(float alpha, float time);
  // World position of the game screen's counter icon.
  engine::Vec3 GetGameUIItemPos() const { return mGameUIItemPos; }

  // ---- straight to the board
  bool IsItemAllIdle() const;
  void CreateRowItems();

  // Tests stand in for the screens that are not built yet.
  void SetPauseForTests(bool pause) { mPauseForTests = pause; }
  void SetGameUIItemPosForTests(engine::Vec3 pos) { mGameUIItemPos = pos; }

 protected:
  void Init() override {}

 private:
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

  std::map<std::string, std::unique_ptr<IUiBase>> mLayerList;
  bool mIsInitEnd = false;
  bool mPauseForTests = false;
  engine::Vec3 mGameUIItemPos;
};
