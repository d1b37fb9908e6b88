/*
 * Gives a day its six tasks: the constructor only decides from the key which table applies, and
 * the draw then copies a fixed row or picks count and number within a row's ranges. Drawing again
 * replaces numbers and counts but leaves the completion marks alone.
 */
#include "screens/DailyChallenge/DailyDateItem.h"

#include "engine/core/Random.h"

namespace {

struct FixedTask {
  int number, count;
};
constexpr FixedTask kGreenHandTasks[DailyDateItem::kTaskCount] = {{15, 5}, {16, 5}, {17, 5},
                                                                  {17, 10}, {18, 10}, {19, 10}};

// The other days: number in [numberMin, numberMax), count in [countMin, countMax).
struct RandomTask {
  int numberMin, numberMax, countMin, countMax;
};
constexpr RandomTask kRandomTasks[DailyDateItem::kTaskCount] = {
    {20, 21, 4, 6}, {21, 24, 1, 4}, {24, 27, 2, 3}, {27, 29, 2, 3}, {29, 31, 2, 3}, {31, 36, 1, 2}};

}  // namespace

// The last two digits of the key are the day of the month: 20240302 gives 2 and the fixed set,
// 20240303 gives 3 and random draws.
DailyDateItem::DailyDateItem(int dayKey) : isGreenHand(dayKey % 100 < 3) {}

void DailyDateItem::InitRandomNumCount() {
  for (int i = 0; i < kTaskCount; ++i) InitRandomNumCountByIndex(i);
}

void DailyDateItem::InitRandomNumCountByIndex(int index) {
  if (index < 0 || index >= kTaskCount) return;
  if (isGreenHand) {
    TaskNum[index] = kGreenHandTasks[index].number;
    TaskCount[index] = kGreenHandTasks[index].count;
    return;
  }
  const RandomTask& task = kRandomTasks[index];
  // The count is drawn before the number; fixed values draw nothing.
  TaskCount[index] = task.countMax - task.countMin == 1 ? task.countMin : engine::Random::Range(task.countMin, task.countMax);
  // Row 0 has numbers 20 to 21, upper end excluded, so its number is 20 without a draw.
  TaskNum[index] =
      task.numberMax - task.numberMin == 1 ? task.numberMin : engine::Random::Range(task.numberMin, task.numberMax);
}
