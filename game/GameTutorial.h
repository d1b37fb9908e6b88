#pragma once
// The guided first game. The tutorial deals nothing itself: it supplies the
// fixed tutorial board and the fixed first new row, decides which block a
// touch may pick up at each guided move and puts a wrongly dropped block
// back, and shows the instruction texts, the animated hand, the
// tap-to-continue mask and, after the first new row, an idle hint. Every
// step and every wrong drop is reported to analytics.
//
// Lifetime: a plain object owned by the board controller, made once with the
// board. Its texts and the hand live under the game area's "TutorialTxts";
// tweens and listeners hold the tutorial's lifetime token, never a raw this.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
class Image;
class Text;
class CanvasGroup;
class Template;
struct Sprite;
}  // namespace engine
class Item;

class GameTutorial : public engine::Trackable {
 public:
  using CellNumbers = std::vector<std::pair<int, int>>;

  // Text ids of the instruction texts.
  static constexpr int TextMerge = 4;
  static constexpr int TextNewRow = 7;
  static constexpr int TextMove = 33;
  static constexpr int TextTapToContinue = 34;
  // Seconds without an accepted touch before the idle hint (re)starts.
  static constexpr float IdleHintSeconds = 5;

  // items: the board's block list; gameArea: the game area object holding
  // "TutorialTxts" (with "TutorialMask") and "TutorialSelect".
  GameTutorial(std::vector<Item*>* items, engine::Object* gameArea);
  ~GameTutorial() override;
  GameTutorial(const GameTutorial&) = delete;
  GameTutorial& operator=(const GameTutorial&) = delete;

  // ---- run by the board
  // Each frame: the idle-hint count-down after the tap-to-continue.
  void Update();
  // Opens the tutorial at its first guided move (the board deals the blocks).
  void StartTutorial();
  // Closes the tutorial and removes its texts at once.
  void ResetTutorial();
  // Every merge.
  void NextTutorialIndex();
  // Every new row.
  void NextTutorialStep();
  // The next new row is the fixed first row.
  bool CanCreateFirstRow() const;
  // Whether a touch may pick this block up.
  bool ItemCanSelectByTutorial(const Item* item) const;
  // The drop check, run when the finger is lifted before the block is
  // released: a wrong drop puts the block's logical cell back.
  void TutorialItemMoveEnd(Item* item);
  // Every accepted touch-down: hides the idle hint and restarts its count-down.
  void HideTutorialCreateFirstImg();

  // ---- texts, hints and the mask
  // The mask takes touches unless endValue is 0; its alpha goes to endValue over time s.
  void ShowGameMask(float endValue, float time);
  void ShowTutorialTxt();
  void ShowTutorialImg();
  void HideTutorialImg();
  // A new text object showing txt, unless the newest already shows it; true when made.
  bool CreateTutorialTxt(const std::string& txt);
  // The oldest text floats away and fades; the tap-to-continue pulse stops.
  void DeleteTutorialTxt();
  // The tap on the mask (only once the tap-to-continue label has grown).
  void ClickMask();
  // The idle hint: a move that makes a merge of 3s, 4s or 5s possible.
  void RunAfterCreateRowAction();
  void SendTGATutorialError();

  // ---- the fixed boards (cell index -> number)
  static CellNumbers GetTutorialPos();
  static CellNumbers GetTutorialPosByFirstCreateRow();

  // ---- state, for the board and for tests
  bool IsOpenTutorial() const { return mIsOpenTutorial; }
  int TutorialIndex() const { return mTutorialIndex; }
  int TutorialStep() const { return mTutorialStep; }
  int SendEventStep() const { return mSendEventStep; }
  bool CanClickMask() const { return mCanClickMask; }
  float FirstRowDownCount() const { return mFirstRowDownCount; }
  // The instruction texts on screen, oldest first (absent ones read null).
  std::vector<engine::Object*> TutorialTxts() const;
  engine::Object* TutorialImg() const { return mTutorialImgTransform.get(); }
  engine::Object* Mask() const { return mMask.get(); }
  bool HintRunning() const { return mTutorialSequence.IsActive(); }
  bool IdleHintRunning() const { return mAfterCreateSequence.IsActive(); }

 private:
  // One guided move of the first step.
  struct GuidedMove {
    int text;          // text id, Unchanged or RemoveOldest
    int pickCell;      // the block that may be picked up
    int fromCell;      // hand hint: start cell
    int upRow;         //   up to this row of the start column
    int acrossCol;     //   across to this column
    int toCell;        //   down to this cell's height
    int number;        //   the tile shown
    int acceptCol;     // accepted drop: the released block's column
    int putBackCell;   // a wrong drop puts the block here (KeepRowColumn0: its row, column 0)
    bool showSelect;   // "TutorialSelect" marks toCell
  };
  static constexpr int Unchanged = -1;
  static constexpr int RemoveOldest = -2;
  static constexpr int KeepRowColumn0 = -1;
  static const std::array<GuidedMove, 6> kGuidedMoves;
  // The guided move in force, or null (step table done: any block, no check).
  const GuidedMove* CurrentMove() const;

  void ShowTapToContinue(engine::Object* txt);
  // The hand hint object, made on first use; null when its template is missing.
  engine::Object* HintObject();
  // Places the hint on from and loops the hand's demonstration of a move.
  engine::Sequence PlayHint(int number, engine::Vec3 from, float upY, float acrossX, float downY);
  void SetHand(bool pressing);
  void ShowSelect(bool show, int cell = 0);
  void RestartIdleCountDown();
  void SendTutorialEvent(int step);

  std::vector<Item*>* mItems;
  engine::Ref<engine::Object> mTutorialTxtParent;
  engine::Ref<engine::Object> mMask;
  engine::Ref<engine::CanvasGroup> mMaskGroup;
  engine::Ref<engine::Image> mMaskImage;
  engine::Ref<engine::Object> mSelect;
  std::shared_ptr<engine::Template> mTutorialTxtTemplate;
  std::shared_ptr<engine::Template> mTutorialImgTemplate;
  std::shared_ptr<engine::Sprite> mHandOpen;
  std::shared_ptr<engine::Sprite> mHandPressing;
  std::vector<engine::Ref<engine::Object>> mTutorialTxts;
  engine::Ref<engine::Object> mTutorialImgTransform;
  engine::Ref<engine::Image> mTutorialImgItem;
  engine::Ref<engine::Text> mTutorialImgNum;
  engine::Ref<engine::Image> mTutorialImgHand;
  engine::Sequence mTutorialSequence;
  engine::Sequence mAfterCreateSequence;
  engine::Sequence mTapToContinueAction;
  engine::Sequence mMaskDelay;

  bool mIsOpenTutorial = false;
  int mTutorialIndex = 0;
  int mTutorialStep = 0;
  int mSendEventStep = 0;
  // Steps 0..9 for which no wrong drop has been reported yet.
  std::array<bool, 10> mSendEventId{};
  bool mCanClickMask = false;
  bool mCanShowFirstRow = false;
  float mFirstRowDownCount = IdleHintSeconds;
};
