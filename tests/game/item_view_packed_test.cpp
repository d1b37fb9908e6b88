// The board with the packed art, drawn offscreen: a dealt board at each
// difficulty after its entrance, a board with links in the middle of three
// merges (particles, pops and the combo banner), a greyed board, and the
// record screen's streamers. The
// packed effect and banner must build without a missing part.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Folders.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/assets/AssetManager.h"
#include "game/ItemEffect.h"
#include "game/RegisterGameTypes.h"
#include "tests/game/BoardFixture.h"
#include "tests/support/PackedData.h"

namespace {

namespace fs = std::filesystem;
using ZQGameFrameworkHelper::AssetHelper::AssetManager;

class PackedBoard : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_TRUE(testing_world::UsePackedData()) << "SKORVAT_DATA is not set";
    RegisterGameTypes();
    renderer_ = std::make_unique<engine::OffscreenRenderer>(1080, 1920);
    ASSERT_TRUE(renderer_->ok());
    renderer_->Attach();
    int loaded = 0;
    for (auto [group, bundle] : {std::pair{"prefabs", "game"}, {"prefabs", "effect"}, {"materials", "materials"}})
      AssetManager::GetInstance()->LoadAssetBundleEX(group, bundle, [&](const std::string&) { ++loaded; });
    for (int i = 0; i < 60 && loaded < 3; ++i) Step();
    ASSERT_EQ(loaded, 3);

    engine::Random::InitState(20240517);
    RuntimeParam::GetInstance().SetTutorialOff(true);
    engine::Object* canvas = engine::Object::Create("GameCanvas");
    canvas->AddComponent<engine::Canvas>();
    engine::LogCapture log;
    board_ = std::make_unique<ItemController>();
    driver_ = engine::Object::Create("BoardDriver")->AddComponent<board_test::BoardDriver>();
    driver_->board = board_.get();
    for (auto level : {engine::LogLevel::Error, engine::LogLevel::Warning})
      for (const std::string& line : log.Texts(level))
        if (line.find("ItemView") != std::string::npos || line.find("ItemEffect") != std::string::npos)
          ADD_FAILURE() << line;
  }
  void TearDown() override {
    if (driver_) driver_->board = nullptr;
    board_.reset();
    if (renderer_) renderer_->Detach();
    renderer_.reset();
    WorldTest::TearDown();
  }

  ItemController& board() { return *board_; }

  // A new game at the difficulty, through its entrance.
  void Deal(int difficulty) {
    RuntimeParam& rp = RuntimeParam::GetInstance();
    rp.NowDifficult = difficulty;
    rp.SetNowNumber(difficulty * 5 + 5);
    board().CreateItemsByReplay();
    bool entered = false;
    board().EnterEffects([&] { entered = true; });
    for (int i = 0; i < 120 && !entered; ++i) Step();
    ASSERT_TRUE(entered);
    Step(40);
  }
  // Keeps a screenshot where SKORVAT_SHOTS names a folder.
  void Keep(const std::string& name) {
    if (const char* dir = std::getenv("SKORVAT_SHOTS")) {
      EXPECT_TRUE(renderer_->SaveScreenshot((fs::path(dir) / name).string()));
    }
  }
  // The screen pixel over a board point (the game area fills the canvas, y up).
  engine::Pixel At(engine::Vec3 local) const {
    return renderer_->PixelAt(static_cast<int>(540 + local.x), static_cast<int>(960 - local.y));
  }
  // Two resting blocks with the same number; the first one (the one that goes) unlinked.
  std::pair<Item*, Item*> Pair() {
    for (Item* a : board().items())
      for (Item* b : board().items())
        if (a != b && a->mNumber == b->mNumber && !a->HasLink() &&
            a->NowState() == ItemStateType::Idle && b->NowState() == ItemStateType::Idle)
          return {a, b};
    return {nullptr, nullptr};
  }

  std::unique_ptr<engine::OffscreenRenderer> renderer_;
  std::unique_ptr<ItemController> board_;
  board_test::BoardDriver* driver_ = nullptr;
};

class DealtBoard : public PackedBoard, public ::testing::WithParamInterface<int> {};

