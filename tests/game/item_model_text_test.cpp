// The saved-game texts: building the line from a board, and reading blocks,
// links and numbers back from possibly damaged text.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/ItemModel.h"

namespace {

constexpr int kNone = -100;  // no link on that side

// A block at cell with number, linked up, down, left and right to the given cells.
SavedBlock B(int cell, int number, int up = kNone, int down = kNone, int left = kNone, int right = kNone) {
  SavedBlock block{cell, number, {}};
  const int sides[4] = {up, down, left, right};
  for (int i = 0; i < 4; ++i)
    if (sides[i] != kNone) block.links[i] = sides[i];
  return block;
}

TEST(ItemModelText, GoldenLine) {
  // A 5 in cell 0 linked to a 6 in cell 1, a 7 in cell 6 (above the 5, not linked),
  // score 12, a normal game without a daily task, the calendar on 17 May 2024.
  std::vector<SavedBlock> board = {B(0, 5, kNone, kNone, kNone, 1), B(1, 6, kNone, kNone, 0), B(6, 7)};
  SavedDaily daily{0, 0, 0, 0, 2024, 5, 17};
  EXPECT_EQ(ItemModel::SaveLine(board, 12, GameType::Normal, daily), "0_5|1_6|6_7,0_1,12,0,0,0,0,0,2024,5,17");
}

TEST(ItemModelText, EmptyBoardAndNegativeValues) {
  SavedDaily daily{9, 3, 2, -1, 2025, 12, 31};
  EXPECT_EQ(ItemModel::SaveLine({}, -40, GameType::DailyChallenge, daily), ",,-40,1,9,3,2,-1,2025,12,31");
}

struct LinksCase {
  const char* name;
  std::vector<SavedBlock> board;
  const char* items;
  const char* links;
};

class ItemModelLinks : public ::testing::TestWithParam<LinksCase> {};

TEST_P(ItemModelLinks, BuildsEachLinkOnce) {
  const LinksCase& c = GetParam();
  EXPECT_EQ(ItemModel::ItemsText(c.board), c.items);
  EXPECT_EQ(ItemModel::LinksText(c.board), c.links);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, ItemModelLinks,
    ::testing::Values(
        LinksCase{"NoBlocks", {}, "", ""},
        LinksCase{"NoLinks", {B(3, 2), B(4, 9)}, "3_2|4_9", ""},
        // A group of three: 0 right to 1, 1 up to 7. Each link is written
        // from the first block that meets it, in the order up, down, left, right.
        LinksCase{"GroupOfThree", {B(7, 4, kNone, 1), B(0, 2, kNone, kNone, kNone, 1), B(1, 3, 7, kNone, 0)},
                  "7_4|0_2|1_3", "7_1|0_1"},
        LinksCase{"SidesInOrder", {B(7, 1, 13, 1, 6, 8), B(13, 2, kNone, 7), B(1, 3, 7), B(6, 4, kNone, kNone, kNone, 7),
                                   B(8, 5, kNone, kNone, 7)},
                  "7_1|13_2|1_3|6_4|8_5", "7_13|7_1|7_6|7_8"},
        // A one-sided link (the partner does not point back) is still written once.
        LinksCase{"OneSided", {B(2, 1, kNone, kNone, kNone, 3), B(3, 2)}, "2_1|3_2", "2_3"},
        // Two blocks on one cell: both are listed, only the first one's links count.
        LinksCase{"DoubledCell", {B(0, 5, kNone, kNone, kNone, 1), B(0, 8, 6), B(1, 6, kNone, kNone, 0), B(6, 3, kNone, 0)},
                  "0_5|0_8|1_6|6_3", "0_1|6_0"},
        // A block of the rising row (cells -6..-1) keeps its cell as it is.
        LinksCase{"RisingRow", {B(-6, 4, 0), B(0, 7, kNone, -6)}, "-6_4|0_7", "-6_0"}),
    [](const auto& info) { return info.param.name; });

TEST(ItemModelText, ParseIntTakesWhole32BitIntegersOnly) {
  const std::vector<std::pair<const char*, std::optional<int>>> cases = {
      {"12", 12},          {"-3", -3},        {"+7", 7},
      {" 5\t", 5},         {"0", 0},          {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},       {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},          {"99999999999", std::nullopt},
      {"", std::nullopt},  {" ", std::nullopt}, {"1.0", std::nullopt},
      {"1,0", std::nullopt}, {"x", std::nullopt}, {"+-1", std::nullopt},
      {"--1", std::nullopt}, {"0x10", std::nullopt}, {"1 2", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ItemModel::ParseInt(text), expected) << '"' << text << '"';
}

struct BlocksCase {
  const char* name;
  const char* items;
  std::vector<RestoredBlock> blocks;
};

class ItemModelParseBlocks : public ::testing::TestWithParam<BlocksCase> {};

TEST_P(ItemModelParseBlocks, KeepsOnlyWholeEntries) {
  EXPECT_EQ(ItemModel::ParseBlocks(GetParam().items), GetParam().blocks);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ItemModelParseBlocks,
    ::testing::Values(BlocksCase{"Empty", "", {}},
                      BlocksCase{"Plain", "0_5|1_6|47_7", {{0, 5}, {1, 6}, {47, 7}}},
                      BlocksCase{"FirstEntryOfACellWins", "3_4|2_2|3_9", {{3, 4}, {2, 2}}},
                      // The first entry of cell 3 has number 0: it makes no block and
                      // still hides the second one.
                      BlocksCase{"ZeroNumberHoldsItsCell", "3_0|3_5|4_1", {{4, 1}}},
                      BlocksCase{"NumbersBelowOne", "1_0|2_-4|5_1", {{5, 1}}},
                      BlocksCase{"CellsOffTheBoard", "-1_5|48_6|-6_2|9_3", {{9, 3}}},
                      BlocksCase{"ExtraPiecesIgnored", "4_5_9|6_2_x", {{4, 5}, {6, 2}}},
                      BlocksCase{"NotNumbers", "x_5|4_y|_3|4_|7", {}},
                      BlocksCase{"TooLargeForAnInt", "4_99999999999|99999999999_4|5_2", {{5, 2}}},
                      // Play never gets beyond 99; a save that has more is damage.
                      BlocksCase{"BeyondWhatPlayReaches", "0_2147483647|1_99|2_100|3_2147483646", {{1, 99}}},
                      BlocksCase{"TrailingAndDoubleSeparators", "0_5||1_6|", {{0, 5}, {1, 6}}}),
    [](const auto& info) { return info.param.name; });

struct LinksParseCase {
  const char* name;
  const char* links;
  std::vector<std::pair<int, int>> pairs;
};

class ItemModelParseLinks : public ::testing::TestWithParam<LinksParseCase> {};

TEST_P(ItemModelParseLinks, KeepsTwoDifferentCellsOnly) {
  EXPECT_EQ(ItemModel::ParseLinks(GetParam().links), GetParam().pairs);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ItemModelParseLinks,
    ::testing::Values(LinksParseCase{"Empty", "", {}},
                      LinksParseCase{"Plain", "0_1|0_6|46_47", {{0, 1}, {0, 6}, {46, 47}}},
                      LinksParseCase{"SameCellTwice", "5_5|5_6", {{5, 6}}},
                      LinksParseCase{"OffTheBoard", "-1_0|47_48|0_-6|2_3", {{2, 3}}},
                      LinksParseCase{"WrongPieceCount", "0_1_2|3|4_5", {{4, 5}}},
                      LinksParseCase{"NotNumbers", "a_1|1_b|_2|8_9", {{8, 9}}},
                      LinksParseCase{"TooLargeForAnInt", "4294967297_1|1_2", {{1, 2}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
