#pragma once
// One day of the daily challenge: six tasks, each a target number to reach a
// given number of times in one daily game, and whether it is done.
#include <array>

class DailyDateItem {
 public:
  static constexpr int kTaskCount = 6;

  // dayKey is year * 10000 + month * 100 + day. No tasks are drawn yet.
  explicit DailyDateItem(int dayKey);

  // Draws all six tasks (the fixed beginner set on the 1st and 2nd of a month).
  void InitRandomNumCount();
  // Draws task index (0..5); anything else is ignored.
  void InitRandomNumCountByIndex(int index);

  std::array<int, kTaskCount> TaskNum{};
  std::array<int, kTaskCount> TaskCount{};
  // 1 = done; the game writes only 0 and 1, a stored file may hold others.
  std::array<int, kTaskCount> TaskIsComplete{};
  // The 1st and 2nd of every month (and key 0).
  bool isGreenHand = false;
};