TEST_P(DealtBoard, DrawsTheFrameTheCellsAndTheDealtTiles) {
  Deal(GetParam());
  Keep("board_difficulty_" + std::to_string(GetParam()) + ".png");
  for (Item* item : board().items()) {
    ASSERT_TRUE(item->image() && item->image()->sprite());
    EXPECT_EQ(item->transform()->transform().localScale().x, 1);
  }
  // An empty cell on the top row shows the cell art, darker than any tile.
  const engine::Pixel cell = At(RuntimeParam::GetItemPos(45) + engine::Vec3(0, -30, 0));
  EXPECT_EQ(cell.a, 255);
  EXPECT_LT(cell.r + cell.g + cell.b, 3 * 160);
  EXPECT_GT(cell.r, cell.b) << "warm wood";
}

INSTANTIATE_TEST_SUITE_P(Difficulties, DealtBoard, ::testing::Values(0, 1, 2));

TEST_F(PackedBoard, MergesShowParticlesPopsAndTheComboBannerOnALinkedBoard) {
  Deal(2);
  int links = 0;
  for (Item* item : board().items()) links += item->HasLink() ? 1 : 0;
  EXPECT_GT(links, 0) << "a board at difficulty 2 is dealt with links";
  for (int merge = 0; merge < 3; ++merge) {
    auto [a, b] = Pair();
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(board().MergeItem(a, b));
  }
  ItemEffect& effect = *board().itemEffect();
  ASSERT_EQ(effect.MergeEffects().size(), 3u);
  for (engine::Object* o : effect.MergeEffects())
    for (const char* path : ItemEffect::kParticlePaths) {
      auto* ps = o->Find(path)->GetComponent<engine::ParticleSystem>();
      ASSERT_TRUE(ps) << path;
      EXPECT_TRUE(ps->isPlaying()) << path;
    }
  EXPECT_TRUE(effect.Combo()->activeSelf());
  Step(9);  // 0.15 s: the banner half grown, particles in flight
  Keep("board_links_combo.png");
  EXPECT_EQ(effect.Combo()->Find("count/count1")->GetComponent<engine::Text>()->text(), "3");
  EXPECT_EQ(effect.Combo()->GetComponent<engine::CanvasGroup>()->alpha, 1);
  Step(60);
  Keep("board_links_combo_later.png");
}

TEST_F(PackedBoard, GreyOutDrawsEveryTileGrey) {
  Deal(1);
  bool done = false;
  board().itemView()->GameOverEffect([&] { done = true; });
  for (int i = 0; i < 120 && !done; ++i) Step();
  ASSERT_TRUE(done);
  Keep("board_grey.png");
  for (Item* item : board().items()) {
    const engine::Pixel p = At(item->Position() + engine::Vec3(-40, -40, 0));
    EXPECT_LE(std::abs(p.r - p.g) + std::abs(p.g - p.b), 12) << "tile " << item->mPosIndex;
  }
}

// The record screen's streamers, made at the top level of the scene.
TEST_F(PackedBoard, RibbonDrawsOnTopFromTheSceneRoot) {
  Deal(0);
  auto ribbon = AssetManager::GetInstance()->LoadObject<engine::Template>("prefabs", "effect", "caida2", false, ".prefab");
  ASSERT_TRUE(ribbon);
  engine::Object* o = ribbon->Instantiate(nullptr);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->parent(), nullptr);
  Step(30);
  Keep("ribbon.png");
  int playing = 0, flying = 0;
  for (int i = 0; i < o->childCount(); ++i)
    if (auto* ps = o->child(i)->GetComponent<engine::ParticleSystem>()) {
      playing += ps->isPlaying() ? 1 : 0;
      flying += ps->particleCount();
    }
  EXPECT_EQ(playing, o->childCount());
  EXPECT_GT(flying, 100);
  o->SetActive(false);
  Step();
  for (int i = 0; i < o->childCount(); ++i)
    EXPECT_EQ(o->child(i)->GetComponent<engine::ParticleSystem>()->particleCount(), 0) << "cleared when switched off";
}

}  // namespace
