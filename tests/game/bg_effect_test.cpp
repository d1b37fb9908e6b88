// The animated background: phase timing, the meteor pool, the firefly paths
// and their movement, the tall-screen placement, and the packed "bgres" art
// drawn offscreen.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Folders.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "framework/assets/AssetManager.h"
#include "game/Bg/BgEffect.h"
#include "game/MainDef.h"
#include "tests/support/PackedData.h"
#include "tests/support/World.h"

namespace fs = std::filesystem;
using engine::Vec3;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Markers of one motion trail as template children.
std::string Trail(const std::string& name, const std::vector<Vec3>& markers) {
  nlohmann::json kids = nlohmann::json::array();
  for (size_t i = 0; i < markers.size(); ++i)
    kids.push_back({{"name", "m" + std::to_string(i)}, {"pos", {markers[i].x, markers[i].y}}});
  return nlohmann::json{{"name", name}, {"children", kids}}.dump();
}

std::string Parents(const std::vector<Vec3>& trail1, const std::vector<Vec3>& trail2) {
  auto j = nlohmann::json{{"name", "BgParents"},
                          {"children", {nlohmann::json::parse(Trail("YHC1MotionTrail", trail1)),
                                        nlohmann::json::parse(Trail("YHC2MotionTrail", trail2))}}};
  return j.dump();
}

const std::vector<Vec3> kCurveA = {{-300, 200}, {-100, 500}, {100, -100}, {300, 200}};
const std::vector<Vec3> kCurveB = {{300, 200}, {400, 0}, {0, -300}, {-200, -100}};

float Dist(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class BgEffectTest : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::Screen::SetSize(540, 960);
    templates_ = {
        {"BgParents", Parents({kCurveA[0], kCurveA[1], kCurveA[2], kCurveA[3], kCurveB[0], kCurveB[1], kCurveB[2],
                               kCurveB[3], {1, 1}, {2, 2}},
                              kCurveA)},
        {"MeteorShower", R"({"name": "MeteorShower", "size": [126, 154]})"},
        {"BgUp", R"({"name": "BgUp", "pos": [0, 400]})"},
        {"BgDown", R"({"name": "BgDown", "pos": [0, -300]})"},
        {"yinghuochongUp", R"({"name": "yinghuochongUp"})"},
        {"yinghuochongDown", R"({"name": "yinghuochongDown"})"},
        {"yinghuochongFly", R"({"name": "yinghuochongFly"})"},
    };
    BgEffect::SetTemplateSource([this](const std::string& name) -> std::shared_ptr<engine::Template> {
      auto it = templates_.find(name);
      return it == templates_.end() ? nullptr : engine::Template::Parse(it->second, name, "test");
    });
  }

  BgEffect* Make() {
    engine::Object* o = engine::Object::Create("Bg");
    return o->AddComponent<BgEffect>();
  }
  // Built on its first frame once the skeleton bundles are in.
  BgEffect* Built() {
    BgEffect* bg = Make();
    MainDef::IsSkeletonLoaded = true;
    Step();
    EXPECT_TRUE(bg->IsInit());
    return bg;
  }
  // Built, then straight into the fireflies' phase (one long frame takes the
  // rain timer below 0, the next one switches).
  BgEffect* InFireflies() {
    BgEffect* bg = Make();
    MainDef::IsSkeletonLoaded = true;
    Step(1, 121);
    Step(1, kFrame);
    EXPECT_FALSE(bg->IsRaining());
    return bg;
  }
  static int ActiveMetors(const BgEffect* bg) {
    int n = 0;
    for (const auto& m : bg->MetorList()) n += m->activeSelf() ? 1 : 0;
    return n;
  }

  std::map<std::string, std::string> templates_;
};

