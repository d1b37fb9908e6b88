#pragma once
// The base of every screen. For now it carries only what the screen manager's
// table needs (the shown flag and the back-closable flag); the screen manager's
// work fills the rest: the root object, the entrance parts and the show/hide
// sequences.

class IUiBase {
 public:
  explicit IUiBase(bool isAddIBackBtnCloseUI = false) : mIsBackToClose(isAddIBackBtnCloseUI) {}
  virtual ~IUiBase() = default;
  IUiBase(const IUiBase&) = delete;
  IUiBase& operator=(const IUiBase&) = delete;

  bool CanBackToClose() const { return mIsBackToClose && IsShow; }

  bool IsShow = false;

 protected:
  bool mIsBackToClose;
};
