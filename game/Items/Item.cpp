/*
 * Runs one board tile: its number, its cell, its links to adjacent tiles and the display objects
 * that show them. The four link pointers are the source of truth, and RefreshNeighbors turns them
 * into the cached list mNeighbors that hit testing and group queries read, so after a link changes
 * the list is stale until the next refresh. Behaviour that depends on the state is delegated to
 * the state control, while Update adds the hint pulse on top. Display parts are reached through
 * references that can be null, and mPosition keeps the cell's place independently of them.
 */
#include "game/Items/Item.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/GameAreaPaths.h"
#include "game/ItemController.h"
#include "game/ItemState/ItemStateControl.h"
#include "game/ItemView.h"
#include "game/RuntimeParam.h"
#include "game/UserData.h"

namespace {

// Quotient of screen height by screen width, as the layout rules use it.
int ScreenQuotient() {
  // Integer division drops the fraction: 1920 by 1080 gives 1 and 2400 by 1080 gives 2, so a
  // result below 2 means a screen less than twice as tall as wide. A width of zero yields 0
  // instead of dividing by it.
  const int w = engine::Screen::width();
  return w > 0 ? engine::Screen::height() / w : 0;
}

}  // namespace

Item::Item(ItemController* itemController, engine::Object* parent, const engine::Template* itemTemplate,
           int posIndex, int num, std::vector<Item*>* items)
    : mItemController(itemController), mItems(items) {
  mCountDownTime = 0.5f;
  mIsMergeHintScale = 1;
  mMergeHintScaleDelta = ScreenQuotient() < 2 ? 0.0015f : 0.0006f;

  // Cells 47 and 0 are opposite corners of the board: 47 is row 7, column 5, and 0 is row 0,
  // column 0. The border lies half a tile plus one gap beyond their centres.
  const engine::Vec3 top = RuntimeParam::GetItemPos(47);
  const engine::Vec3 bottom = RuntimeParam::GetItemPos(0);
  const engine::Vec2 half = RuntimeParam::HalfItemSize;
  const float space = RuntimeParam::ItemSpace;
  mMoveBorder = {top.y + half.y + space, bottom.y - half.y - space, bottom.x - half.x - space,
                 top.x + half.x + space};

  engine::Object* display = itemTemplate ? itemTemplate->Instantiate(parent) : nullptr;
  if (!display) {
    engine::Log::Error("Item: no block template; the block has a bare display");
    display = engine::Object::Create(GameAreaPaths::kItemWood, parent);
  }
  mTransform = display;
  display->transform().SetSizeDelta(RuntimeParam::ItemSize);
  if (engine::Object* bg = display->Find(GameAreaPaths::kItemBgImage)) mImg = bg->GetComponent<engine::Image>();
  if (engine::Object* num = display->Find(GameAreaPaths::kItemNum)) mNumTxt = num->GetComponent<engine::Text>();
  mMergeHintObj = display->Find(GameAreaPaths::kItemMergeHint);
  mConnectLines[0] = display->Find(GameAreaPaths::kItemLineUp);
  mConnectLines[1] = display->Find(GameAreaPaths::kItemLineLeft);
  // A tile without links is a group of one, so the list starts with the tile itself.
  mNeighbors = {this};
  // Has to exist before Init runs, because Init ends by setting the state through it.
  mItemStateControl = std::make_unique<ItemStateControl>(itemController, this);

  // The link lines bridge the gap to the neighbour; their other side stays as drawn.
  if (engine::Object* up = mConnectLines[0].get()) {
    engine::Vec2 size = up->transform().sizeDelta();
    up->transform().SetSizeDelta({size.x, space + 4});
  }
  if (engine::Object* left = mConnectLines[1].get()) {
    engine::Vec2 size = left->transform().sizeDelta();
    left->transform().SetSizeDelta({space + 2, size.y});
  }
  Init(posIndex, num);
}

Item::~Item() = default;

// The links are cleared before RefreshNeighbors so that the line images go dark and the old group
// is dropped. Only this tile's side is cleared: a tile that still points here needs its own
// UnlinkFrom.
void Item::Init(int posIndex, int num) {
  CanShowMergeHint = false;
  // Takes off the grey material that SetGameOverEffect may have left on a reused tile.
  if (engine::Image* img = mImg.get()) img->SetMaterial(nullptr);
  ClearLinks();
  RefreshNeighbors();
  SetNumber(num);
  SetPosition(posIndex);
  SetDisplayActive(true);
  SetItemState(ItemStateType::Idle);
}

