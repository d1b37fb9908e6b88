/*
 * Feeds lists of argument strings to the parser and checks the options that come back. One test
 * covers a full valid set, an empty list and an empty file name; the other covers lists that must
 * be refused. The result tests as true on success and false on refusal, and the reason for a
 * refusal arrives in the string the caller passes in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

using app::ParseCommandLine;

TEST(CommandLine, EveryOptionOfTheContract) {
  std::string error;
  // The seed 4294967295 is the largest 32-bit unsigned value, so it must not pass through a signed
  // type; the next test refuses 4294967296.
  auto o = ParseCommandLine({"--headless", "--frames", "36000", "--seed", "4294967295", "--data-dir", "/tmp/d",
                             "--size", "1080x2160", "--lang", "zh_CN", "--screenshot", "out.png", "--autoplay",
                             "--settings", "s.json", "--sim", "sim.json"},
                            error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 36000);
  EXPECT_EQ(o->seed, 4294967295u);
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->width, 1080);
  EXPECT_EQ(o->height, 2160);
  EXPECT_EQ(o->lang, "zh_CN");
  EXPECT_EQ(o->screenshot, "out.png");
  EXPECT_TRUE(o->screenshotRequested);
  EXPECT_TRUE(o->autoplay);
  EXPECT_EQ(o->settings, "s.json");
  EXPECT_EQ(o->sim, "sim.json");

  auto defaults = ParseCommandLine({}, error);
  ASSERT_TRUE(defaults);
  EXPECT_FALSE(defaults->headless);
  EXPECT_FALSE(defaults->frames);
  EXPECT_FALSE(defaults->seed);
  EXPECT_EQ(defaults->width, 540);
  EXPECT_EQ(defaults->height, 960);
  EXPECT_FALSE(defaults->screenshotRequested);

  // An empty name is still a request: the run refuses it instead of writing nothing.
  auto empty = ParseCommandLine({"--screenshot", ""}, error);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->screenshotRequested);
  EXPECT_EQ(empty->screenshot, "");
}

TEST(CommandLine, BadInputIsRefusedWithAReason) {
  const std::vector<std::vector<std::string>> cases = {
      {"--frames"},          {"--frames", "-1"},        {"--frames", "12x"},  {"--seed", "4294967296"},
      {"--seed", "-3"},      {"--size", "540"},         {"--size", "8x8"},    {"--size", "99999x100"},
      {"--size", "axb"},     {"--what"},                {"--data-dir"},       {"--sim"},
  };
  for (const auto& args : cases) {
    // A fresh string for each case, so a reason left by an earlier refusal cannot satisfy the
    // check.
    std::string error;
    EXPECT_FALSE(ParseCommandLine(args, error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}