TEST_F(BgEffectTest, WaitsForTheSkeletonBundlesAndBuildsOnce) {
  BgEffect* bg = Make();
  Step(5);
  EXPECT_FALSE(bg->IsInit());
  EXPECT_EQ(bg->object()->childCount(), 0);

  MainDef::IsSkeletonLoaded = true;
  Step();
  ASSERT_TRUE(bg->IsInit());
  EXPECT_EQ(bg->object()->childCount(), 1);
  engine::Object* root = bg->BgParents();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name(), "BgParents");
  // The rain parent is drawn in front of every other piece.
  engine::Object* rain = bg->MetorShowerParent();
  ASSERT_TRUE(rain);
  EXPECT_EQ(rain->name(), "RainParent");
  EXPECT_EQ(rain->parent(), root);
  EXPECT_EQ(rain->GetSiblingIndex(), root->childCount() - 1);
  EXPECT_EQ(rain->transform().localPosition(), Vec3(0, 0, 0));
  for (engine::Object* piece : {bg->BgUp(), bg->BgDown(), bg->StaticYHCUp(), bg->StaticYHCDown(), bg->RuningYHC1(),
                                bg->RuningYHC2()}) {
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->parent(), root);
  }
  EXPECT_NE(bg->RuningYHC1(), bg->RuningYHC2());
  // One meteor at once.
  EXPECT_EQ(bg->MetorList().size(), 1u);

  const int children = root->childCount();
  Step(10);
  EXPECT_EQ(root->childCount(), children);
  EXPECT_EQ(bg->object()->childCount(), 1);
}

TEST_F(BgEffectTest, RainsFor120SecondsThenFirefliesFor480SwitchingTheFrameAfterTheTimerGoesBelowZero) {
  // Half-second frames keep the timers exact: the build frame leaves 119.5,
  // frame 240 leaves 0 (not below), frame 241 leaves -0.5, frame 242 switches.
  BgEffect* bg = Make();
  MainDef::IsSkeletonLoaded = true;
  Step(241, 0.5f);
  EXPECT_TRUE(bg->IsRaining());
  EXPECT_FLOAT_EQ(bg->RainingTimer(), -0.5f);
  EXPECT_FALSE(bg->RuningYHC1()->activeSelf());
  Step(1, 0.5f);
  EXPECT_FALSE(bg->IsRaining());
  EXPECT_FLOAT_EQ(bg->YHCTimer(), 480);
  for (engine::Object* fly : {bg->StaticYHCUp(), bg->StaticYHCDown(), bg->RuningYHC1(), bg->RuningYHC2()})
    EXPECT_TRUE(fly->activeSelf()) << fly->name();

  // 480 s: 960 frames to 0, one more below it, then the switch.
  Step(961, 0.5f);
  EXPECT_FALSE(bg->IsRaining());
  EXPECT_FLOAT_EQ(bg->YHCTimer(), -0.5f);
  Step(1, 0.5f);
  EXPECT_TRUE(bg->IsRaining());
  EXPECT_FLOAT_EQ(bg->RainingTimer(), 120);
  for (engine::Object* fly : {bg->StaticYHCUp(), bg->StaticYHCDown(), bg->RuningYHC1(), bg->RuningYHC2()})
    EXPECT_FALSE(fly->activeSelf()) << fly->name();
}

TEST_F(BgEffectTest, NoNewMeteorsWhileTheFirefliesFly) {
  BgEffect* bg = InFireflies();
  const size_t made = bg->MetorList().size();
  Step(600);
  EXPECT_EQ(bg->MetorList().size(), made);
  EXPECT_EQ(ActiveMetors(bg), 0);  // the ones in flight have left
}

struct ScreenCase {
  int w, h;
};
class MeteorBounds : public BgEffectTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(MeteorBounds, StartAtTheTopFall6RightAnd20DownAndLeaveAtTheEdges) {
  const auto [screenW, screenH] = GetParam();
  engine::Screen::SetSize(screenW, screenH);
  // Measured in the background canvas's reference pixels, whatever the window.
  const float w = engine::Canvas::ReferenceSize().x, h = engine::Canvas::ReferenceSize().y;
  ASSERT_GE(h, 1920);  // taller on screens narrower than the board frame
  BgEffect* bg = Built();
  ASSERT_EQ(bg->MetorList().size(), 1u);
  engine::Object* m = bg->MetorList()[0].get();
  EXPECT_EQ(m->parent(), bg->MetorShowerParent());

  // Placed on the build frame, moved once on the same frame.
  const Vec3 p = m->transform().localPosition();
  EXPECT_FLOAT_EQ(p.y, 0.5f * h - 20);
  EXPECT_GE(p.x - 6, -2.0f * w);
  EXPECT_LE(p.x - 6, 0.5f * w);
  Step();
  EXPECT_EQ(m->transform().localPosition(), Vec3(p.x + 6, p.y - 20, 0));

  // The bounds, checked while no new meteor can take the freed one.
  Step(1, 121);
  Step();
  ASSERT_FALSE(bg->IsRaining());
  m->SetActive(true);

