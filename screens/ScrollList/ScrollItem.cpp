/*
 * Rebinds a recycled row to a data index through its list; with no list set, only the index
 * changes.
 */
#include "screens/ScrollList/ScrollItem.h"

#include <string>

#include "screens/ScrollList/ScrollContent.h"

void ScrollItem::SetIndex(int index) {
  _index = index;
  ScrollContent* list = _scrollContent.get();
  if (!list) return;
  transform().SetLocalPosition(list->GetLocalPositionByIndex(index));
  object()->SetName(std::to_string(index));
  if (list->OnInitializeItem && index >= 0) list->OnInitializeItem(object(), index);
}
