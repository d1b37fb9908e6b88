#pragma once
// The six tasks of one day; a tap on an open task starts a daily game.
#include <vector>

#include "engine/core/Ref.h"
#include "screens/IUiBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One row's widgets.
struct DailyPlayAsset {
  engine::Ref<engine::Image> itemImg;
  engine::Ref<engine::Text> itemNum;
  engine::Ref<engine::Text> getNum;
  engine::Ref<engine::Image> btnImg;
  engine::Ref<engine::Text> btnTxt;
};

class DailyPlayUI : public IUiBase {
 public:
  DailyPlayUI(int year, int month, int day);
  void CreateObject() override;
  void AfterShow() override;
  void AfterHide() override;

  void RefreshShow();
  // A tap on row object row.
  void BtnEvent(engine::Object* row);

  int year() const { return mYear; }
  int month() const { return mMonth; }
  int day() const { return mDay; }

 private:
  int mYear, mMonth, mDay;
  // Rows in order, task 1 .. 6.
  std::vector<std::pair<engine::Ref<engine::Object>, DailyPlayAsset>> mListAsset;
};
