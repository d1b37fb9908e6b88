/*
 * Moves a held group towards a target as far as the blocks around it allow, and keeps its logical
 * cells in step with its display. DragToPosition drives one step: CheckBorder sets the free
 * distances, the controller moves the group, and MovingUpItemFalldown goes on only when
 * RefreshRowAndColByMove has found a new cell. A merge pass then runs before and after the
 * possible jump of OptimizeHnadFeel, and the other blocks fall column by column. Members share
 * their limits through mMoveBorder, which CheckBorder writes for its own block and reads for the
 * rest.
 */
#include "game/ItemState/ItemStateDrag.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Object.h"
#include "game/ItemController.h"
#include "game/Items/Item.h"
#include "game/PooledList.h"
#include "game/RuntimeParam.h"
#include "game/UserData.h"

namespace {

constexpr int kCells = UserData::MaxCol * UserData::MaxRow;

enum class Direction { None, Up, Down, Left, Right };

// The moves a block's own limits allow from its position: up, down, left, right.
std::array<float, 4> MovesOf(const Item& m, engine::Vec2 h) {
  // A border is where the block's edge may reach, so half a block comes off to get the centre's
  // limit: top border 400, half size 60 and centre 300 leave 40 upwards.
  return {std::fabs(m.mMoveBorder[0] - h.y - m.mPosition.y), std::fabs(m.mMoveBorder[1] + h.y - m.mPosition.y),
          std::fabs(m.mMoveBorder[2] + h.x - m.mPosition.x), std::fabs(m.mMoveBorder[3] - h.x - m.mPosition.x)};
}

}  // namespace

ItemStateDrag::ItemStateDrag(Item* item)
    : IItemState(item, ItemStateType::Drag), mHalfItemSize(RuntimeParam::HalfItemSize),
      mItemSize(RuntimeParam::ItemSize) {}

void ItemStateDrag::StateStart() {
  mItemStateType = ItemStateType::Drag;
  // No cell has index -1, so the first jump of a new drag is never taken for a repeat.
  mLastOptimizeHnadFeelPosIndex = -1;
  if (engine::Object* display = mItem->transform()) display->SetAsLastSibling();
  CheckBorder();
}

void ItemStateDrag::StateUpdate() { CheckBorder(); }

void ItemStateDrag::StateEnd() {}

void ItemStateDrag::CheckBorder() {
  const engine::Vec2 h = mHalfItemSize;
  const float s = RuntimeParam::ItemSpace;
  const engine::Vec3 top47 = RuntimeParam::GetItemPos(47);
  const engine::Vec3 bottom0 = RuntimeParam::GetItemPos(0);
  float top = top47.y + RuntimeParam::HalfItemSize.y + s;
  float bottom = bottom0.y - RuntimeParam::HalfItemSize.y - s;
  float left = bottom0.x - RuntimeParam::HalfItemSize.x - s;
  float right = top47.x + RuntimeParam::HalfItemSize.x + s;
  const engine::Vec3 b = mItem->mPosition;
  for (Item* x : *mItems) {
    if (mItem->InGroup(x)) continue;
    const engine::Vec3 xp = x->mPosition;
    const bool equal = x->mNumber == mItem->mNumber;
    // Only a block at nearly the same height limits sideways movement: with half size 60 and
    // spacing 5, its centre may be up to 65 higher or lower.
    if (xp.y - h.y - s <= b.y && b.y <= xp.y + h.y + s) {
      // A different number stops the group at its near edge, an equal one at its far edge, so that
      // the centres can meet. With half size 60 and a block 130 to the right, a different number
      // leaves 130 - 60 - 60 = 10 to move, an equal one 130 + 60 - 60 = 130.
      if (b.x > xp.x)
        left = std::max(left, equal ? xp.x - h.x : xp.x + h.x);
      else if (b.x < xp.x)
        right = std::min(right, equal ? xp.x + h.x : xp.x - h.x);
    }
    if (xp.x - h.x - s <= b.x && b.x <= xp.x + h.x + s) {
      if (b.y < xp.y)
        top = std::min(top, equal ? xp.y + h.y : xp.y - h.y);
      else if (b.y > xp.y)
        bottom = std::max(bottom, equal ? xp.y - h.y : xp.y + h.y);
    }
  }
  mItem->mMoveBorder = {top, bottom, left, right};
  std::array<float, 4> moves = MovesOf(*mItem, h);
  const auto& group = mItem->mNeighbors;
  // moves already holds this block's own limits. The other members' borders are the ones last
  // stored in them, and the tightest limit in each direction holds for the whole group.
  for (size_t i = 1; i < group.size(); ++i) {
    const std::array<float, 4> own = MovesOf(*group[i], h);
    for (int k = 0; k < 4; ++k) moves[k] = std::min(moves[k], own[k]);
  }
  moveUpY = moves[0];
  moveDownY = moves[1];
  moveLeftX = moves[2];
  moveRightX = moves[3];
}

