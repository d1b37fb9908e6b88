/*
 * Holds only constants, with one namespace per template so that a screen can alias the one it
 * needs, as DailyChallengeInfo.cpp does with P. Full paths start below the template root, while
 * the short names of cells and rows are looked up below that cell or row. The strings have to
 * match the object names in the templates, spaces and spelling included, and the compiler cannot
 * check this. Each kAll array gathers full paths of its namespace and is kept in step by hand.
 */
#pragma once
// Object paths of the daily-challenge templates (group "prefabs", bundle
// "dailychallenge"), below each template's root, and the pictures they show.
#include <string_view>

namespace DailyChallengeUIPaths {
inline constexpr std::string_view kLeftBtn = "month/leftBtn";
inline constexpr std::string_view kRightBtn = "month/rightBtn";
inline constexpr std::string_view kCloseBtn = "CloseBtn";
inline constexpr std::string_view kTrophyBtn = "TrophyBtn";
inline constexpr std::string_view kStartBtn = "down/StartBtn";
inline constexpr std::string_view kRankBtn = "down/RankBtn";
inline constexpr std::string_view kInfoBtn = "down/InfoBtn";
// The trophy text is a child of this object, but kTrophyLight is its sibling under "month" and is
// not reached through it.
inline constexpr std::string_view kTrophy = "month/trophy";
inline constexpr std::string_view kTrophyText = "month/trophy/Text";
inline constexpr std::string_view kTrophyLight = "month/trophyLight";
inline constexpr std::string_view kMonth = "month";
inline constexpr std::string_view kMiddle = "middle";
inline constexpr std::string_view kSelect = "select";
inline constexpr std::string_view kBar = "down/bar/percenter";
// A child of kStartBtn, so renaming or moving the button in the template changes both paths.
inline constexpr std::string_view kStartText = "down/StartBtn/Text";
inline constexpr std::string_view kUnsolvedNum = "down/Unsolved/num";
inline constexpr std::string_view kUnsolvedText = "down/Unsolved/Text";
inline constexpr std::string_view kTutorial = "Tutorial";
inline constexpr std::string_view kTutorialHand = "Tutorial/Hand";
// Lists every full path above; the cell names below are left out because they start at the cell's
// own root. A path added above needs an entry here too.
inline constexpr std::string_view kAll[] = {kLeftBtn,    kRightBtn,   kCloseBtn,  kTrophyBtn, kStartBtn,
                                            kRankBtn,    kInfoBtn,    kTrophy,    kTrophyText, kTrophyLight,
                                            kMonth,      kMiddle,     kSelect,    kBar,       kStartText,
                                            kUnsolvedNum, kUnsolvedText, kTutorial, kTutorialHand};
// The day cell, template "DailyChallengeItem".
inline constexpr std::string_view kCellTemplate = "DailyChallengeItem";
// Relative to one day cell, so these short names mean nothing from the screen's root.
inline constexpr std::string_view kCellText = "Text";
inline constexpr std::string_view kCellBg = "bg";
inline constexpr std::string_view kCellMedal = "medal";
}  // namespace DailyChallengeUIPaths

namespace DailyPlayUIPaths {
inline constexpr std::string_view kCloseBtn = "CloseBtn";
inline constexpr std::string_view kBg = "Bg";
inline constexpr std::string_view kTitle = "title";
// Rows task1 .. task6 below this, each a button.
inline constexpr std::string_view kContent = "Bg/ScrollView/Viewport/Content";
// Shares its parent with the task rows, but its last part is "Text", so the row prefix plus a
// number never produces it.
inline constexpr std::string_view kFooter = "Bg/ScrollView/Viewport/Content/Text";
// Ends without a slash because the row number is appended directly: 3 gives
// "Bg/ScrollView/Viewport/Content/task3".
inline constexpr std::string_view kRowPrefix = "Bg/ScrollView/Viewport/Content/task";
// Below a row.
inline constexpr std::string_view kItemImg = "itemImg";
// Joined to its row with a slash, as in "task6/itemNum" in kAll below.
inline constexpr std::string_view kItemNum = "itemNum";
inline constexpr std::string_view kCaption = "middleTxt1";
inline constexpr std::string_view kTaskLine = "middleTxt2";
// The button's text and the reward text lie inside this object, hence the "right/" in the two
// paths that follow.
inline constexpr std::string_view kRowBtn = "right";
inline constexpr std::string_view kRowBtnText = "right/btnTxt";
inline constexpr std::string_view kReward = "right/rewardtxt";
// Rows appear as samples from the first and the last, written out in full because the prefix and
// number are otherwise joined at run time. A change to the row layout has to be repeated in these
// literals.
inline constexpr std::string_view kAll[] = {kCloseBtn,
                                            kBg,
                                            kTitle,
                                            kFooter,
                                            "Bg/ScrollView/Viewport/Content/task1/itemImg",
                                            "Bg/ScrollView/Viewport/Content/task1/right/rewardtxt",
                                            "Bg/ScrollView/Viewport/Content/task6/itemNum",
                                            "Bg/ScrollView/Viewport/Content/task6/right/btnTxt"};
}  // namespace DailyPlayUIPaths

