#pragma once
// The milestone screen (a 15 or a 20, or the end of a daily game).
// Placeholder until its own work lands (see PlaceholderUI).
#include <string>

#include "screens/Layer/PlaceholderUI.h"

class Show20UI : public PlaceholderUI {
 public:
  Show20UI(int num, bool isShow15or20Ad)
      : PlaceholderUI("Show20UI", {std::to_string(num), isShow15or20Ad ? "true" : "false"}),
        mNum(num),
        mIsShow15or20Ad(isShow15or20Ad) {}
  int num() const { return mNum; }
  bool isShow15or20Ad() const { return mIsShow15or20Ad; }

 private:
  int mNum;
  bool mIsShow15or20Ad;
};