  // Lower edge: at or below -(h/2) - 154 after the move.
  const float bottom = -0.5f * h - 154;
  m->transform().SetLocalPosition({0, bottom + 20.5f, 0});
  Step();
  EXPECT_TRUE(m->activeSelf());
  Step();
  EXPECT_FALSE(m->activeSelf());

  // Right edge: x at or beyond 126 + w/2 after the move.
  const float right = 126 + 0.5f * w;
  m->SetActive(true);
  m->transform().SetLocalPosition({right - 6.5f, 0, 0});
  Step();
  EXPECT_TRUE(m->activeSelf());
  m->transform().SetLocalPosition({right - 6, 0, 0});
  Step();
  EXPECT_FALSE(m->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Screens, MeteorBounds,
                         ::testing::Values(ScreenCase{540, 960}, ScreenCase{1080, 1920}, ScreenCase{720, 1600},
                                           ScreenCase{1280, 800}));

TEST_F(BgEffectTest, MeteorPoolNeverExceeds20AndReusesTheLastInactiveOne) {
  engine::Screen::SetSize(1080, 1920);  // a long fall: the pool fills up
  BgEffect* bg = Built();
  size_t most = 0;
  for (int i = 0; i < 600; ++i) {
    Step();
    most = std::max(most, bg->MetorList().size());
    ASSERT_LE(bg->MetorList().size(), 20u);
  }
  EXPECT_EQ(most, 20u);

  // All 20 in flight: nothing is added.
  for (const auto& m : bg->MetorList()) m->SetActive(true);
  bg->AddMetorShower();
  EXPECT_EQ(bg->MetorList().size(), 20u);
  EXPECT_EQ(ActiveMetors(bg), 20);

  // Two free ones: the later of them is taken, placed at the top.
  engine::Object* early = bg->MetorList()[3].get();
  engine::Object* late = bg->MetorList()[12].get();
  early->SetActive(false);
  late->SetActive(false);
  bg->AddMetorShower();
  EXPECT_TRUE(late->activeSelf());
  EXPECT_FALSE(early->activeSelf());
  EXPECT_FLOAT_EQ(late->transform().localPosition().y, 960);
  EXPECT_EQ(bg->MetorList().size(), 20u);
}

TEST_F(BgEffectTest, AfterEachMeteorTheNextWaits50Milliseconds) {
  engine::Screen::SetSize(1080, 1920);
  BgEffect* bg = Make();
  MainDef::IsSkeletonLoaded = true;
  // Quarter-second frames. The build frame adds the first meteor; the timer
  // starts at 0 (not below) and goes to -0.25, so the next frame adds one and
  // waits 0.05, which the frame after takes below 0 again.
  Step(1, 0.25f);
  EXPECT_EQ(bg->MetorList().size(), 1u);
  EXPECT_FLOAT_EQ(bg->MetorTimer(), -0.25f);
  Step(1, 0.25f);
  EXPECT_EQ(bg->MetorList().size(), 2u);
  EXPECT_FLOAT_EQ(bg->MetorTimer(), 0.05f);
  Step(1, 0.25f);
  EXPECT_EQ(bg->MetorList().size(), 2u);
  Step(1, 0.25f);
  EXPECT_EQ(bg->MetorList().size(), 3u);
}

TEST(BgEffectCurve, GivesTheEndpointsAnd99PointsBetween) {
  const Vec3 s{-300, 200, 7}, c1{-100, 500, 7}, c2{100, -100, 7}, e{300, 200, 7};
  auto curve = BgEffect::GetBezierCurve(s, c1, c2, e);
  ASSERT_EQ(curve.size(), 101u);
  EXPECT_EQ(curve.front(), Vec3(-300, 200, 0));
  EXPECT_EQ(curve.back(), e);  // the end point itself
  // t = 0.5: (s + 3 c1 + 3 c2 + e) / 8 (t grown by steps of 0.01, hence the tolerance).
  EXPECT_NEAR(curve[50].x, 0, 0.05f);
  EXPECT_NEAR(curve[50].y, (200 + 1500 - 300 + 200) / 8.0f, 0.05f);
  EXPECT_EQ(curve[50].z, 0);
  // The last computed point is t = 0.99, just short of the end.
  const double t = 0.99, u = 1 - t;
  EXPECT_NEAR(curve[99].x, u * u * u * s.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * e.x, 0.05);
  EXPECT_NEAR(curve[99].y, u * u * u * s.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * e.y, 0.05);
  EXPECT_GT(Dist(curve[99], e), 1);
  for (size_t i = 1; i < curve.size(); ++i) EXPECT_LT(Dist(curve[i - 1], curve[i]), 25) << i;
}

TEST_F(BgEffectTest, FlyPathsComeFromTheMarkersFourAtATime) {
  BgEffect* bg = Built();
  // Trail 1: two full groups and two stray markers (ignored); trail 2: one group.
  const auto& p1 = bg->YHC1FlyPath();
  ASSERT_EQ(p1.size(), 202u);
  auto a = BgEffect::GetBezierCurve(kCurveA[0], kCurveA[1], kCurveA[2], kCurveA[3]);
  auto b = BgEffect::GetBezierCurve(kCurveB[0], kCurveB[1], kCurveB[2], kCurveB[3]);
  for (size_t i = 0; i < 101; ++i) {
    EXPECT_EQ(p1[i], a[i]) << i;
    EXPECT_EQ(p1[101 + i], b[i]) << i;
  }
  EXPECT_EQ(bg->YHC2FlyPath(), a);

  // Firefly 1 starts on point 0, firefly 2 on point 10.
  EXPECT_EQ(bg->Fly1PosIndex(), 0);
  EXPECT_EQ(bg->Fly2PosIndex(), 10);
  EXPECT_EQ(bg->RuningYHC1()->transform().localPosition(), p1[0]);
  EXPECT_EQ(bg->RuningYHC2()->transform().localPosition(), a[10]);
}

TEST_F(BgEffectTest, MarkersAreListedDepthFirst) {
  // A marker nested under another counts right after it.
  templates_["BgParents"] = R"({"name": "BgParents", "children": [
      {"name": "YHC1MotionTrail", "children": [
        {"name": "s", "pos": [0, 0], "children": [{"name": "c1", "pos": [0, 100]}]},
        {"name": "c2", "pos": [100, 100]}, {"name": "e", "pos": [100, 0]}]},
      {"name": "YHC2MotionTrail"}]})";
  BgEffect* bg = Built();
  EXPECT_EQ(bg->YHC1FlyPath(), BgEffect::GetBezierCurve({0, 0}, {0, 100}, {100, 100}, {100, 0}));
}