namespace DailyChallengeInfoPaths {
inline constexpr std::string_view kCloseBtn = "CloseBtn";
// Rows item1 .. item9 below this.
inline constexpr std::string_view kRowPrefix = "Scroll View/Viewport/Content/item";
// DailyChallengeInfo passes the row as the parent for this name and for kValue, so neither carries
// the row's path.
inline constexpr std::string_view kCaption = "txt1";
inline constexpr std::string_view kValue = "txt2";
// "Scroll View" has a space here and in the trophy paths, while the daily play and rank paths use
// "ScrollView"; a path copied between namespaces needs the right form.
inline constexpr std::string_view kHeading1 = "Scroll View/Viewport/Content/bg1/Text";
inline constexpr std::string_view kHeading2 = "Scroll View/Viewport/Content/bg2/Text";
inline constexpr std::string_view kAll[] = {kCloseBtn, kHeading1, kHeading2, "Scroll View/Viewport/Content/item1/txt1",
                                            "Scroll View/Viewport/Content/item9/txt2"};
}  // namespace DailyChallengeInfoPaths

namespace DailyChallengeTrophyPaths {
// Lower case here, whereas the daily play and rank templates use "Bg".
inline constexpr std::string_view kBg = "bg";
inline constexpr std::string_view kCloseBtn = "bg/CloseBtn";
inline constexpr std::string_view kYear = "bg/Year";
inline constexpr std::string_view kTitle = "bg/title";
// Trophies 0 .. 11 below this, each with "Text" and "Image".
inline constexpr std::string_view kTrophyPrefix = "bg/Scroll View/Viewport/Content/DailyChangeTrophyItem/Trophy/";
// Goes below a numbered trophy. The prefix above ends with a slash, so the number is a path part
// of its own and another slash must follow it, as in "Trophy/0/Image".
inline constexpr std::string_view kText = "Text";
inline constexpr std::string_view kImage = "Image";
inline constexpr std::string_view kAll[] = {kBg, kCloseBtn, kYear, kTitle,
                                            "bg/Scroll View/Viewport/Content/DailyChangeTrophyItem/Trophy/0/Image",
                                            "bg/Scroll View/Viewport/Content/DailyChangeTrophyItem/Trophy/11/Text"};
}  // namespace DailyChallengeTrophyPaths

namespace DailyRankUIPaths {
// A sibling of the background here, while the trophy template has its close button inside "bg".
inline constexpr std::string_view kCloseBtn = "CloseBtn";
inline constexpr std::string_view kBg = "Bg";
inline constexpr std::string_view kTitle = "Bg/Text";
// The player's own entry is a fixed object outside the list. Its parts have the same last names as
// those of a list row, but these paths start at the template root.
inline constexpr std::string_view kMyIndex = "Bg/myRank/index";
inline constexpr std::string_view kMyName = "Bg/myRank/name";
inline constexpr std::string_view kMyScore = "Bg/myRank/score";
inline constexpr std::string_view kMyMedal = "Bg/myRank/medal";
// The leaderboard list (ScrollRect, ScrollContent, ScrollMain) and its rows.
inline constexpr std::string_view kList = "Bg/ScrollView";
// A template name rather than a path, so it is not in kAll; the four names after it are relative
// to one row.
inline constexpr std::string_view kRowTemplate = "DailyRankItem";
inline constexpr std::string_view kRowMedal = "medal";
inline constexpr std::string_view kRowIndex = "index";
inline constexpr std::string_view kRowName = "name";
inline constexpr std::string_view kRowScore = "score";
inline constexpr std::string_view kAll[] = {kCloseBtn, kBg, kTitle, kMyIndex, kMyName, kMyScore, kMyMedal, kList};
}  // namespace DailyRankUIPaths

// Pictures: sprites of sheets in group "textures", bundle "textures" (the
// hand in group and bundle "preload").
namespace DailySprites {
// Sprite names count from 1 but the trophy objects from 0 to 11, so one index cannot serve
// unchanged for both.
inline constexpr std::string_view kTrophySheet = "otherUI3";  // "trophy1" .. "trophy12"
inline constexpr std::string_view kMedalSheet = "otherUI2";
// The constants' numbers do not follow the sprite names: kMedal1 is "img_Medal3" and kMedal3 has
// no digit at all. Use the constants instead of building a name from a number.
inline constexpr std::string_view kMedal1 = "img_Medal3";
inline constexpr std::string_view kMedal2 = "img_Medal2";
inline constexpr std::string_view kMedal3 = "img_Medal";
inline constexpr std::string_view kTaskOpen = "btn_vip_play";
inline constexpr std::string_view kTaskDone = "btn_vip_play_2";
// These three names contain spaces and differ in capitals, so they cannot be derived from one
// another.
inline constexpr std::string_view kRank1 = "img_gold medal";
inline constexpr std::string_view kRank2 = "img_Silver medal";
inline constexpr std::string_view kRank3 = "img_Bronze Medal";
inline constexpr std::string_view kStartSheet = "otherUIWood";
inline constexpr std::string_view kStart = "Play-kuaiwood";
inline constexpr std::string_view kReplay = "replayPlay-kuaiwood";
inline constexpr std::string_view kHandSheet = "loadingUIWood";
// The spelling is part of the lookup key; change it only together with the sprite's name in the
// sheet.
inline constexpr std::string_view kHand1 = "turorialhand1";
inline constexpr std::string_view kHand2 = "turorialhand2";
}  // namespace DailySprites