void Item::SetNumber(int num) {
  CanShowMergeHint = false;
  // Two digits need the smaller font to fit: 9 is drawn at 60, 10 at 50.
  if (engine::Text* txt = mNumTxt.get()) txt->SetFontSize(num < 10 ? 60 : 50);
  mNumber = num;
  if (engine::Object* display = mTransform.get()) display->transform().SetLocalScale({1, 1, 1});
  if (engine::Image* img = mImg.get()) img->SetEnabled(true);
  RuntimeParam::SetBlockImg(num, mImg.get(), mNumTxt.get());
}

// With 6 columns, index 13 is row 2, column 1. Negative indices need their own branch because C++
// division truncates towards zero, which would put -1 in row 0 with column -1; here it becomes row
// -1, column 5. The column is valid down to -6.
int Item::RowOf(int posIndex) { return posIndex < 0 ? -1 : posIndex / UserData::MaxCol; }
int Item::ColOf(int posIndex) { return posIndex < 0 ? posIndex + UserData::MaxCol : posIndex % UserData::MaxCol; }

// Index, row, column and position change together here, since SetConnect and SelectItem compare
// the cached row and column. Links are left alone, so after a move the caller decides whether they
// still hold.
void Item::SetPosition(int posIndex) {
  mPosIndex = posIndex;
  mRow = RowOf(posIndex);
  mCol = ColOf(posIndex);
  mPosition = RuntimeParam::GetItemPos(posIndex);
  SetDisplayPosition(mPosition);
}

void Item::SetItemState(ItemStateType type) { mItemStateControl->SetItemState(type); }

ItemStateType Item::NowState() const { return mItemStateControl->GetItemStateType(); }

void Item::SetIsShow(bool show) {
  if (NowState() == ItemStateType::Delete) return;
  SetDisplayActive(show);
}

engine::Vec3 Item::DisplayPosition() const {
  if (engine::Object* display = mTransform.get()) return display->transform().localPosition();
  return mPosition;
}

void Item::SetDisplayPosition(engine::Vec3 p) {
  if (engine::Object* display = mTransform.get()) display->transform().SetLocalPosition(p);
}

void Item::SetDisplayActive(bool active) {
  if (engine::Object* display = mTransform.get()) display->SetActive(active);
}

// A tile draws only its upper and left lines, so a link between two tiles is drawn once, by the
// lower or the right one of the pair.
void Item::RefreshConnectLineImgActive() {
  if (engine::Object* up = mConnectLines[0].get()) up->SetActive(ItemUp != nullptr);
  if (engine::Object* left = mConnectLines[1].get()) left->SetActive(ItemLeft != nullptr);
}

// Rows count upwards: for a tile in cell 8 (row 1, column 2), cell 14 is up and cell 7 is left.
// The link is one-way, so the other tile needs a matching call to point back. A tile that is not
// directly adjacent is logged and leaves the links unchanged.
void Item::SetConnect(Item* item) {
  if (!item) return;
  if (item->mCol == mCol && item->mRow == mRow + 1) {
    ItemUp = item;
  } else if (item->mCol == mCol && item->mRow == mRow - 1) {
    ItemDown = item;
  } else if (item->mRow == mRow && item->mCol == mCol - 1) {
    ItemLeft = item;
  } else if (item->mRow == mRow && item->mCol == mCol + 1) {
    ItemRight = item;
  } else {
    engine::Log::Error("SetConnect Error!!");
  }
  RefreshNeighbors();
}

void Item::ClearLinks() { ItemUp = ItemDown = ItemLeft = ItemRight = nullptr; }

// Leaves mNeighbors and the line images as they were; RefreshNeighbors has to follow to bring them
// up to date.
void Item::UnlinkFrom(const Item* item) {
  if (ItemUp == item) ItemUp = nullptr;
  if (ItemDown == item) ItemDown = nullptr;
  if (ItemLeft == item) ItemLeft = nullptr;
  if (ItemRight == item) ItemRight = nullptr;
}

bool Item::InGroup(const Item* item) const {
  return std::find(mNeighbors.begin(), mNeighbors.end(), item) != mNeighbors.end();
}

void Item::RefreshNeighbors() {
  RefreshConnectLineImgActive();
  mItemController->GetItemNeighbors(this, mNeighbors);
}

