/*
 * Shows a long list with few row objects. A window of ViewCount lines lies over the data, and each
 * live row in _listItem carries the index of the item it shows. Scrolling reaches OnValueChanged,
 * which works out the first visible line; SetUpdateRectItem then moves rows that left the window
 * to _unUseItem and fills the gaps, reusing those rows before it creates new ones. Awake has to
 * run before InitContent, because it looks up the ScrollRect.
 */
#include "screens/ScrollList/ScrollContent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollRect.h"
#include "screens/ScrollList/ScrollItem.h"

void ScrollContent::Awake() {
  _scrollRect = GetComponent<engine::ScrollRect>();
  _listItem.clear();
  _unUseItem.clear();
  if (engine::ScrollRect* rect = _scrollRect.get()) {
    // Exactly one axis scrolls, the one the layout code below reckons with.
    rect->vertical = MyScrollDir == ScrollDir::Vertical;
    rect->horizontal = !rect->vertical;
  }
}

void ScrollContent::OnDestroy() {
  _scrollRect = nullptr;
  MyScrollContent = nullptr;
  ItemTemplate.reset();
  OnInitializeItem = nullptr;
  _listItem.clear();
  _unUseItem.clear();
}

void ScrollContent::InitContent(int itemSize, int defShowIndex) {
  engine::ScrollRect* rect = _scrollRect.get();
  engine::Object* content = MyScrollContent.get();
  if (!rect || !content || !ItemTemplate) {
    std::string text = "异常:请检测<" + object()->name() +
                       ">对象上UIWarpContent对应ScrollRect、Content、GoItemPrefab 是否存在值....";
    text += rect ? rect->object()->Path() : "";
    text += " _";
    text += content ? content->Path() : "";
    text += "_";
    text += ItemTemplate ? ItemTemplate->name() : "";
    engine::Log::Error(text);
    return;
  }
  if (itemSize <= 0) return;
  if (itemSize != _dataCount) {
    _dataCount = itemSize;
    SetUpdateContentSize();
  }
  // Without this a second InitContent would leave two listeners and handle each scroll twice. It
  // also drops listeners added by others.
  rect->onValueChanged.RemoveAllListeners();
  rect->onValueChanged.AddListener([this](engine::Vec2 p) { OnValueChanged(p); }, lifetime());
  _unUseItem.clear();
  _listItem.clear();
  // GotoItem moves the content before filling the window; index 0 fills it without touching the
  // content's position.
  if (defShowIndex != 0)
    GotoItem(defShowIndex);
  else
    SetUpdateRectItem(0);
}

void ScrollContent::SetDataCount(int count) {
  if (count == _dataCount) return;
  _dataCount = count;
  SetUpdateContentSize();
}

// Distance from one line to the next: a cell of 100 with a gap of 10 gives 110.
float ScrollContent::StepAlongAxis() const {
  return MyScrollDir == ScrollDir::Vertical ? CellHeight + CellHeightSpace : CellWidth + CellWidthSpace;
}

// At least 1, because the result is used as a divisor.
int ScrollContent::PerLine() const { return std::max(1, MaxPerLine); }

int ScrollContent::LineCount() const {
  // Rounds up so that a partly filled last line counts: 10 items at 3 per line make 4 lines.
  return static_cast<int>(std::ceil(static_cast<float>(_dataCount) / static_cast<float>(PerLine())));
}

void ScrollContent::OnValueChanged(engine::Vec2 position) {
  const float along = MyScrollDir == ScrollDir::Vertical ? position.y : position.x;
  int line;
  if (along > 0 && along < 1) {
    line = GetCurScrollPerLineIndex();
  } else {
    // At or past an end (a jump there, or an elastic pull beyond it) the
    // offset says nothing useful: the window snaps to that end's lines.
    const bool atStart = MyScrollDir == ScrollDir::Vertical ? along >= 1 : along <= 0;
    // The last window still shows full height: with 10 lines and ViewCount 4 the first line is at
    // most 6.
    line = atStart ? 0 : std::clamp(GetCurScrollPerLineIndex(), 0, std::max(0, LineCount() - ViewCount));
  }
  // Movement within the same line changes no rows.
  if (line != _curScrollPerLineIndex) SetUpdateRectItem(line);
}

int ScrollContent::GetCurScrollPerLineIndex() const {
  const engine::Object* content = MyScrollContent.get();
  if (!content) return 0;
  const engine::Vec2 pos = content->transform().anchoredPosition();
  const float offset = MyScrollDir == ScrollDir::Vertical ? pos.y : pos.x;
  const float step = StepAlongAxis();
  if (!(step > 0)) return 0;  // a list without cell size has one line in view
  const float line = std::floor(std::fabs(offset) / step);
  return line < static_cast<float>(std::numeric_limits<int>::max()) ? static_cast<int>(line) : 0;
}

void ScrollContent::SetUpdateContentSize() {
  engine::Object* content = MyScrollContent.get();
  if (!content) return;
  // There is one gap fewer than lines: 4 lines of 100 with gaps of 10 need 430.
  const float lines = static_cast<float>(LineCount());
  engine::Vec2 size = content->transform().size();
  if (MyScrollDir == ScrollDir::Vertical)
    size.y = CellHeight * lines + CellHeightSpace * (lines - 1);
  else
    size.x = CellWidth * lines + CellWidthSpace * (lines - 1);
  content->transform().SetSize(size);
}

