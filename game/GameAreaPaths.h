#pragma once
// The objects the board finds by name in its templates (bundle "prefabs/game.ab"):
// the game area, the block, the cell background and the pop copy. The code
// looks them up through these names, the packed-data test checks every row
// against the shipped templates, and the board tests build their stand-in
// templates from the rows.
#include <span>

namespace GameAreaPaths {

// Template names.
inline constexpr const char* kGameArea = "GameArea";
inline constexpr const char* kItemWood = "ItemWood";
inline constexpr const char* kItemBg = "ItemBg";
inline constexpr const char* kCopyItem = "CopyItem";

// Below the game area's root.
inline constexpr const char* kBg = "Bg";
inline constexpr const char* kItemBgs = "ItemBgs";
inline constexpr const char* kItems = "Items";
inline constexpr const char* kItemEffects = "ItemEffects";
inline constexpr const char* kComboTxt = "ItemEffects/ComboTxt";
inline constexpr const char* kComboLabel = "ItemEffects/ComboTxt/combo";
inline constexpr const char* kComboLabelFront = "ItemEffects/ComboTxt/combo/combo1";
inline constexpr const char* kTimesLabel = "ItemEffects/ComboTxt/x";
inline constexpr const char* kTimesLabelFront = "ItemEffects/ComboTxt/x/x1";
inline constexpr const char* kCountLabel = "ItemEffects/ComboTxt/count";
inline constexpr const char* kCountLabelFront = "ItemEffects/ComboTxt/count/count1";
inline constexpr const char* kItemCopys = "ItemCopys";
inline constexpr const char* kTutorialTxts = "TutorialTxts";
inline constexpr const char* kTutorialMask = "TutorialTxts/TutorialMask";
inline constexpr const char* kTutorialSelect = "TutorialSelect";

// Below a block's root.
inline constexpr const char* kItemBgImage = "Bg";
inline constexpr const char* kItemNum = "Num";
inline constexpr const char* kItemMergeHint = "MergeHint";
inline constexpr const char* kItemLineUp = "ConnectLineUp";
inline constexpr const char* kItemLineLeft = "ConnectLineLeft";

// Below the pop copy's root.
inline constexpr const char* kCopyText = "Text";

// What the code takes from the object at a path.
enum class Needs { Object, Image, SpriteImage, Text, CanvasGroup, Button, TouchController };

struct PathRow {
  const char* tpl;
  const char* path;  // "" = the template's root
  Needs needs;
};

inline constexpr PathRow kRows[] = {
    {kGameArea, "", Needs::TouchController},
    {kGameArea, "", Needs::Image},
    {kGameArea, kBg, Needs::SpriteImage},
    {kGameArea, kItemBgs, Needs::Object},
    {kGameArea, kItems, Needs::Object},
    {kGameArea, kItemEffects, Needs::Object},
    {kGameArea, kComboTxt, Needs::CanvasGroup},
    {kGameArea, kComboLabel, Needs::Text},
    {kGameArea, kComboLabelFront, Needs::Text},
    {kGameArea, kTimesLabel, Needs::Text},
    {kGameArea, kTimesLabelFront, Needs::Text},
    {kGameArea, kCountLabel, Needs::Text},
    {kGameArea, kCountLabelFront, Needs::Text},
    {kGameArea, kItemCopys, Needs::Object},
    {kGameArea, kTutorialTxts, Needs::Object},
    {kGameArea, kTutorialMask, Needs::Image},
    {kGameArea, kTutorialMask, Needs::Button},
    {kGameArea, kTutorialMask, Needs::CanvasGroup},
    {kGameArea, kTutorialSelect, Needs::SpriteImage},
    {kItemWood, kItemLineUp, Needs::SpriteImage},
    {kItemWood, kItemLineLeft, Needs::SpriteImage},
    {kItemWood, kItemBgImage, Needs::SpriteImage},
    {kItemWood, kItemNum, Needs::Text},
    {kItemWood, kItemMergeHint, Needs::SpriteImage},
    {kItemBg, "", Needs::SpriteImage},
    {kCopyItem, "", Needs::SpriteImage},
    {kCopyItem, kCopyText, Needs::Text},
};

inline constexpr std::span<const PathRow> Rows() { return kRows; }

}  // namespace GameAreaPaths