TEST_F(BgEffectTest, FirefliesMove2PerFrameFirstForwardSecondBackwardAndWrap) {
  BgEffect* bg = InFireflies();
  const auto& path1 = bg->YHC1FlyPath();
  const auto& path2 = bg->YHC2FlyPath();
  const int n1 = static_cast<int>(path1.size()), n2 = static_cast<int>(path2.size());
  engine::Object* fly1 = bg->RuningYHC1();
  engine::Object* fly2 = bg->RuningYHC2();
  bool wrapped1 = false, wrapped2 = false;
  // Over 202 points a few pixels apart, one lap takes some thousand frames.
  for (int frame = 0; frame < 12000 && !(wrapped1 && wrapped2); ++frame) {
    const int i1 = bg->Fly1PosIndex(), i2 = bg->Fly2PosIndex();
    const Vec3 at1 = fly1->transform().localPosition(), at2 = fly2->transform().localPosition();
    Step();
    const Vec3 now1 = fly1->transform().localPosition(), now2 = fly2->transform().localPosition();
    ASSERT_LE(Dist(at1, now1), 2.0001f);
    ASSERT_LE(Dist(at2, now2), 2.0001f);
    // Either it moved towards its point, or it stood and took the next one.
    if (bg->Fly1PosIndex() == i1) {
      ASSERT_LE(Dist(now1, path1[i1]), Dist(at1, path1[i1]));
    } else {
      ASSERT_EQ(now1, at1);
      ASSERT_EQ(bg->Fly1PosIndex(), (i1 + 1) % n1);
      wrapped1 = wrapped1 || bg->Fly1PosIndex() == 0;
    }
    if (bg->Fly2PosIndex() == i2) {
      ASSERT_LE(Dist(now2, path2[i2]), Dist(at2, path2[i2]));
    } else {
      ASSERT_EQ(now2, at2);
      ASSERT_EQ(bg->Fly2PosIndex(), (i2 + n2 - 1) % n2);
      wrapped2 = wrapped2 || bg->Fly2PosIndex() == n2 - 1;
    }
  }
  EXPECT_TRUE(wrapped1);
  EXPECT_TRUE(wrapped2);
}

