#pragma once
// A recycling list: a long list of data rows inside a scroll view, of which
// only one window of row objects lives — ViewCount lines of MaxPerLine rows,
// starting at the first visible line. Rows that leave the window go to a
// pool (first in, first out) and are reused for rows that enter it;
// OnInitializeItem fills a row whenever it takes a data index.
//
//   auto* list = object->GetComponent<ScrollContent>();
//   list->OnInitializeItem = [](engine::Object* row, int index) { ... };
//   list->InitContent(rowCount, 0);
//
// Rows are children of MyScrollContent, placed from its top-left corner: row
// i of a vertical list sits at (W * (i mod n), -H * (i div n)), of a
// horizontal one at (W * (i div n), -H * (i mod n)), with W and H the cell
// size plus its gap. The list works on the content's anchored position.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class ScrollRect;
class Template;
}  // namespace engine
class ScrollItem;

enum class ScrollDir : int { Horizontal = 0, Vertical = 1 };

class ScrollContent : public engine::Behaviour {
 public:
  // ---- set on the component in its template
  int MaxPerLine = 1;
  float CellWidth = 200;
  float CellHeight = 200;
  float CellWidthSpace = 0;
  float CellHeightSpace = 0;
  ScrollDir MyScrollDir = ScrollDir::Horizontal;
  engine::Ref<engine::Object> MyScrollContent;
  std::shared_ptr<const engine::Template> ItemTemplate;
  int ViewCount = 5;
  // Fills a row that takes a data index; set by the list's user.
  std::function<void(engine::Object* row, int dataIndex)> OnInitializeItem;

  void Awake() override;
  void OnDestroy() override;

  // Sets the data count and shows the window at defShowIndex (0: the top).
  void InitContent(int itemSize, int defShowIndex);
  void SetDataCount(int count);
  void AddItem(int dataIndex);
  void DelItem(int dataIndex);
  // Scrolls so that the line of that row is first.
  void GotoItem(int ItemIndex);

  engine::Vec3 GetLocalPositionByIndex(int index) const;
  int GetCurScrollPerLineIndex() const;
  void SetUpdateContentSize();
  void SetUpdateRectItem(int scrollPerLineIndex);
  bool IsExistDataByDataIndex(int dataIndex) const;
  void CreateItem(int dataIndex);
  engine::Object* AddChild(const engine::Template* goPrefab, engine::Object* parent);
  void OnValueChanged(engine::Vec2 position);

  int dataCount() const { return _dataCount; }
  int curScrollPerLineIndex() const { return _curScrollPerLineIndex; }
  // The live rows in list order, and the pool, oldest first.
  const std::vector<ScrollItem*>& liveItems() const { return _listItem; }
  const std::deque<ScrollItem*>& pooledItems() const { return _unUseItem; }
  // Row objects made from the template since the component woke.
  int createdCount() const { return mCreated; }
  engine::ScrollRect* scrollRect() const { return _scrollRect.get(); }

  std::string TypeName() const override { return "ScrollContent"; }

 private:
  float StepAlongAxis() const;
  // MaxPerLine, at least 1.
  int PerLine() const;
  int LineCount() const;

  engine::Ref<engine::ScrollRect> _scrollRect;
  int _dataCount = 0;
  std::vector<ScrollItem*> _listItem;
  std::deque<ScrollItem*> _unUseItem;
  int _curScrollPerLineIndex = -1;
  int mCreated = 0;
};
