#include "screens/Layer/OverUI.h"

#include "game/RuntimeParam.h"

void OverUI::BeforeShow() {
  PlaceholderUI::BeforeShow();
  RuntimeParam& rp = RuntimeParam::GetInstance();
  if (rp.BestScore() < rp.NowScore) rp.SetBestScore(rp.NowScore);
}
