#pragma once
// A screen whose own work has not landed yet: it sits in the manager's table
// under its class name (so IsPause, the back key and the foreground rule see
// it) with the arguments it was shown with, builds no objects and draws
// nothing. Its show and hide are recorded by the manager.
#include <string>
#include <string_view>
#include <vector>

#include "screens/IUiBase.h"

class PlaceholderUI : public IUiBase {
 public:
  explicit PlaceholderUI(std::string_view kind, std::vector<std::string> args = {})
      : IUiBase(kind), mArgs(std::move(args)) {}
  void CreateObject() override {}
  void AfterHide() override;
  const std::vector<std::string>& args() const { return mArgs; }

 private:
  std::vector<std::string> mArgs;
};
