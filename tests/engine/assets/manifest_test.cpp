/*
 * Checks which bundle names are accepted, which dependency graphs and start-up queues can be
 * planned, and how a manifest survives its JSON form. PlanBundles takes the bundles and the queue
 * and gives back either a manifest or an error text, so the table of cases looks at one or the
 * other. The later tests ask a manifest for its dependencies, first one that PlanBundles built,
 * then ones that Manifest::Parse read back from text.
 */
#include <gtest/gtest.h>

#include "engine/assets/Manifest.h"
#include "engine/core/Log.h"

namespace {

using namespace engine::bundle;

TEST(BundleNames, OnlyNamesInsideTheBundleFolderAreSafe) {
  for (const char* ok : {"preload/preload.ab", "prefabs/game.ab", "a", "x/y/z.ab", "Image (1)"}) EXPECT_TRUE(IsSafeName(ok)) << ok;
  // The rule looks at the path piece by piece, not at where it ends up: "a/../b.ab" would resolve
  // inside the folder and is still refused. "a//b" and "a/" fail for an empty piece.
  for (const char* bad : {"", "..", "../x.ab", "a/../b.ab", "a/..", "/etc/passwd", "a\\b.ab", "a//b", "a/", "./a",
                          "a:b", "a\nb"})
    EXPECT_FALSE(IsSafeName(bad)) << bad;
}

struct PlanCase {
  const char* what;
  std::vector<BundlePlanInput> bundles;
  std::vector<std::string> queue;
  const char* errorPart;  // nullptr = accepted
};

class BundlePlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(BundlePlan, ChecksTheGraph) {
  const auto& c = GetParam();
  auto r = PlanBundles(c.bundles, c.queue);
  if (!c.errorPart) {
    EXPECT_TRUE(r.manifest) << r.error;
  } else {
    EXPECT_FALSE(r.manifest);
    // Only a part of the message is compared, so its other wording may change without breaking the
    // case.
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
  }
}

// The queue is a load order: what a bundle needs must stand before it. In the indirect case c
// needs d, but the queue runs a, c, b, d, so c would wait for a bundle that comes two places
// later, and the error names 'd/d.ab'. An empty queue leaves just the checks on names and graph.
INSTANTIATE_TEST_SUITE_P(
    Cases, BundlePlan,
    ::testing::Values(
        PlanCase{"accepted", {{"a/a.ab", {"x", "y"}, {}}, {"b/b.ab", {"x"}, {"a/a.ab"}}}, {"a/a.ab", "b/b.ab"}, nullptr},
        PlanCase{"duplicate name", {{"a/a.ab", {"x", "y", "x"}, {}}}, {}, "holds the name 'x' twice"},
        PlanCase{"unknown dependency", {{"a/a.ab", {}, {"b/b.ab"}}}, {}, "unknown bundle 'b/b.ab'"},
        PlanCase{"self dependency", {{"a/a.ab", {}, {"a/a.ab"}}}, {}, "depends on itself"},
        PlanCase{"cycle",
                 {{"a/a.ab", {}, {"b/b.ab"}}, {"b/b.ab", {}, {"c/c.ab"}}, {"c/c.ab", {}, {"a/a.ab"}}},
                 {},
                 "dependency cycle"},
        PlanCase{"bad bundle name", {{"../a.ab", {}, {}}}, {}, "bad bundle name"},
        PlanCase{"backslash", {{"a\\a.ab", {}, {}}}, {}, "bad bundle name"},
        PlanCase{"leading slash", {{"/a/a.ab", {}, {}}}, {}, "bad bundle name"},
        PlanCase{"bad dependency name", {{"a/a.ab", {}, {"../b.ab"}}}, {}, "bad dependency"},
        PlanCase{"start-up bundle needs a later one",
                 {{"a/a.ab", {}, {"b/b.ab"}}, {"b/b.ab", {}, {}}},
                 {"a/a.ab", "b/b.ab"},
                 "would stall"},
        PlanCase{"start-up bundle needs one outside the queue",
                 {{"a/a.ab", {}, {"c/c.ab"}}, {"c/c.ab", {}, {}}},
                 {"a/a.ab"},
                 "would stall"},
        PlanCase{"indirect dependency loaded later",
                 {{"a/a.ab", {}, {}}, {"b/b.ab", {}, {"c/c.ab"}}, {"c/c.ab", {}, {"d/d.ab"}}, {"d/d.ab", {}, {}}},
                 {"a/a.ab", "c/c.ab", "b/b.ab", "d/d.ab"},
                 "'d/d.ab'"},
        PlanCase{"missing start-up bundle", {{"a/a.ab", {}, {}}}, {"a/a.ab", "z/z.ab"}, "does not exist"}),
    [](const auto& info) {
      // gtest takes letters, digits and underscores in a case name and wants each name once, so
      // "start-up bundle needs a later one" becomes "start_up_bundle_needs_a_later_one". Two
      // descriptions that differ in punctuation alone would clash.
      std::string n = info.param.what;
      for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(BundlePlanOrder, ListsEveryDependencyDeepestFirst) {
  auto r = PlanBundles({{"top/top.ab", {}, {"mid/mid.ab", "side/side.ab"}},
                        {"mid/mid.ab", {}, {"base/base.ab"}},
                        {"side/side.ab", {}, {"base/base.ab"}},
                        {"base/base.ab", {}, {}}},
                       {});
  ASSERT_TRUE(r.manifest) << r.error;
  auto deps = r.manifest->AllDependencies("top/top.ab");
  ASSERT_TRUE(deps);
  // base is reached through both mid and side but is listed once, ahead of both; top itself is not
  // in its own list.
  EXPECT_EQ(*deps, (std::vector<std::string>{"base/base.ab", "mid/mid.ab", "side/side.ab"}));
  EXPECT_EQ(*r.manifest->AllDependencies("base/base.ab"), std::vector<std::string>{});
  // An unknown bundle gives no list at all, which callers can tell from the empty list of a bundle
  // without dependencies.
  EXPECT_FALSE(r.manifest->AllDependencies("nope/nope.ab"));
}

TEST(ManifestText, RoundTripsAndRefusesNamesOutsideTheBundleFolder) {
  Manifest m;
  m.Set("a/a.ab", {"b/b.ab"});
  m.Set("b/b.ab", {});
  auto back = Manifest::Parse(m.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back->AllDependencies("a/a.ab"), std::vector<std::string>{"b/b.ab"});

  engine::LogCapture log;
  auto hostile = Manifest::Parse(
      R"({"bundles": {"../../etc/x.ab": [], "a/a.ab": ["/etc/passwd", "b\\c.ab", "ok/ok.ab", 5]}})");
  ASSERT_TRUE(hostile);
  EXPECT_FALSE(hostile->Has("../../etc/x.ab"));
  EXPECT_EQ(*hostile->AllDependencies("a/a.ab"), std::vector<std::string>{"ok/ok.ab"});
  // The four are the bundle key "../../etc/x.ab" and, from the list of a/a.ab, "/etc/passwd", the
  // name with the backslash and the number 5. A bad entry is dropped alone: ok/ok.ab stays,
  // although no bundle of that name is listed.
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "refused"), 4);
  EXPECT_FALSE(Manifest::Parse("[1, 2]"));
}

}  // namespace
