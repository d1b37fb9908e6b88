/*
 * Feeds the leaderboard cache into a recycling list. Start hands the list a callback and the
 * number of cached rows, and the list then asks onInitializeItem to fill a row object for a data
 * index. Widget lookups are kept per row object, so a reused row only has its contents replaced.
 */
#include "screens/DailyChallenge/ScrollMain.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/DailyChallenge/DailyChallengePaths.h"
#include "screens/DailyChallenge/DailyPictures.h"
#include "screens/ScrollList/ScrollContent.h"
#include "services/MySdkTool.h"

namespace P = DailyRankUIPaths;

void ScrollMain::Start() {
  mTempItems.clear();
  ScrollContent* list = GetComponent<ScrollContent>();
  _scrollContent = list;
  if (!list) return;
  // Set before InitContent, so that a row requested during that call already finds its handler.
  list->OnInitializeItem = [this](engine::Object* row, int dataIndex) { onInitializeItem(row, dataIndex); };
  list->InitContent(static_cast<int>(MySdkTool::GetGameCenterDate().size()), 0);
}

void ScrollMain::onInitializeItem(engine::Object* row, int dataIndex) {
  // The key is the row object, not the data index: one object may show entry 0 now and entry 12
  // later with the same widgets.
  auto it = mTempItems.find(row);
  if (it == mTempItems.end()) {
    auto part = [row](std::string_view path) { return row->Find(path); };
    TempItem item;
    // A missing part leaves its reference empty and the fill below skips it, so an incomplete row
    // does not stop the list.
    if (engine::Object* o = part(P::kRowMedal)) item.Medal = o->GetComponent<engine::Image>();
    if (engine::Object* o = part(P::kRowIndex)) item.IdTxt = o->GetComponent<engine::Text>();
    if (engine::Object* o = part(P::kRowName)) item.NameTxt = o->GetComponent<engine::Text>();
    if (engine::Object* o = part(P::kRowScore)) item.ScoreTxt = o->GetComponent<engine::Text>();
    // Other players' names are plain text.
    if (engine::Text* name = item.NameTxt.get()) name->SetSupportRichText(false);
    it = mTempItems.emplace(row, item).first;
  }
  const GameCenterDate& data = MySdkTool::GetGameCenterDate(dataIndex);
  const TempItem& item = it->second;
  if (engine::Image* medal = item.Medal.get()) {
    auto sprite = DailyPictures::RankMedal(data.Rank);
    // Set in both directions on each fill: a row reused from rank 2 to rank 11 must lose its
    // medal, and one going back must regain it.
    medal->object()->SetActive(sprite != nullptr);
    if (sprite) medal->SetSprite(std::move(sprite));
  }
  if (engine::Text* t = item.IdTxt.get()) t->SetText(std::to_string(data.Rank));
  if (engine::Text* t = item.NameTxt.get()) t->SetText(data.Name);
  if (engine::Text* t = item.ScoreTxt.get()) t->SetText(std::to_string(data.Score));
}
