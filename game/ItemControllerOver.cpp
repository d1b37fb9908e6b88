#include "game/ItemControllerOver.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/GameState/GameStateControl.h"
#include "game/ItemController.h"
#include "game/ItemEffect.h"
#include "game/ItemModel.h"
#include "game/ItemState/ItemStateType.h"
#include "game/ItemView.h"
#include "game/Items/Item.h"
#include "game/PooledList.h"
#include "game/RuntimeParam.h"
#include "game/UserData.h"
#include "screens/Layer/GameUI.h"
#include "screens/UiManager.h"
#include "services/AdControl.h"
#include "services/AdEventManager.h"
#include "services/SDKManager.h"

namespace board {
namespace {

constexpr int kCols = UserData::MaxCol;
// Rows the continue clears and drops by.
constexpr int kContinueRows = 4;
constexpr float kContinueDropDelay = 0.5f;

}  // namespace

void GameOver() {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  const bool daily = RuntimeParam::NowGameType == GameType::DailyChallenge;
  if (AdControl::CanShowReward && rp.NowContinueCount() > 0) {
    if (AdEventManager* events = AdEventManager::Instance())
      events->OnVideoShould(RuntimeParam::NowGameType);
    else
      engine::Log::Warning("GameOver: no AdEventManager in the scene; the video-should counter is not counted");
    SDKManager::SendTGAEvent("zvb_video_should", {"location"}, {daily ? "end_daily" : "end"});
    SDKManager::SendYandexEvent(daily ? "F" : "E");
    SDKManager::AmazonSendFirebaseMergeEvent("zvb_video_should");
    AdControl& ads = AdControl::GetInstance();
    ads.ReachRewardVideo();
    if (ads.IsFetchReward()) {
      rp.SetNowContinueCount(rp.NowContinueCount() - 1);
      GameStateControl::GetInstance()->GameStateRevive();
      return;
    }
  }
  UiManager::GetInstance()->HideLayer<GameUI>();
  GameStateControl::GetInstance()->GameStateOver();
}

void GameOverEffect(ItemController& board, std::function<void()> callback) {
  ItemController::IsRunAction = true;
  // The landings of a finished daily game must not save it again.
  if (RuntimeParam::NowGameType == GameType::DailyChallenge) ItemModel::GetInstance().SetDailyFinished();
  auto done = [callback = std::move(callback)] {
    if (callback) callback();
    ItemController::IsRunAction = false;
  };
  ItemView* view = board.itemView();
  if (!view) {
    done();
    return;
  }
  view->GameOverEffect(std::move(done));
}

void AfterContinue(ItemController& board) {
  ItemController::IsRunAction = true;
  PooledList<Item*> lower;
  for (Item* item : board.items())
    if (item->mRow < kContinueRows) lower->push_back(item);
  for (Item* item : *lower) {
    if (ItemEffect* effect = board.itemEffect()) effect->ShowMergeEffect(item->mPosIndex, item->mNumber);
    board.DeleteItem(item);
  }
  board.RefreshAllNeighbors();

  ItemController* target = &board;
  const uint64_t generation = board.boardGeneration();
  engine::Tweens::NewSequence()
      .AppendInterval(kContinueDropDelay)
      .AppendCallback([target, life = board.lifetime(), generation] {
        // A board reset meanwhile owns the busy flag and its blocks.
        if (!engine::IsAlive(life) || target->boardGeneration() != generation) return;
        PooledList<Item*> rest;
        *rest = target->items();
        for (Item* item : *rest) {
          item->mRow -= kContinueRows;
          item->mPosIndex = item->mCol + kCols * item->mRow;
          item->mPosition = RuntimeParam::GetItemPos(item->mPosIndex);
        }
        for (Item* item : *rest) item->SetItemState(ItemStateType::DragEnd);
        ItemController::IsRunAction = false;
      })
      .SetTarget(board);
}

namespace {
// Some group has no member on the bottom row or on a block outside the group.
bool AnyGroupFloats(ItemController& board) {
  for (Item* item : board.items()) {
    bool supported = false;
    for (Item* member : item->Neighbors()) {
      if (member->mRow <= 0) {
        supported = true;
        break;
      }
      Item* below = board.GetItemByPosIndex(member->mPosIndex - UserData::MaxCol);
      if (below && !item->InGroup(below)) {
        supported = true;
        break;
      }
    }
    if (!supported) return true;
  }
  return false;
}
}  // namespace

void CreateItemsByLastGame(ItemController& board, bool& canShow15UI) {
  SDKManager::AddDayStartLevel();
  AdControl::GetInstance().InitReward();
  RuntimeParam& rp = RuntimeParam::GetInstance();
  // Saved links are judged at the group limit of a highest number of 15.
  rp.SetNowNumber(15);
  UiManager* ui = UiManager::GetInstance();
  ui->ResetProgress();
  board.DeleteAllItems();

  ItemModel& model = ItemModel::GetInstance();
  model.ClearDailyFinished();
  ItemController::CellNumbers cells;
  for (const RestoredBlock& block : model.LastBlocks()) cells.emplace_back(block.cell, block.number);
  board.CreateItemByPosAndNum(cells);
  // Every group is refreshed after each link, so a link never joins a group
  // whose size the limit has not seen.
  for (auto [cell1, cell2] : model.LastLinks()) {
    board.ConnectItem(cell1, cell2);
    board.RefreshAllNeighbors();
  }
  board.RefreshAllNeighbors();
  board.RefreshBestNumber();
  ui->ResetProgress();
  if (rp.NowNumber() > 14) canShow15UI = false;
  // A save made while a group was falling holds it in mid-air: then one
  // board-wide fall once the board is at rest lands it, so nothing floats.
  if (AnyGroupFloats(board)) board.AfterAllFalldown();
}

}  // namespace board
