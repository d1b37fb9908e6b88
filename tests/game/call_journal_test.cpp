/*
 * Checks that a capacity set on the call journal drops the oldest entries, both those already
 * recorded and those added later, and that the bound is gone in the next test world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/CallJournal.h"
#include "tests/support/World.h"

namespace {

std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (const auto& e : CallJournal::Entries()) out.push_back(e.name);
  return out;
}

TEST(CallJournalTest, ABoundKeepsTheNewestCallsAndTheResetLiftsIt) {
  {
    testing_world::World world;
    for (const char* n : {"a", "b", "c"}) CallJournal::Record(n);
    CallJournal::SetCapacity(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "c"}));
    // d pushes out b, e pushes out c and f pushes out d, so d counts 0 although it was recorded.
    for (const char* n : {"d", "e", "f"}) CallJournal::Record(n, {"1"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"e", "f"}));
    EXPECT_EQ(CallJournal::Count("d"), 0);
    EXPECT_EQ(CallJournal::Entries().back().Text(), "f(1)");
  }
  testing_world::World next;  // the next test records without a bound
  for (int i = 0; i < 5; ++i) CallJournal::Record("g");
  EXPECT_EQ(CallJournal::Count("g"), 5);
}

}  // namespace