TEST_F(BgEffectTest, AFireflyLevelWithItsPointTakesTheNextOneWithoutMoving) {
  // A vertical path: x always matches, so the firefly only steps through the points.
  templates_["BgParents"] = Parents({{0, 0}, {0, 100}, {0, 200}, {0, 300}}, kCurveA);
  BgEffect* bg = InFireflies();
  const Vec3 start = bg->RuningYHC1()->transform().localPosition();
  const int index = bg->Fly1PosIndex();
  Step(5);
  EXPECT_EQ(bg->RuningYHC1()->transform().localPosition(), start);
  EXPECT_EQ(bg->Fly1PosIndex(), index + 5);
}

TEST_F(BgEffectTest, FirefliesWithoutAPathStayPut) {
  // Three markers make no curve; the second trail is missing altogether.
  templates_["BgParents"] =
      nlohmann::json{{"name", "BgParents"},
                     {"children", {nlohmann::json::parse(Trail("YHC1MotionTrail", {{0, 0}, {10, 10}, {20, 0}}))}}}
          .dump();
  engine::LogCapture log;
  BgEffect* bg = InFireflies();
  EXPECT_TRUE(bg->YHC1FlyPath().empty());
  EXPECT_TRUE(bg->YHC2FlyPath().empty());
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "YHC2MotionTrail"), 1);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "YHC1MotionTrail"), 1);
  const Vec3 at1 = bg->RuningYHC1()->transform().localPosition();
  const Vec3 at2 = bg->RuningYHC2()->transform().localPosition();
  Step(30);
  EXPECT_EQ(bg->Fly1PosIndex(), 0);
  EXPECT_EQ(bg->Fly2PosIndex(), 0);
  EXPECT_EQ(bg->RuningYHC1()->transform().localPosition(), at1);
  EXPECT_EQ(bg->RuningYHC2()->transform().localPosition(), at2);
  EXPECT_TRUE(bg->RuningYHC2()->activeSelf());
}

TEST_F(BgEffectTest, AMissingMeteorTemplateIsLoggedOnceAndTheRestRuns) {
  templates_.erase("MeteorShower");
  engine::LogCapture log;
  BgEffect* bg = Built();
  Step(120);
  EXPECT_TRUE(bg->MetorList().empty());
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "MeteorShower"), 1);
  EXPECT_TRUE(bg->BgUp());
}

struct PlacementCase {
  int w, h;
  bool tall;
};
class BgPlacement : public BgEffectTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(BgPlacement, TallScreensSqueezeTheBackgroundTo90PercentAndMoveItApart) {
  const auto [w, h, tall] = GetParam();
  engine::Screen::SetSize(w, h);
  BgEffect* bg = Built();
  const engine::Transform& up = bg->BgUp()->transform();
  const engine::Transform& down = bg->BgDown()->transform();
  if (tall) {
    EXPECT_EQ(up.localScale(), Vec3(0.9f, 0.9f, 1));
    EXPECT_EQ(down.localScale(), Vec3(0.9f, 0.9f, 1));
    EXPECT_EQ(up.localPosition(), Vec3(0, 100, 0));
    EXPECT_EQ(down.localPosition(), Vec3(0, -75, 0));
  } else {
    EXPECT_EQ(up.localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(down.localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(up.localPosition(), Vec3(0, 10, 0));
    EXPECT_EQ(down.localPosition(), Vec3(0, -300, 0));  // as the template has it
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, BgPlacement,
                         ::testing::Values(PlacementCase{540, 960, false}, PlacementCase{1080, 2159, false},
                                           PlacementCase{1080, 2160, true}, PlacementCase{1080, 2400, true},
                                           PlacementCase{1280, 800, false}));

// The packed "bgres" bundle through the game's asset loader, drawn offscreen.
class PackedBackground : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_TRUE(testing_world::UsePackedData()) << "SKORVAT_DATA is not set";
    data_ = testing_world::PackedDataDir();
    bool loaded = false;
    ZQGameFrameworkHelper::AssetHelper::AssetManager::GetInstance()->LoadAssetBundleEX(
        "bgres", "bgres", [&](const std::string&) { loaded = true; });
    for (int i = 0; i < 30 && !loaded; ++i) Step();
    ASSERT_TRUE(loaded);
  }
  // Keeps a screenshot where SKORVAT_SHOTS names a folder.
  static void Keep(engine::OffscreenRenderer& r, const std::string& name) {
    if (const char* dir = std::getenv("SKORVAT_SHOTS")) {
      EXPECT_TRUE(r.SaveScreenshot((fs::path(dir) / name).string()));
    }
  }
  fs::path data_;
};

class PackedScreens : public PackedBackground, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // Steps the frames drawing only the last one.
  void StepDrawn(engine::OffscreenRenderer& r, int frames) {
    r.SetRasteriseEveryFrame(false);
    Step(frames - 1);
    r.SetRasteriseEveryFrame(true);
    Step();
  }
  // Every row of a few columns is covered by the background.
  static void ExpectCovered(const engine::OffscreenRenderer& r, int w, int h) {
    for (int x : {2, w / 4, w / 2, w - 3}) {
      int holes = 0;
      for (int y = 0; y < h; ++y) holes += r.PixelAt(x, y) == engine::Pixel{0, 0, 0, 0} ? 1 : 0;
      EXPECT_EQ(holes, 0) << "column " << x;
    }
  }
};