bool Item::SelectItem(engine::Vec2 worldPos) {
  // The pointer is scaled into the board's local units first, as the tile's display position is in
  // those.
  const float px = worldPos.x * RuntimeParam::NormalizePX;
  const float py = worldPos.y * RuntimeParam::NormalizePX;
  const engine::Vec3 at = DisplayPosition();
  const float h = RuntimeParam::ItemSize.x / 2;
  const float hy = RuntimeParam::ItemSize.y / 2;
  const float g = RuntimeParam::ItemSpace / 2;
  // Any tile in the cell above counts here, linked or not, because it would compete for the same
  // touch.
  bool blockAbove = false;
  for (Item* other : *mItems)
    if (other->mCol == mCol && other->mRow == mRow + 1) blockAbove = true;
  // With nothing above, the touch area reaches further up. For a tile 100 high and a gap of 10,
  // the limit is 130 above the centre instead of 55.
  const float topLimit = blockAbove ? at.y + hy + g : at.y + 1.2f * RuntimeParam::ItemSize.y + RuntimeParam::ItemSpace;
  // Half a gap is added on each side so the areas of neighbouring tiles meet with no dead strip
  // between them. The comparisons are strict, so a point exactly on the shared edge hits neither.
  const bool hit = at.x - h - g < px && px < at.x + h + g && py > at.y - hy - g && py < topLimit;
  if (!hit) return false;
  for (Item* member : mNeighbors) member->SetItemState(ItemStateType::Drag);
  return true;
}

void Item::DragToPosition(engine::Vec2 worldPos) {
  // Pointer moves that arrive after the drag has ended are dropped here.
  if (NowState() != ItemStateType::Drag) return;
  if (IItemState* state = mItemStateControl->GetItemState()) state->DragToPosition(worldPos);
}

bool Item::FallDown() {
  SetItemState(ItemStateType::Falldown);
  return mItemStateControl->FalldownMoved();
}

void Item::SetFalldownMerge(Item* item) {
  SetItemState(ItemStateType::FalldownMerge);
  if (item) item->SetItemState(ItemStateType::Merging);
}

void Item::SetGameOverEffect(float delay, std::function<void()> callback) {
  // Without a display there is nothing to animate, so the callback runs at once, without the
  // delay; a caller waiting for it still gets its answer.
  engine::Object* display = mTransform.get();
  if (!display) {
    if (callback) callback();
    return;
  }
  // The steps below capture this reference rather than the tile, and look the image up again when
  // they run, because it may be gone once the delay is over.
  engine::Ref<engine::Image> img = mImg;
  ItemView* view = mItemController->itemView();
  auto grey = view ? view->LoadGreyMaterial() : engine::Material::GreyMaterial();
  auto seq = engine::Tweens::NewSequence();
  seq.AppendInterval(delay)
      .AppendCallback([img, grey] {
        if (engine::Image* image = img.get()) image->SetMaterial(grey);
      })
      .AppendInterval(0.12f)
      .AppendCallback([callback = std::move(callback)] {
        if (callback) callback();
      })
      .SetTarget(*display);
}

void Item::Update() {
  mItemStateControl->StateUpdate();
  PulseHint();
}

void Item::PulseHint() {
  engine::Object* hint = mMergeHintObj.get();
  if (!CanShowMergeHint) {
    if (hint) hint->SetActive(false);
    mIsMergeHintScale = 1;
    return;
  }
  if (hint) hint->SetActive(true);
  // A new tile has the timer at 0, so its first pass only loads the timer and flips the direction,
  // and the pulse begins by shrinking. At 60 frames a second, 0.5 s is about 30 steps, which moves
  // the scale by about 0.045 with a delta of 0.0015.
  if (mCountDownTimer > 0) {
    mCountDownTimer -= engine::Time::deltaTime();
    mIsMergeHintScale += mIsMergeHintToScale ? mMergeHintScaleDelta : -mMergeHintScaleDelta;
    if (hint) hint->transform().SetLocalScale({mIsMergeHintScale, mIsMergeHintScale, 1});
  } else {
    mCountDownTimer = mCountDownTime;
    mIsMergeHintToScale = !mIsMergeHintToScale;
  }
}

// The group walk, depth first over up, down, left, right.
void RuntimeParam::VisitItem(Item* item, std::vector<Item*>& list) {
  if (!item) return;
  // Marking before the recursion stops two tiles that link to each other from calling back and
  // forth forever. The mark is not cleared in this walk, so the caller resets it beforehand; a
  // leftover mark cuts off that tile and whatever is reachable only through it.
  item->mIsVisit = true;
  // Guards against duplicates when the list arrives with entries already in it.
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  for (Item* next : {item->ItemUp, item->ItemDown, item->ItemLeft, item->ItemRight})
    if (next && !next->mIsVisit) VisitItem(next, list);
}