void ItemStateDrag::DragToPosition(engine::Vec2 point) {
  mTargetPos = {point.x * RuntimeParam::NormalizePX, point.y * RuntimeParam::NormalizePX, 0};
  CheckBorder();
  // The target is kept unclamped, so the jump can still tell where the hand pulls when the group
  // itself is held back.
  mLastPos = mTargetPos;
  const engine::Vec3 b = mItem->mPosition;
  engine::Vec3 to = mTargetPos;
  to.x = std::min(std::max(to.x, b.x - moveLeftX), b.x + moveRightX);
  to.y = std::max(std::min(to.y, b.y + moveUpY), b.y - moveDownY);
  mItemController->ItemNeighborMove(mItem, to);
  MovingUpItemFalldown(mLastPos);
}

void ItemStateDrag::MovingUpItemFalldown(engine::Vec3 hand) {
  // Read before the cell refresh, which may change mCol; the column left behind is the first to
  // fall.
  const int oldCol = mItem->mCol;
  if (!RefreshRowAndColByMove()) return;
  MovingMerge();
  OptimizeHnadFeel(hand);
  MovingMerge();

  PooledList<int> columns;
  columns->push_back(oldCol);
  columns->push_back(mItem->mCol);
  for (int c = 0; c < UserData::MaxCol; ++c)
    if (c != oldCol && c != mItem->mCol) columns->push_back(c);
  PooledList<Item*> inColumn;
  for (int col : *columns) {
    inColumn->clear();
    for (Item* x : *mItems)
      if (x->mCol == col && !mItem->InGroup(x)) inColumn->push_back(x);
    if (!inColumn->empty() && mItemController->ItemsFalldown(*inColumn))
      mItemController->ItemNeighborMove(mItem, RuntimeParam::GetItemPos(mItem->mPosIndex));
  }
}

bool ItemStateDrag::RefreshRowAndColByMove() {
  const engine::Vec3 at = mItem->DisplayPosition();
  for (int p = 0; p < kCells; ++p) {
    if (p == mItem->mPosIndex) continue;
    const engine::Vec3 c = RuntimeParam::GetItemPos(p);
    if (std::fabs(at.x - c.x) > mHalfItemSize.x || std::fabs(at.y - c.y) > mHalfItemSize.y) continue;
    // The first other cell reached decides: if the group cannot go there, it is put back on its
    // present cell and no later cell is tried.
    if (CanPlaceBySameNumber(p)) {
      RefreshPosIndex(p);
      return true;
    }
    mItemController->ItemNeighborMove(mItem, RuntimeParam::GetItemPos(mItem->mPosIndex));
    return false;
  }
  return false;
}