TEST_P(PackedScreens, BuildsEveryPieceAndDrawsRainThenFireflies) {
  const auto [w, h] = GetParam();
  engine::OffscreenRenderer renderer(w, h);
  ASSERT_TRUE(renderer.ok());
  renderer.Attach();
  engine::Object* canvas = engine::Object::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::Object* holder = engine::Object::Create("Bg", canvas);
  BgEffect* bg = holder->AddComponent<BgEffect>();
  const std::string size = std::to_string(w) + "x" + std::to_string(h);

  engine::LogCapture log;
  MainDef::IsSkeletonLoaded = true;
  Step();
  ASSERT_TRUE(bg->IsInit());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
  for (engine::Object* piece : {bg->BgUp(), bg->BgDown(), bg->StaticYHCUp(), bg->StaticYHCDown(), bg->RuningYHC1(),
                                bg->RuningYHC2()}) {
    ASSERT_TRUE(piece);
    EXPECT_TRUE(piece->GetComponent<engine::SkeletonAnimation>()) << piece->name();
  }
  // A few gentle loops: whole groups of four markers, closed paths.
  for (const auto* path : {&bg->YHC1FlyPath(), &bg->YHC2FlyPath()}) {
    ASSERT_FALSE(path->empty());
    EXPECT_EQ(path->size() % 101, 0u);
    EXPECT_LT(Dist(path->front(), path->back()), 0.01f);
  }
  ASSERT_FALSE(bg->MetorList().empty());
  auto* meteor = bg->MetorList()[0]->GetComponent<engine::Image>();
  ASSERT_TRUE(meteor && meteor->sprite());
  EXPECT_EQ(bg->MetorList()[0]->transform().size(), engine::Vec2(126, 154));

  // Rain: a second and a half of meteors. The sky is a deep blue at the top.
  StepDrawn(renderer, 90);
  Keep(renderer, "bg_rain_" + size + ".png");
  ExpectCovered(renderer, w, h);
  const engine::Pixel top = renderer.PixelAt(w / 2, 10);
  EXPECT_GT(top.b, top.r);

  // Fireflies: the moving ones glow brighter than the sky around them.
  Step(1, 121);
  Step(1, kFrame);
  ASSERT_FALSE(bg->IsRaining());
  StepDrawn(renderer, 120);
  Keep(renderer, "bg_fireflies_" + size + ".png");
  ExpectCovered(renderer, w, h);
  const float scale = engine::Canvas::ScaleFactor();
  for (engine::Object* fly : {bg->RuningYHC1(), bg->RuningYHC2()}) {
    const engine::Vec3 p = fly->transform().localPosition();
    const int x = static_cast<int>(0.5f * w + p.x * scale), y = static_cast<int>(0.5f * h - p.y * scale);
    ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << fly->name() << " flies off the screen";
    const engine::Pixel at = renderer.PixelAt(x, y);
    EXPECT_GT(at.r + at.g, 360) << fly->name() << " at " << p.x << "," << p.y;
  }
  renderer.Detach();
}

// The reference phone, a tall phone (squeezed background) and the default window.
INSTANTIATE_TEST_SUITE_P(Screens, PackedScreens,
                         ::testing::Values(ScreenCase{1080, 1920}, ScreenCase{1080, 2400}, ScreenCase{540, 960}));

}  // namespace
