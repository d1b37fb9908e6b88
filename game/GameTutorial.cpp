/*
 * Leads the player through the first game in three steps. In step 0 mTutorialIndex walks
 * kGuidedMoves, and CurrentMove decides which block may be picked up and in which column it may
 * land. The first new row starts step 1, where ShowTutorialTxt covers the board until ClickMask,
 * after which Update repeats an idle hint. The next new row starts step 2, which closes the
 * tutorial. mSendEventStep runs from 0 to 9 across these steps: it numbers the analytics and also
 * gates the idle hint. Both hints drive the one hand object made by HintObject.
 */
#include "game/GameTutorial.h"

#include <algorithm>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tweens.h"
#include "framework/assets/AssetManager.h"
#include "game/GameAreaPaths.h"
#include "game/Items/Item.h"
#include "game/RuntimeParam.h"
#include "game/UserData.h"
#include "screens/LocalLanguage.h"
#include "screens/UiManager.h"
#include "services/SDKManager.h"

namespace {

using ZQGameFrameworkHelper::AssetHelper::AssetManager;

constexpr engine::Color kTextWhite{1, 1, 1, 1};
constexpr engine::Color kTextYellow{1, 0.92156863f, 0.015686275f, 1};
// Local y that a removed text rises to while it fades.
constexpr float kTextFloatAwayY = 400;

// A null result is allowed: CreateTutorialTxt then builds a bare text, and HintObject returns null
// so that no hand is shown.
std::shared_ptr<engine::Template> LoadTemplate(const std::string& name) {
  auto tpl = AssetManager::GetInstance()->LoadObject<engine::Template>("prefabs", "ui", name, false, ".prefab");
  if (!tpl) engine::Log::Error("GameTutorial: the template \"" + name + "\" is missing; the tutorial shows without it");
  return tpl;
}

std::shared_ptr<engine::Sprite> LoadHand(const std::string& name) {
  auto sprite = AssetManager::GetInstance()->LoadObjectFromAssetBundleSubAssets<engine::Sprite>(
      "preload", "preload", "loadingUIWood", name);
  if (!sprite) engine::Log::Error("GameTutorial: the hand sprite \"" + name + "\" is missing");
  return sprite;
}

// An empty path means root itself. A null root, an unknown path or a missing component all give
// null, so callers need one check.
template <class T>
T* ComponentAt(engine::Object* root, const char* path) {
  engine::Object* o = root ? (*path ? root->Find(path) : root) : nullptr;
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

// index: text, block that may be picked up, hand hint (from, up to row, across
// to column, down to cell, tile), accepted column, put-back cell, marker.
const std::array<GameTutorial::GuidedMove, 6> GameTutorial::kGuidedMoves = {{
    {TextMerge, 0, 0, 2, 2, 2, 2, 2, KeepRowColumn0, false},
    {TextMove, 11, 11, 2, 3, 3, 4, 3, 11, true},
    {TextMerge, 5, 5, 2, 2, 2, 3, 2, 5, false},
    {Unchanged, 2, 2, 0, 3, 3, 4, 3, 2, false},
    {RemoveOldest, 1, 1, 0, 3, 3, 5, 3, 1, false},
    {Unchanged, 3, 3, 0, 4, 4, 6, 4, 3, false},
}};

GameTutorial::GameTutorial(std::vector<Item*>* items, engine::Object* gameArea) : mItems(items) {
  mFirstRowDownCount = IdleHintSeconds;
  // True means that no wrong drop has been reported for that step yet; SendTGATutorialError clears
  // the entries one by one.
  mSendEventId.fill(true);
  engine::Object* parent = gameArea ? gameArea->Find(GameAreaPaths::kTutorialTxts) : nullptr;
  if (!parent) {
    engine::Log::Error("GameTutorial: the game area has no \"TutorialTxts\"; the tutorial's texts go under the game area");
    parent = gameArea;
  }
  mTutorialTxtParent = parent;
  engine::Object* mask = gameArea ? gameArea->Find(GameAreaPaths::kTutorialMask) : nullptr;
  if (mask) {
    mMask = mask;
    mMaskGroup = mask->GetComponent<engine::CanvasGroup>();
    mMaskImage = mask->GetComponent<engine::Image>();
    if (auto* button = mask->GetComponent<engine::Button>())
      button->onClick.AddListener([this] { ClickMask(); }, lifetime());
    else
      engine::Log::Error("GameTutorial: \"TutorialMask\" has no button; its tap does nothing");
  } else {
    engine::Log::Error("GameTutorial: no \"TutorialTxts/TutorialMask\"; the board is never covered");
  }
  if (gameArea) mSelect = gameArea->Find(GameAreaPaths::kTutorialSelect);
  if (!mSelect) engine::Log::Warning("GameTutorial: the game area has no \"TutorialSelect\"; no cell is marked");
  mTutorialTxtTemplate = LoadTemplate("TutorialTxt");
  mTutorialImgTemplate = LoadTemplate("TutorialImg");
  // Starts transparent and open to touches, whatever state the mask object was loaded in.
  ShowGameMask(0, 0);
}

// These sequences target other objects or call back into this one, so they are stopped here and
// not left to run on.
GameTutorial::~GameTutorial() {
  mTutorialSequence.Kill();
  mAfterCreateSequence.Kill();
  mTapToContinueAction.Kill();
  mMaskDelay.Kill();
}

// ====================================================================== flow

void GameTutorial::Update() {
  // The idle hint belongs to step 1 after the mask was tapped, which is when ClickMask sets
  // mSendEventStep to 8. When the five seconds run out, one frame raises mCanShowFirstRow and the
  // next plays the hint and refills the count. Without a touch the hint is therefore chosen afresh
  // about every five seconds, from the blocks then on the board.
  if (mTutorialStep != 1 || mSendEventStep != 8) return;
  if (mCanShowFirstRow) {
    mCanShowFirstRow = false;
    mFirstRowDownCount = IdleHintSeconds;
    RunAfterCreateRowAction();
    return;
  }
  if (mFirstRowDownCount > 0) mFirstRowDownCount -= engine::Time::deltaTime();
  if (mFirstRowDownCount <= 0) mCanShowFirstRow = true;
}

// Shows nothing by itself: the text and hand of move 0 appear with the next ShowTutorialTxt.
void GameTutorial::StartTutorial() {
  ShowGameMask(0, 0);
  mIsOpenTutorial = true;
  mTutorialIndex = 0;
  mTutorialStep = 0;
}

void GameTutorial::ResetTutorial() {
  // From here CurrentMove is null, so any block may be picked up and drops are no longer checked.
  mIsOpenTutorial = false;
  for (auto& txt : mTutorialTxts) {
    if (engine::Object* o = txt.get()) {
      o->SetActive(false);
      engine::Object::Destroy(o);
    }
  }
  mTutorialTxts.clear();
}

void GameTutorial::NextTutorialIndex() {
  // Merges after the last guided move still count, so the index can pass the end of kGuidedMoves;
  // CurrentMove checks the range.
  ++mTutorialIndex;
  ShowTutorialTxt();
}

void GameTutorial::NextTutorialStep() {
  ++mTutorialStep;
  ShowTutorialTxt();
}

bool GameTutorial::CanCreateFirstRow() const {
  // NextTutorialStep must run after the board has asked this, because it ends step 0 and with it
  // the fixed row.
  return !RuntimeParam::GetInstance().TutorialOff() && mTutorialStep == 0;
}

const GameTutorial::GuidedMove* GameTutorial::CurrentMove() const {
  if (!mIsOpenTutorial || mTutorialStep != 0 || mTutorialIndex < 0 ||
      mTutorialIndex >= static_cast<int>(kGuidedMoves.size()))
    return nullptr;
  return &kGuidedMoves[mTutorialIndex];
}

// Outside the guided moves every block is allowed. During move 1, for example, just the block in
// cell 11 passes.
bool GameTutorial::ItemCanSelectByTutorial(const Item* item) const {
  const GuidedMove* move = CurrentMove();
  if (!move || !item) return true;
  return item->mPosIndex == move->pickCell;
}

void GameTutorial::TutorialItemMoveEnd(Item* item) {
  const GuidedMove* move = CurrentMove();
  if (!move || !item) return;
  // The column alone decides. On acceptance the merge that follows advances the index through
  // NextTutorialIndex, except for move 1.
  if (item->mCol == move->acceptCol) {
    // The move of the 4 lands on an empty cell: no merge will advance it.
    if (mTutorialIndex == 1) {
      mTutorialIndex = 2;
      ShowTutorialTxt();
    }
    return;
  }
  // Move 0 keeps the row: a block in row 0 goes back to cell 0. The other moves name their cell,
  // such as 11 for move 1.
  const int cell = move->putBackCell == KeepRowColumn0 ? item->mRow * UserData::MaxCol : move->putBackCell;
  // Cell, row, column and position describe the same place and have to change together.
  item->mPosIndex = cell;
  item->mRow = Item::RowOf(cell);
  item->mCol = Item::ColOf(cell);
  item->mPosition = RuntimeParam::GetItemPos(cell);
  SendTGATutorialError();
}

void GameTutorial::HideTutorialCreateFirstImg() {
  // In step 0 the hand shows the guided move and has to stay through a touch, so this acts in step
  // 1 alone.
  if (!mIsOpenTutorial || mTutorialStep != 1) return;
  if (engine::Object* hint = mTutorialImgTransform.get()) hint->SetActive(false);
  mAfterCreateSequence.Kill();
  ShowSelect(false);
  RestartIdleCountDown();
}

void GameTutorial::RestartIdleCountDown() {
  mFirstRowDownCount = IdleHintSeconds;
  // Also cancels a hint that was already due on the next frame.
  mCanShowFirstRow = false;
}

// ===================================================================== texts

void GameTutorial::ShowTutorialTxt() {
  // Repeated calls are normal, as each merge and each new row ends up here. Event numbers are the
  // move index in step 0, then 7 for the new-row text, 8 for the tap on the mask and 9 for the
  // end.
  if (!mIsOpenTutorial) return;
  UiManager* ui = UiManager::GetInstance();
  if (mTutorialStep == 0) {
    if (RuntimeParam::GetInstance().TutorialOff()) return;
    if (const GuidedMove* move = CurrentMove()) {
      // Over the six moves the text goes merge, move, merge, unchanged, removed, unchanged.
      if (move->text == RemoveOldest)
        DeleteTutorialTxt();
      else if (move->text != Unchanged)
        CreateTutorialTxt(LocalLanguage::GetStringById(move->text));
    }
    ShowTutorialImg();
    SendTutorialEvent(mTutorialIndex);
    mSendEventStep = mTutorialIndex;
    ui->ProgressHideByTutorial();
  } else if (mTutorialStep == 1) {
    HideTutorialImg();
    // The index is 6 once the guided moves are done, so a later merge makes it 7 and cannot bring
    // this text back after ClickMask removed it. While the text is still the newest one,
    // CreateTutorialTxt returns false and event 7 is not sent twice.
    if (mTutorialIndex <= 6 && CreateTutorialTxt(LocalLanguage::GetStringById(TextNewRow))) {
      mSendEventStep = 7;
      SendTutorialEvent(7);
      // The text just made is the last in the list.
      ShowTapToContinue(mTutorialTxts.back().get());
      ui->ShowGameTitleMask(1, 0.5f);
      ShowGameMask(1, 0.5f);
    }
  } else if (mTutorialStep == 2) {
    HideTutorialImg();
    DeleteTutorialTxt();
    mSendEventStep = 9;
    SendTutorialEvent(9);
    // Cleared once the closing work has begun, so later merges and rows return at the top of this
    // function.
    mIsOpenTutorial = false;
    ui->ProgressShowByTutorial();
    // The mask fades in for one second, the delay below lasts as long, and then it fades out in
    // half a second. Touches are blocked for the first second.
    ShowGameMask(1, 1);
    mMaskDelay.Kill();
    mMaskDelay = engine::Tweens::NewSequence()
                     .AppendInterval(1)
                     .AppendCallback([this, life = lifetime()] {
                       if (engine::IsAlive(life)) ShowGameMask(0, 0.5f);
                     })
                     .SetTarget(*this);
  }
}

void GameTutorial::ShowTapToContinue(engine::Object* txt) {
  if (!txt) return;
  if (auto* group = ComponentAt<engine::CanvasGroup>(txt, "Image")) group->alpha = 1;
  if (auto* text = txt->GetComponent<engine::Text>()) text->SetColor(kTextYellow);
  engine::Object* label = txt->Find("Image/Text");
  if (!label) {
    engine::Log::Error("GameTutorial: the text has no \"Image/Text\"; the mask takes its tap at once");
    // The tap is normally enabled by the label's animation. Without a label that would not happen
    // and the mask would cover the board for good.
    mCanClickMask = true;
    return;
  }
  if (auto* text = label->GetComponent<engine::Text>()) text->SetText(LocalLanguage::GetStringById(TextTapToContinue));
  label->transform().SetLocalScale({0, 0, 0});
  engine::Ref<engine::Object> labelRef = label;
  // A pulse left from an earlier text must not run beside the new one.
  mTapToContinueAction.Kill();
  // The label waits half a second and grows for another half, so the mask takes its tap one second
  // after the text appears.
  mTapToContinueAction =
      engine::Tweens::NewSequence()
          .AppendInterval(0.5f)
          .Append(engine::DOScale(label->transform(), 1, 0.5f))
          .AppendCallback([this, life = lifetime(), labelRef] {
            if (!engine::IsAlive(life)) return;
            // Set before the label is looked up, so the tap works even if the label was destroyed
            // meanwhile.
            mCanClickMask = true;
            engine::Object* l = labelRef.get();
            if (!l) return;
            // The pulse replaces the finished sequence in the same member, which lets
            // DeleteTutorialTxt stop either of them.
            mTapToContinueAction = engine::Tweens::NewSequence()
                                       .Append(engine::DOScale(l->transform(), 1.2f, 0.5f))
                                       .Append(engine::DOScale(l->transform(), 1, 0.5f))
                                       .SetLoops(-1)
                                       .SetTarget(*l);
          })
          .SetTarget(*label);
}

bool GameTutorial::CreateTutorialTxt(const std::string& txt) {
  if (!mTutorialTxts.empty()) {
    engine::Object* newest = mTutorialTxts.back().get();
    auto* text = newest ? newest->GetComponent<engine::Text>() : nullptr;
    // Compares with the newest text alone. Moves 0 and 2 use the same text id, but move 1 puts
    // another text between them, so both are shown.
    if (text && text->text() == txt) return false;
  }
  // Removes one old text for the one added below, which keeps the list from growing.
  DeleteTutorialTxt();
  engine::Object* parent = mTutorialTxtParent.get();
  engine::Object* made = nullptr;
  if (mTutorialTxtTemplate) made = mTutorialTxtTemplate->Instantiate(parent);
  if (!made) {
    // The bare text has no "Image/Text" child, so ShowTapToContinue lets the mask take its tap at
    // once. It ignores touches itself, so it does not catch those meant for the mask.
    made = engine::Object::Create("TutorialTxt", parent);
    made->AddComponent<engine::Text>()->SetRaycastTarget(false);
  }
  if (auto* text = made->GetComponent<engine::Text>()) {
    text->SetText(txt);
    text->SetColor(kTextWhite);
  }
  mTutorialTxts.emplace_back(made);
  return true;
}

void GameTutorial::DeleteTutorialTxt() {
  mTapToContinueAction.Kill();
  // A text destroyed from outside is passed over: the next one is the oldest.
  while (!mTutorialTxts.empty() && !mTutorialTxts.front()) mTutorialTxts.erase(mTutorialTxts.begin());
  if (mTutorialTxts.empty()) return;
  // The text leaves the list at once, though its object floats for another second. The next text
  // can be shown in the meantime and is not confused with it.
  engine::Ref<engine::Object> oldest = mTutorialTxts.front();
  mTutorialTxts.erase(mTutorialTxts.begin());
  engine::Transform& t = oldest->transform();
  auto seq = engine::Tweens::NewSequence().Append(engine::DOLocalMoveY(t, kTextFloatAwayY, 1));
  if (auto* group = oldest->GetComponent<engine::CanvasGroup>()) seq.Join(engine::DOFade(*group, 0, 1));
  // Holds a reference that reads null if the object is destroyed during the flight, for example
  // together with the game area.
  seq.AppendCallback([oldest] {
       if (engine::Object* o = oldest.get()) engine::Object::Destroy(o);
     })
      .SetTarget(*oldest);
}

std::vector<engine::Object*> GameTutorial::TutorialTxts() const {
  std::vector<engine::Object*> out;
  for (const auto& txt : mTutorialTxts) out.push_back(txt.get());
  return out;
}

// ====================================================================== mask

void GameTutorial::ShowGameMask(float endValue, float time) {
  // Blocking follows the target value and not the current alpha: a fade-in blocks touches from its
  // start, and a fade-out frees the board while the mask is still visible.
  const bool blocks = endValue != 0;
  if (engine::Image* image = mMaskImage.get()) image->SetRaycastTarget(blocks);
  engine::CanvasGroup* group = mMaskGroup.get();
  if (!group) return;
  group->blocksRaycasts = blocks;
  // An older fade would go on changing alpha against the new one, so it is stopped first, also
  // when the value is set at once.
  engine::Tweens::Kill(*group);
  if (time <= 0)
    group->alpha = endValue;
  else
    engine::DOFade(*group, endValue, time);
}

void GameTutorial::ClickMask() {
  if (!mCanClickMask) return;
  // Cleared first, so a second tap during the fade-out neither removes another text nor sends
  // event 8 again.
  mCanClickMask = false;
  DeleteTutorialTxt();
  // Opens the gate in Update; the restart below makes the first idle hint come five seconds after
  // this tap.
  mSendEventStep = 8;
  SendTutorialEvent(8);
  ShowGameMask(0, 0.5f);
  UiManager::GetInstance()->ShowGameTitleMask(0, 0.5f);
  RestartIdleCountDown();
}

// ===================================================================== hints

engine::Object* GameTutorial::HintObject() {
  // Made once and shared by the guided and the idle hint. If the object is destroyed, the
  // reference reads null and the next call builds a new one.
  if (engine::Object* hint = mTutorialImgTransform.get()) return hint;
  if (!mTutorialImgTemplate) return nullptr;
  engine::Object* hint = mTutorialImgTemplate->Instantiate(mTutorialTxtParent.get());
  if (!hint) return nullptr;
  mTutorialImgTransform = hint;
  mTutorialImgItem = ComponentAt<engine::Image>(hint, "Item");
  mTutorialImgNum = ComponentAt<engine::Text>(hint, "Item/Text");
  mTutorialImgHand = ComponentAt<engine::Image>(hint, "Hand");
  if (!mTutorialImgItem || !mTutorialImgHand)
    engine::Log::Error("GameTutorial: \"TutorialImg\" lacks its \"Item\" or \"Hand\" image");
  // The tile in the hand gets the size of the blocks on the board.
  if (engine::Object* item = hint->Find("Item")) item->transform().SetSizeDelta(RuntimeParam::ItemSize);
  if (!mHandOpen) mHandOpen = LoadHand("turorialhand1");
  if (!mHandPressing) mHandPressing = LoadHand("turorialhand2");
  return hint;
}

void GameTutorial::SetHand(bool pressing) {
  engine::Image* hand = mTutorialImgHand.get();
  const auto& sprite = pressing ? mHandPressing : mHandOpen;
  // With a missing sprite the hand keeps the picture it has.
  if (hand && sprite) hand->SetSprite(sprite);
}

void GameTutorial::ShowSelect(bool show, int cell) {
  engine::Object* select = mSelect.get();
  if (!select) return;
  // The cell matters for showing alone; hiding leaves the marker where it was.
  if (show) select->transform().SetLocalPosition(RuntimeParam::GetItemPos(cell));
  select->SetActive(show);
}

engine::Sequence GameTutorial::PlayHint(int number, engine::Vec3 from, float upY, float acrossX, float downY) {
  engine::Object* hint = HintObject();
  // An empty sequence is returned, and the callers simply store it.
  if (!hint) return {};
  engine::Transform& t = hint->transform();
  t.SetLocalPosition(from);
  // Checks the lifetime because the sequence belongs to the hint object, which may outlive the
  // tutorial.
  auto showTile = [this, life = lifetime(), number] {
    if (!engine::IsAlive(life)) return;
    RuntimeParam::SetBlockImg(number, mTutorialImgItem.get(), mTutorialImgNum.get());
    SetHand(false);
  };
  // Run once directly, so the tile of the previous hint is not seen before the sequence starts.
  showTile();
  // One pass takes 3 seconds: 0.5 to press, 0.5 up, 1 across, 0.5 down and 0.5 to let go and rest.
  return engine::Tweens::NewSequence()
      .AppendCallback(showTile)
      .AppendInterval(0.25f)
      .AppendCallback([this, life = lifetime()] {
        if (engine::IsAlive(life)) SetHand(true);
      })
      .AppendInterval(0.25f)
      .Append(engine::DOLocalMoveY(t, upY, 0.5f))
      .Append(engine::DOLocalMoveX(t, acrossX, 1))
      .Append(engine::DOLocalMoveY(t, downY, 0.5f))
      .AppendInterval(0.25f)
      .AppendCallback([this, life = lifetime()] {
        if (engine::IsAlive(life)) SetHand(false);
      })
      .AppendInterval(0.25f)
      .SetLoops(-1)
      .SetTarget(*hint);
}

void GameTutorial::ShowTutorialImg() {
  const GuidedMove* move = CurrentMove();
  if (!move) return;
  engine::Object* hint = HintObject();
  if (!hint) return;
  hint->SetActive(true);
  // The old loop moves the same object and must stop before PlayHint places it anew.
  mTutorialSequence.Kill();
  ShowSelect(move->showSelect, move->toCell);
  const int fromCol = Item::ColOf(move->fromCell);
  // Move 1 as an example: from cell 11 in column 5 up to the height of row 2, across to column 3,
  // then down to the height of cell 3.
  mTutorialSequence = PlayHint(move->number, RuntimeParam::GetItemPos(move->fromCell),
                               RuntimeParam::GetItemPos(fromCol, move->upRow).y,
                               RuntimeParam::GetItemPos(move->acrossCol, move->upRow).x,
                               RuntimeParam::GetItemPos(move->toCell).y);
}

void GameTutorial::HideTutorialImg() {
  if (engine::Object* hint = mTutorialImgTransform.get()) hint->SetActive(false);
  // Both sequences are stopped, since either may be the one driving the hidden hand.
  mTutorialSequence.Kill();
  mAfterCreateSequence.Kill();
  ShowSelect(false);
}

void GameTutorial::RunAfterCreateRowAction() {
  if (!mIsOpenTutorial || RuntimeParam::GetInstance().TutorialOff() || mTutorialStep != 1) return;
  engine::Object* hint = HintObject();
  if (!hint) return;
  hint->SetActive(true);
  mAfterCreateSequence.Kill();
  std::vector<int> columns{0, 1, 2, 3, 4, 5};

  // The first pair of 3s, 4s or 5s in board order.
  std::array<Item*, 3> firstOf{};
  // The pair is the one completed earliest in the list, not the lowest. For 5, 3, 4, 3 the fourth
  // block completes the 3s, and the search ends there.
  Item* first = nullptr;
  Item* second = nullptr;
  for (Item* item : *mItems) {
    if (item->mNumber < 3 || item->mNumber > 5) continue;
    // Maps the numbers 3, 4 and 5 to slots 0, 1 and 2; the filter above keeps the index in range.
    Item*& seen = firstOf[item->mNumber - 3];
    if (!seen) {
      seen = item;
      continue;
    }
    first = seen;
    second = item;
    break;
  }
  if (!first) {
    // Nothing to show: the hand does not stay behind, frozen.
    hint->SetActive(false);
    return;
  }

  // A block on top of either member of the pair: the last one found.
  auto above = [](const Item* x, const Item* m) { return x->mCol == m->mCol && x->mRow > m->mRow; };
  // A block above second replaces one found above first. When the pair shares a column, its upper
  // member counts as a blocker too, because it lies above the other.
  Item* blocker = nullptr;
  for (Item* x : *mItems) {
    if (!blocker && above(x, first)) blocker = x;
    if (above(x, second)) blocker = x;
  }
  int top = 0;
  for (Item* x : *mItems) top = std::max(top, x->mRow);
  // One row above the highest block, so the hand passes over everything: with a highest row of 3
  // it travels at row 4.
  top += 1;

  if (blocker) {
    // At most two of the six columns go, so front() below has a value. With the pair in columns 0
    // and 3, the blocker is shown moving to column 1.
    std::erase(columns, first->mCol);
    std::erase(columns, second->mCol);
    // The hand shows the top block of that column, even if the blocker found lies further down.
    Item* highest = blocker;
    for (Item* x : *mItems)
      if (x->mCol == blocker->mCol && x->mRow > highest->mRow) highest = x;
    mAfterCreateSequence = PlayHint(highest->mNumber, RuntimeParam::GetItemPos(highest->mPosIndex),
                                    RuntimeParam::GetItemPos(highest->mCol, top).y,
                                    RuntimeParam::GetItemPos(columns.front(), top).x,
                                    RuntimeParam::GetItemPos(columns.front(), 1).y);
  } else {
    // Nothing is in the way, so first is carried over the board and set down on second.
    mAfterCreateSequence = PlayHint(first->mNumber, RuntimeParam::GetItemPos(first->mPosIndex),
                                    RuntimeParam::GetItemPos(first->mCol, top).y,
                                    RuntimeParam::GetItemPos(second->mCol, top).x,
                                    RuntimeParam::GetItemPos(second->mPosIndex).y);
  }
}

// ================================================================= analytics

void GameTutorial::SendTutorialEvent(int step) { SDKManager::SendTutorialEvent(step); }

void GameTutorial::SendTGATutorialError() {
  // Step 0 is reported as 1001, and the end of the tutorial as 1010.
  const std::string number = std::to_string(mSendEventStep + 1001);
  const bool known = mSendEventStep >= 0 && mSendEventStep < static_cast<int>(mSendEventId.size());
  // The first wrong drop of a step sends both StepErro_1 and StepErro_2, later ones StepErro_2
  // alone. The range check protects the array index.
  if (known && mSendEventId[mSendEventStep]) {
    SDKManager::SendTGAEvent("zvb_tutorial", {"StepErro_1"}, {"StepErro_1_" + number});
    mSendEventId[mSendEventStep] = false;
  }
  SDKManager::SendTGAEvent("zvb_tutorial", {"StepErro_2"}, {"StepErro_2_" + number});
}

// ============================================================== fixed boards

GameTutorial::CellNumbers GameTutorial::GetTutorialPos() {
  // Laid out to fit kGuidedMoves: cell 3 is empty to receive the 4 from cell 11, which lies over
  // the 3 in cell 5 and has to move first. The merges then climb from 2 to 6, so changing a number
  // here means changing the table too.
  return {{0, 2}, {1, 5}, {2, 2}, {4, 6}, {5, 3}, {11, 4}};
}

GameTutorial::CellNumbers GameTutorial::GetTutorialPosByFirstCreateRow() {
  // Negative cells are the row below row 0, from column 0 at -6 to column 5 at -1. The two 3s give
  // the idle hint a pair to find.
  return {{-6, 1}, {-5, 2}, {-4, 3}, {-3, 4}, {-2, 3}, {-1, 5}};
}
