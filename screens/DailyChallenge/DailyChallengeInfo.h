#pragma once
// The daily-challenge statistics: nine numbers.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "screens/IUiBase.h"

namespace engine {
class Text;
}

class DailyChallengeInfo : public IUiBase {
 public:
  static constexpr int kRows = 9;
  DailyChallengeInfo() : IUiBase("DailyChallengeInfo") {}
  void CreateObject() override;
  void BeforeShow() override;
  void AfterHide() override;

  // "{n}%" of completions per start (integer part), "0%" while either is zero.
  static std::string SuccessRate(int completeCount, int startCount);

 private:
  std::vector<engine::Ref<engine::Text>> mTxts;
};
