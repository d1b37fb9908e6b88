#pragma once
// The base of every screen: a plain object (not a component) that the screen
// manager makes when the screen is first shown and drops when it is hidden.
//
// A screen builds its objects in CreateObject from its template (LoadRoot and
// the part helpers below), lists its entrance parts in mActionTransforms,
// and binds its buttons with OnClick, which keeps every handler behind the
// click gate. Every sequence, delayed call and loop a screen starts goes
// through NewSequence or Alive, so it is tied to the screen: it dies when the
// screen's root is destroyed or the screen leaves the manager's table.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

class UiManager;
namespace engine {
class Image;
class Text;
}  // namespace engine

// A template or a named part is missing; the manager drops the screen.
class ScreenBuildError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class IUiBase {
 public:
  // The back-closable flag comes from the screen table.
  explicit IUiBase(std::string_view kind);
  IUiBase(std::string_view kind, bool isAddIBackBtnCloseUI);
  virtual ~IUiBase();
  IUiBase(const IUiBase&) = delete;
  IUiBase& operator=(const IUiBase&) = delete;

  // ---- the screen's own steps, in slot order
  virtual void Update() {}
  virtual void CreateObject() = 0;
  // Every entrance part to scale 0.
  virtual void BeforeShow();
  // Brings the root to the front, opens the click gate and stops every
  // running entrance tween and sequence.
  virtual void AfterShow();
  virtual void AfterHide() = 0;
  // Runs when the manager removes the screen, on either path.
  virtual void OnDestroy() {}

  // The show sequence: build on the first show, BeforeShow, activate, AfterShow.
  void ShowLayer();
  // The hide sequence: deactivate, AfterHide.
  void HideLayer();
  // Destroys the root with everything under it, and ends every sequence and
  // delayed call of the screen.
  void Destory();
  bool CanBackToClose() const { return mIsBackToClose && IsShow; }
  void SetIsBackToClose(bool value) { mIsBackToClose = value; }

  bool IsShow = false;

  const std::string& kind() const { return mKind; }
  engine::Object* root() const { return mRoot.get(); }
  bool canClick() const { return mCanClick; }
  const std::vector<engine::Ref<engine::Object>>& actionTransforms() const { return mActionTransforms; }

 protected:
  // ---- building blocks for CreateObject
  // Instantiates the template under mRootParent and keeps it as mRoot;
  // throws ScreenBuildError when the template is missing.
  engine::Object* LoadRoot(const std::string& templateName, const std::string& group = "prefabs",
                           const std::string& bundle = "ui");
  // A part by path below from (the root by default); throws ScreenBuildError
  // when it is missing.
  engine::Object* Part(std::string_view path, engine::Object* from = nullptr) const;
  template <class T>
  T* PartComponent(std::string_view path, engine::Object* from = nullptr) const {
    engine::Object* o = Part(path, from);
    T* c = o->GetComponent<T>();
    if (!c) throw ScreenBuildError(mKind + ": part \"" + o->Path() + "\" has no " + typeid(T).name());
    return c;
  }
  // Binds the button at path: the handler runs only while the click gate is
  // open (gated) and the screen lives.
  void OnClick(std::string_view path, std::function<void()> handler, bool gated = true);
  void OnClick(engine::Object* button, std::function<void()> handler, bool gated = true);
  // Sets the label at path below from to text id, followed by suffix.
  engine::Text* SetText(std::string_view path, int textId, const std::string& suffix = "",
                        engine::Object* from = nullptr);

  // Centres an icon and its label side by side, 7.5 reference pixels apart.
  static void CenterIconAndLabel(engine::Image* icon, engine::Text* label);

  // A sequence that dies with the root, kept in mActions.
  engine::Sequence NewSequence();
  // fn, run only while the screen is still in the manager's table.
  std::function<void()> Alive(std::function<void()> fn) const;
  // The entrance: part i waits i * 0.1 s (plus delays[i] when given) and
  // grows to full size in 0.6 s with an overshoot.
  void StandardEntrance(const std::vector<float>& extraDelays = {});

  UiManager* mUiManager;
  engine::Ref<engine::Object> mRootParent;
  engine::Ref<engine::Object> mRoot;
  bool mCanClick = false;
  std::vector<engine::Sequence> mActions;
  std::vector<engine::Ref<engine::Object>> mActionTransforms;
  bool mIsBackToClose;

 private:
  std::string mKind;
  // Set while the screen is in the manager's table; callbacks hold a weak copy.
  std::shared_ptr<bool> mLive = std::make_shared<bool>(true);
};