void ItemStateDrag::MovingMerge() {
  if (!mItem) return;
  // Noted before merging, because the group may differ afterwards; members no longer in it go from
  // Drag to Idle.
  PooledList<Item*> others;
  for (Item* m : mItem->mNeighbors)
    if (m != mItem) others->push_back(m);
  // Pairs are collected first and merged after the loops, so no merge happens while the lists are
  // being walked. A block joins one pair at most: of two equal blocks in a member's cell, only the
  // first is taken.
  PooledList<Item*> movers, rests;
  auto paired = [&](const Item* x) {
    return std::find(movers->begin(), movers->end(), x) != movers->end() ||
           std::find(rests->begin(), rests->end(), x) != rests->end();
  };
  for (Item* m : mItem->mNeighbors) {
    for (Item* x : *mItems) {
      if (mItem->InGroup(x) || m->mPosIndex != x->mPosIndex || m->mNumber != x->mNumber || paired(m) || paired(x))
        continue;
      movers->push_back(m);
      rests->push_back(x);
    }
  }
  if (movers->empty()) return;
  for (size_t i = 0; i < movers->size(); ++i) mItemController->MergeItem((*movers)[i], (*rests)[i]);
  mItemController->RefreshAllNeighbors();
  for (Item* m : *others)
    if (!mItem->InGroup(m) && m->NowState() == ItemStateType::Drag) m->SetItemState(ItemStateType::Idle);
  mItemController->AfterAllFalldown();
}

void ItemStateDrag::OptimizeHnadFeel(engine::Vec3 hand) {
  const auto& group = mItem->mNeighbors;
  if (group.size() > 2) return;
  const engine::Vec3 b = mItem->mPosition;
  Direction dir = Direction::None;
  // Height is compared first, so a sideways direction needs equal y values: a hand at (300, 1) and
  // a block at (0, 0) give Up.
  if (hand.y > b.y)
    dir = Direction::Up;
  else if (hand.y < b.y)
    dir = Direction::Down;
  else if (hand.x < b.x)
    dir = Direction::Left;
  else if (hand.x > b.x)
    dir = Direction::Right;
  if (dir == Direction::None) return;

  auto inDirection = [&](int p) {
    const int row = p / UserData::MaxCol, col = p % UserData::MaxCol;
    switch (dir) {
      case Direction::Up: return col == mItem->mCol && row > mItem->mRow;
      case Direction::Down: return col == mItem->mCol && row < mItem->mRow;
      case Direction::Left: return row == mItem->mRow && col < mItem->mCol;
      case Direction::Right: return row == mItem->mRow && col > mItem->mCol;
      case Direction::None: break;
    }
    return false;
  };
  auto blocked = [&](int p) {
    for (Item* m : group) {
      // t is the cell this member would take if the group went to p. A different number between
      // its present cell and t bars the way; an equal one does not.
      const int t = p + m->mPosIndex - mItem->mPosIndex;
      for (Item* x : *mItems) {
        if (mItem->InGroup(x) || x->mNumber == m->mNumber) continue;
        bool inWay = false;
        switch (dir) {
          case Direction::Up: inWay = x->mCol == m->mCol && x->mRow >= m->mRow && x->mPosIndex <= t; break;
          case Direction::Down: inWay = x->mCol == m->mCol && x->mRow <= m->mRow && x->mPosIndex >= t; break;
          case Direction::Left: inWay = x->mRow == m->mRow && x->mCol <= m->mCol && x->mPosIndex >= t; break;
          case Direction::Right: inWay = x->mRow == m->mRow && x->mCol >= m->mCol && x->mPosIndex <= t; break;
          case Direction::None: break;
        }
        if (inWay) return true;
      }
    }
    return false;
  };

  PooledList<int> candidates;
  for (int p = 0; p < kCells; ++p)
    if (inDirection(p) && CanPlaceBySameNumber(p) && !blocked(p)) candidates->push_back(p);
  if (candidates->empty()) return;
  // Ascending already; the nearest cell downwards or to the left is the last.
  const bool descending = dir == Direction::Down || dir == Direction::Left;
  const int q = descending ? candidates->back() : candidates->front();
  if (q == mLastOptimizeHnadFeelPosIndex || q == mItem->mPosIndex) return;
  mLastOptimizeHnadFeelPosIndex = q;
  // Worked out before the loop, which can change mItem's own row and column. One shift for all
  // members keeps the group's shape: with 6 columns, going from cell 9 to 15 gives dr 1 and dc 0.
  const int dr = q / UserData::MaxCol - mItem->mRow;
  const int dc = q % UserData::MaxCol - mItem->mCol;
  for (Item* m : group) {
    m->mRow += dr;
    m->mCol += dc;
    m->mPosIndex = m->mCol + m->mRow * UserData::MaxCol;
    m->mPosition = RuntimeParam::GetItemPos(m->mPosIndex);
  }
}