engine::Vec3 ScrollContent::GetLocalPositionByIndex(int index) const {
  const float w = CellWidth + CellWidthSpace;
  const float h = CellHeight + CellHeightSpace;
  // At 3 per line, index 7 is along 2, across 1; a vertical list puts it one cell to the right and
  // two lines down, with y negative.
  const int along = index / PerLine(), across = index % PerLine();
  if (MyScrollDir == ScrollDir::Vertical) return {w * static_cast<float>(across), -h * static_cast<float>(along), 0};
  return {w * static_cast<float>(along), -h * static_cast<float>(across), 0};
}

void ScrollContent::SetUpdateRectItem(int scrollPerLineIndex) {
  if (scrollPerLineIndex < 0) return;
  _curScrollPerLineIndex = scrollPerLineIndex;
  const int first = scrollPerLineIndex * PerLine();
  const int end = (scrollPerLineIndex + ViewCount) * PerLine();
  // Runs backwards so that erasing does not skip a row, and before the filling loop so that freed
  // rows can be reused there.
  for (size_t i = _listItem.size(); i-- > 0;) {
    ScrollItem* item = _listItem[i];
    if (item->Index() >= first && item->Index() < end) continue;
    item->SetIndex(-1);
    _listItem.erase(_listItem.begin() + static_cast<std::ptrdiff_t>(i));
    _unUseItem.push_back(item);
  }
  // Indexes past the data get no row, and an item already shown keeps the one it has.
  for (int dataIndex = first; dataIndex < end; ++dataIndex)
    if (dataIndex < _dataCount && !IsExistDataByDataIndex(dataIndex)) CreateItem(dataIndex);
}

bool ScrollContent::IsExistDataByDataIndex(int dataIndex) const {
  return std::any_of(_listItem.begin(), _listItem.end(),
                     [dataIndex](const ScrollItem* item) { return item->Index() == dataIndex; });
}

void ScrollContent::CreateItem(int dataIndex) {
  ScrollItem* item = nullptr;
  if (!_unUseItem.empty()) {
    item = _unUseItem.front();
    _unUseItem.pop_front();
  } else {
    engine::Object* row = AddChild(ItemTemplate.get(), MyScrollContent.get());
    if (!row) return;
    // Counts instantiated rows; reused ones do not add to it.
    ++mCreated;
    item = row->AddComponent<ScrollItem>();
  }
  item->SetWarpContent(this);
  item->SetIndex(dataIndex);
  _listItem.push_back(item);
}

engine::Object* ScrollContent::AddChild(const engine::Template* goPrefab, engine::Object* parent) {
  if (!goPrefab || !parent) {
    engine::Log::Error("异常。UIWarpContent addChild(goPrefab = null  || parent = null)");
    return nullptr;
  }
  // Instantiating under the parent keeps the template's local placement.
  return goPrefab->Instantiate(parent);
}

void ScrollContent::GotoItem(int ItemIndex) {
  // With 30 items, ViewCount 4 and 3 per line the largest start is 18. When the data is smaller
  // than the window the difference is negative, and the outer max makes it 0.
  ItemIndex = std::max(0, std::min(ItemIndex, _dataCount - ViewCount * PerLine()));
  const int line = ItemIndex / PerLine();
  if (engine::Object* content = MyScrollContent.get()) {
    engine::Vec2 pos = content->transform().anchoredPosition();
    if (MyScrollDir == ScrollDir::Vertical)
      pos.y = (CellHeight + CellHeightSpace) * static_cast<float>(line);
    else
      pos.x = -(CellWidth + CellWidthSpace) * static_cast<float>(line);
    content->transform().SetAnchoredPosition(pos);
  }
  // Strictly between 0 and 1, so OnValueChanged takes the line from the offset just set and not
  // from an end of the list.
  OnValueChanged({0.5f, 0.5f});
}

void ScrollContent::AddItem(int dataIndex) {
  // An index equal to the count is allowed and appends.
  if (dataIndex < 0 || dataIndex > _dataCount) return;
  const int oldCount = _dataCount;
  ++_dataCount;
  SetUpdateContentSize();
  const bool showsTail = std::any_of(_listItem.begin(), _listItem.end(),
                                     [oldCount](const ScrollItem* item) { return item->Index() >= oldCount - 1; });
  if (showsTail) {
    // Opens a gap for the new item: with rows 5 to 9 and an insert at 7, rows 7 to 9 become 8 to
    // 10, and the call below creates 7.
    for (ScrollItem* item : _listItem)
      if (item->Index() >= dataIndex) item->SetIndex(item->Index() + 1);
    SetUpdateRectItem(GetCurScrollPerLineIndex());
  } else {
    // Here the rows keep their indexes, but the data behind them has moved by one, so each is
    // given its index again.
    for (ScrollItem* item : _listItem)
      if (item->Index() >= dataIndex) item->SetIndex(item->Index());
  }
}

void ScrollContent::DelItem(int dataIndex) {
  if (dataIndex < 0 || dataIndex >= _dataCount) return;
  const int liveBefore = static_cast<int>(_listItem.size());
  --_dataCount;
  SetUpdateContentSize();
  for (size_t i = _listItem.size(); i-- > 0;) {
    ScrollItem* item = _listItem[i];
    if (item->Index() == dataIndex) {
      _listItem.erase(_listItem.begin() + static_cast<std::ptrdiff_t>(i));
      // The row is kept for reuse while fewer rows were live than items remain: 5 rows with 19
      // items left. With 5 rows and 4 items left it is surplus and is destroyed.
      if (liveBefore < _dataCount) {
        item->SetIndex(-1);
        _unUseItem.push_back(item);
      } else {
        engine::Object::Destroy(item->object());
      }
    } else if (item->Index() > dataIndex) {
      item->SetIndex(item->Index() - 1);
    }
  }
  // The later rows have closed up by one, so this fills the place freed at the window's end if
  // data remains for it.
  SetUpdateRectItem(GetCurScrollPerLineIndex());
}
