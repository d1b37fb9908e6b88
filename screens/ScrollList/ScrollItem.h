#pragma once
// The component on each row of a recycling list: the data index it shows
// (-1 while pooled) and its list.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class ScrollContent;

class ScrollItem : public engine::Behaviour {
 public:
  int Index() const { return _index; }
  // Stores the index, moves the row to its place, names the object after it
  // and, for an index of 0 or more, lets the list's user fill the row.
  void SetIndex(int index);
  void SetWarpContent(ScrollContent* content) { _scrollContent = content; }
  ScrollContent* warpContent() const { return _scrollContent.get(); }

  void OnDestroy() override { _scrollContent = nullptr; }
  std::string TypeName() const override { return "ScrollItem"; }

 private:
  int _index = -1;
  engine::Ref<ScrollContent> _scrollContent;
};
