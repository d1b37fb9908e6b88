// The merge effects: particle colours by number (none from 31), the particle
// pool and its clean-up every 5th frame, the pop of the new number with its
// pooled copies and the board work at its end, and the combo banner's scale,
// colours and fade, fresh and while it is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Template.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ItemEffect.h"
#include "tests/game/BoardFixture.h"

namespace {

using board_test::BoardTest;
using engine::Color;

// A game area with the parts the effects use, and a quick particle effect
// (its chips live 0.3 s, longer than the smoke and the sparkles).
constexpr const char* kArea = R"({"name": "EffectArea", "anchorMin": [0, 0], "anchorMax": [1, 1], "children": [
  {"name": "ItemEffects", "anchorMin": [0, 0], "anchorMax": [1, 1], "children": [
    {"name": "ComboTxt", "components": [{"type": "CanvasGroup"}], "children": [
      {"name": "combo", "components": [{"type": "Text"}], "children": [{"name": "combo1", "components": [{"type": "Text"}]}]},
      {"name": "x", "components": [{"type": "Text"}], "children": [{"name": "x1", "components": [{"type": "Text"}]}]},
      {"name": "count", "components": [{"type": "Text"}], "children": [{"name": "count1", "components": [{"type": "Text"}]}]}]}]},
  {"name": "ItemCopys", "anchorMin": [0, 0], "anchorMax": [1, 1]}]})";

// Each of the three systems emits a single burst at time 0 and nothing afterwards, so its end
// follows from its lifetime: about 0.2 s for smoke, 0.25 s for xingxing1 and 0.3 s for suipian.
// The clean-up test waits on suipian alone and relies on it being the last to stop.
constexpr const char* kParticles = R"({"name": "baoshihechengWood", "children": [
  {"name": "suipian", "components": [{"type": "ParticleSystem", "settings":
     {"duration": 0.05, "rateOverTime": 0, "bursts": [{"time": 0, "count": 4}], "startLifetime": 0.3}}],
   "children": [
     {"name": "smoke", "components": [{"type": "ParticleSystem", "settings":
        {"duration": 0.05, "rateOverTime": 0, "bursts": [{"time": 0, "count": 2}], "startLifetime": 0.2}}]},
     {"name": "xingxing1", "components": [{"type": "ParticleSystem", "settings":
        {"duration": 0.05, "rateOverTime": 0, "bursts": [{"time": 0, "count": 3}], "startLifetime": 0.25}}]}]}]})";

// Runs the effect's clean-up in the Update phase, as the board's step does.
class EffectDriver : public engine::Behaviour {
 public:
  // Not owned. The fixture sets it after building the effect and clears it before destroying it; a
  // null pointer turns Update into a no-op.
  ItemEffect* effect = nullptr;
  void Update() override {
    if (effect) effect->Update();
  }
};

// Fixture that puts an ItemEffect on the real test board, with an object in the scene to drive its
// clean-up frame by frame.
class Effects : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ItemView::SetAssetSource({[](const std::string& name) -> std::shared_ptr<engine::Template> {
                                if (name == "baoshihechengWood") return engine::Template::Parse(kParticles, name, "effect");
                                return board_test::StandInTemplate(name);
                              },
                              nullptr, nullptr});
    area_ = engine::Template::Parse(kArea, "EffectArea", "test")->Instantiate(board().canvasRoot());
    // The area has to be instantiated first, since the effect is handed the raw pointer to it.
    effect_ = std::make_unique<ItemEffect>(&board(), area_);
    driver_ = engine::Object::Create("EffectDriver")->AddComponent<EffectDriver>();
    driver_->effect = effect_.get();
  }
  void TearDown() override {
    // The order matters: the driver lets go before the effect is destroyed, so a later Update
    // cannot reach a dead object, and the effect goes before the base class takes down the board
    // it was given a pointer to.
    driver_->effect = nullptr;
    effect_.reset();
    BoardTest::TearDown();
  }

  ItemEffect& effect() { return *effect_; }
  // i indexes kParticlePaths, and the path is looked up below o. Nothing checks for null, so a
  // path absent from kParticles crashes the test instead of failing an expectation.
  engine::ParticleSystem* System(engine::Object* o, int i) {
    return o->Find(ItemEffect::kParticlePaths[i])->GetComponent<engine::ParticleSystem>();
  }
  engine::Text* ComboText(const char* path) { return effect().Combo()->Find(path)->GetComponent<engine::Text>(); }
  engine::CanvasGroup* ComboGroup() { return effect().Combo()->GetComponent<engine::CanvasGroup>(); }
  float ComboScale() { return effect().Combo()->transform().localScale().x; }
  // The tolerance of 1e-4 is far below one step of an 8-bit channel (1/255, about 0.0039), so
  // neighbouring table colours cannot pass for each other.
  static void ExpectColor(Color a, Color b, const std::string& what) {
    EXPECT_NEAR(a.r, b.r, 1e-4f) << what;
    EXPECT_NEAR(a.g, b.g, 1e-4f) << what;
    EXPECT_NEAR(a.b, b.b, 1e-4f) << what;
    EXPECT_NEAR(a.a, b.a, 1e-4f) << what;
  }
  // Checks the inner text of the three nested label pairs; the colour of the outer texts is not
  // looked at.
  void ExpectFaces(Color c, const std::string& what) {
    for (const char* face : {"combo/combo1", "x/x1", "count/count1"}) ExpectColor(ComboText(face)->color(), c, what + " " + face);
  }

  // area_ and driver_ point at objects living in the engine's scene and are not deleted here;
  // effect_ is the one member that owns its object.
  engine::Object* area_ = nullptr;
  std::unique_ptr<ItemEffect> effect_;
  EffectDriver* driver_ = nullptr;
};

// ------------------------------------------------------------- particles

class ParticleColours : public Effects, public ::testing::WithParamInterface<int> {};

TEST_P(ParticleColours, EverySystemTakesTheTileColourOfTheNumber) {
  const int num = GetParam();
  effect().ShowMergeEffect(13, num);
  ASSERT_EQ(effect().MergeEffects().size(), 1u);
  engine::Object* o = effect().MergeEffects()[0];
  EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(o->parent(), area_->Find("ItemEffects"));
  EXPECT_EQ(o->transform().localPosition(), RuntimeParam::GetItemPos(13));
  for (int i = 0; i < 3; ++i) {
    // Numbers count from 1 and the table from 0: number 1 takes entry 0 and number 30 takes entry
    // 29.
    EXPECT_EQ(System(o, i)->settings.startColor, RuntimeParam::ItemColors[num - 1]) << ItemEffect::kParticlePaths[i];
    EXPECT_TRUE(System(o, i)->isPlaying());
  }
}

INSTANTIATE_TEST_SUITE_P(Numbers, ParticleColours, ::testing::Values(1, 2, 9, 15, 20, 30));

TEST_F(Effects, NumbersOutsideTheColourTableMakeNoParticles) {
  // 0 and -3 would index before the table, and 31 is the first number refused at the top. Ten
  // frames then include two clean-up frames, which must not bring an effect into being either.
  for (int num : {0, -3, 31, 32, 45}) effect().ShowMergeEffect(13, num);
  EXPECT_TRUE(effect().MergeEffects().empty());
  Step(10);
  EXPECT_TRUE(effect().MergeEffects().empty());
}

TEST_F(Effects, TwoMergesUseTwoObjectsAndAFinishedOneIsFreedOnTheNextFifthFrame) {
  effect().ShowMergeEffect(0, 3);
  effect().ShowMergeEffect(5, 4);
  // A copy of the list, not a reference, so the two original pointers stay comparable after later
  // merges.
  const auto made = effect().MergeEffects();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_NE(made[0], made[1]);
  engine::ParticleSystem* chips = System(made[0], 0);

  // Play out: the clean-up sees the chips stopped from the frame after they do.
  int stopped = -1;
  // Chips living 0.3 s need roughly 18 frames of 1/60 s; the cap of 60 keeps a system that never
  // stops from hanging the test.
  for (int f = 0; f < 60 && stopped < 0; ++f) {
    Step();
    if (!chips->isPlaying()) stopped = static_cast<int>(engine::Time::frameCount());
  }
  ASSERT_GT(stopped, 0);
  // The next multiple of 5 strictly after the stop: stopped on frame 20 or 23 gives 25, and so
  // does 24, in which case the loop below has no frame left to check.
  int freed = stopped + 1;
  while (freed % 5 != 0) ++freed;
  while (engine::Time::frameCount() < freed - 1) {
    Step();
    EXPECT_TRUE(made[0]->activeSelf()) << "frame " << engine::Time::frameCount();
  }
  Step();
  EXPECT_FALSE(made[0]->activeSelf()) << "freed on frame " << freed;
  // Both effects began on the same frame with equal lifetimes, so one clean-up frees the pair.
  EXPECT_FALSE(made[1]->activeSelf());

  // Reused: no third object, the first one again, replaying in the new colour.
  effect().ShowMergeEffect(40, 12);
  ASSERT_EQ(effect().MergeEffects().size(), 2u);
  EXPECT_TRUE(made[0]->activeSelf());
  EXPECT_FALSE(made[1]->activeSelf());
  EXPECT_EQ(made[0]->transform().localPosition(), RuntimeParam::GetItemPos(40));
  EXPECT_EQ(System(made[0], 2)->settings.startColor, RuntimeParam::ItemColors[11]);
  EXPECT_TRUE(chips->isPlaying());
}

// ------------------------------------------------------------- the pop

TEST_F(Effects, PopScalesTheCopyThenShowsTheBlockAndAsksForTheFallAndTheCheck) {
  Place({{8, 7}});
  Item* item = At(8);
  effect().ShowNewNumberEffect(item, 8, 7);
  // While the pop runs the block is hidden and held in Merging, and the copy is what the player
  // sees in its place.
  EXPECT_EQ(item->NowState(), ItemStateType::Merging);
  EXPECT_FALSE(item->transform()->activeSelf());
  ASSERT_EQ(effect().CopyItems().size(), 1u);
  engine::Object* copy = effect().CopyItems()[0];
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(copy->parent(), area_->Find("ItemCopys"));
  EXPECT_EQ(copy->transform().localPosition(), RuntimeParam::GetItemPos(8));
  EXPECT_EQ(copy->transform().sizeDelta(), RuntimeParam::ItemSize);
  auto* text = copy->Find("Text")->GetComponent<engine::Text>();
  EXPECT_EQ(text->text(), "7");
  EXPECT_EQ(text->fontSize(), 60);
  ExpectColor(text->color(), RuntimeParam::NumColors[6], "number colour");

  // 5 ms steps land on the ends of the three parts: 1.3 at 0.02 s, 0.8 at 0.085 s, 1 at 0.11 s.
  const float dt = 0.005f;
  auto scale = [&] { return copy->transform().localScale().x; };
  Step(4, dt);
  EXPECT_NEAR(scale(), 1.3f, 1e-4f);
  // Step counts add up: 4 + 13 = 17 steps of 5 ms reach 0.085 s, 4 more reach 0.105 s, still
  // inside the last part, and the final one lands on 0.11 s.
  Step(13, dt);
  EXPECT_NEAR(scale(), 0.8f, 1e-4f);
  Step(4, dt);
  EXPECT_GT(scale(), 0.8f);
  EXPECT_LT(scale(), 1.0f);
  EXPECT_EQ(item->NowState(), ItemStateType::Merging) << "the block waits for the pop";
  EXPECT_FALSE(board().HasFallRequest());
  Step(1, dt);
  // Everything due at the end happens within this one step: the copy is freed, the block reappears
  // and leaves Merging, and the board is asked for both a fall and a check.
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(item->transform()->activeSelf());
  EXPECT_EQ(item->NowState(), ItemStateType::DragEnd);
  EXPECT_TRUE(board().HasFallRequest());
  EXPECT_TRUE(board().HasCheckRequest());
}

TEST_F(Effects, PopCopiesArePooledAndSizedByTheirNumber) {
  Place({{0, 11}, {1, 4}, {2, 5}});
  effect().ShowNewNumberEffect(At(0), 0, 12);
  effect().ShowNewNumberEffect(At(1), 1, 5);
  const auto copies = effect().CopyItems();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0]->Find("Text")->GetComponent<engine::Text>()->fontSize(), 50);
  EXPECT_EQ(copies[1]->Find("Text")->GetComponent<engine::Text>()->fontSize(), 60);
  // Ten default frames last about 0.17 s, past the 0.11 s pop, so both copies are back in the pool
  // before the third request.
  Step(10);
  EXPECT_FALSE(copies[0]->activeSelf());
  effect().ShowNewNumberEffect(At(2), 2, 6);
  ASSERT_EQ(effect().CopyItems().size(), 2u);
  EXPECT_TRUE(copies[0]->activeSelf());
  EXPECT_EQ(copies[0]->transform().localScale().x, 1);
  EXPECT_EQ(copies[0]->transform().localPosition(), RuntimeParam::GetItemPos(2));
}

TEST_F(Effects, APopEndingAfterANewBoardLeavesTheNewBoardAlone) {
  Place({{3, 6}});
  effect().ShowNewNumberEffect(At(3), 3, 6);
  // The blocks go while the pop is still pending, and cell 3 is filled again at once. The end of
  // the pop must therefore go by the block it started with; finding one by cell would pick up the
  // new block and disturb it.
  board().DeleteAllItems();
  Place({{3, 2}});
  Item* fresh = At(3);
  Step(10);
  EXPECT_FALSE(effect().CopyItems()[0]->activeSelf()) << "the copy is freed all the same";
  EXPECT_EQ(fresh->NowState(), ItemStateType::Idle);
  EXPECT_TRUE(fresh->transform()->activeSelf());
  EXPECT_FALSE(board().HasFallRequest());
  EXPECT_FALSE(board().HasCheckRequest());
}

// ------------------------------------------------------------- the banner

TEST_F(Effects, NoBannerBelowACombo2) {
  effect().ShowComboEffect(1);
  effect().ShowComboEffect(0);
  Step(5);
  EXPECT_FALSE(effect().Combo()->activeSelf());
  EXPECT_FALSE(effect().IsComboUp());
}

class ComboBanner : public Effects, public ::testing::WithParamInterface<int> {};

// One merge of a fresh move: grows in, settles at its size and colour, fades.
TEST_P(ComboBanner, FreshBannerEndsAtItsScaleAndColourThenFades) {
  const int combo = GetParam();
  effect().ShowComboEffect(combo);
  EXPECT_TRUE(effect().Combo()->activeSelf());
  EXPECT_TRUE(effect().IsComboUp());
  EXPECT_EQ(ComboScale(), 0) << "scaled in from nothing";
  ExpectFaces(ItemEffect::mTxtColors[0], "reset to the first colour");
  for (const char* label : {"combo", "combo/combo1"}) EXPECT_EQ(ComboText(label)->text(), "Combo");
  for (const char* label : {"count", "count/count1"}) EXPECT_EQ(ComboText(label)->text(), std::to_string(combo));

  Step(30);  // 0.5 s
  // The scale has no upper limit in this range: combo 4 settles at 1.2 and combo 7 at 1.5. The
  // colour index does stop, at 5, so combos 6 and 7 share the last entry.
  EXPECT_NEAR(ComboScale(), 1 + 0.1f * (combo - 2), 1e-4f);
  ExpectFaces(ItemEffect::mTxtColors[std::min(5, combo - 1)], "combo " + std::to_string(combo));
  Step(15);  // the 0.25 s hold
  EXPECT_NEAR(ComboGroup()->alpha, 1, 1e-3f);
  EXPECT_TRUE(effect().IsComboUp());
  // 30 + 15 + 29 = 74 frames, one short of the full 1.25 s; the next step is the 75th and ends the
  // 0.5 s fade.
  Step(29);
  EXPECT_GT(ComboGroup()->alpha, 0);
  EXPECT_TRUE(effect().IsComboUp());
  Step(1);
  EXPECT_EQ(ComboGroup()->alpha, 0);
  EXPECT_FALSE(effect().IsComboUp()) << "down once its animation has ended";
}

// 7 is the one value here for which the colour index is clamped.
INSTANTIATE_TEST_SUITE_P(Combos, ComboBanner, ::testing::Values(2, 3, 4, 5, 6, 7));

// The merges of one move: each grows the banner by 0.1 and turns it yellower.
TEST_F(Effects, MergesOfOneMoveGrowTheBannerUpToTheLastColour) {
  const float scales[] = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f};
  const int greens[] = {170, 190, 210, 230, 250, 250, 250};
  for (int combo = 2; combo <= 8; ++combo) {
    effect().ShowComboEffect(combo);
    // Half a second lets the grow finish but is well short of the banner's 1.25 s, so the next
    // merge finds it still up and builds on its scale and colour.
    Step(30);
    EXPECT_NEAR(ComboScale(), scales[combo - 2], 1e-4f) << "combo " << combo;
    EXPECT_NEAR(ComboText("count/count1")->color().g * 255, greens[combo - 2], 0.05f) << "combo " << combo;
    EXPECT_EQ(ComboText("count")->text(), std::to_string(combo));
  }
}

TEST_F(Effects, AMergeWhileTheBannerIsUpRestartsTheGrowAndFadeButNotTheScaleIn) {
  effect().ShowComboEffect(2);
  // One second in, halfway through a fade that runs from 0.75 s to 1.25 s.
  Step(60);  // in the fade
  const float alpha = ComboGroup()->alpha;
  ASSERT_LT(alpha, 1);
  ASSERT_GT(alpha, 0);
  effect().ShowComboEffect(3);
  // 1 is the size combo 2 had settled at; a fresh banner would read 0 here.
  EXPECT_EQ(ComboScale(), 1) << "no scale-in from nothing";
  EXPECT_EQ(ComboGroup()->alpha, 1) << "the fade starts over";
  ExpectFaces(ItemEffect::mTxtColors[1], "kept, not reset to the first colour");

  // The first banner's end (at 1.25 s) no longer happens; the new one ends 1.25 s after the merge.
  Step(30);
  EXPECT_NEAR(ComboScale(), 1.1f, 1e-4f);
  ExpectFaces(ItemEffect::mTxtColors[2], "combo 3");
  // Now 74 frames after the second merge. The first banner's end would have fallen 15 frames after
  // that merge, so a banner still up here shows that the old end was dropped.
  Step(44);
  EXPECT_TRUE(effect().IsComboUp());
  EXPECT_GT(ComboGroup()->alpha, 0);
  Step(1);
  EXPECT_FALSE(effect().IsComboUp());

  // Once down, the next combo scales in afresh.
  effect().ShowComboEffect(2);
  EXPECT_EQ(ComboScale(), 0);
  ExpectFaces(ItemEffect::mTxtColors[0], "reset for a new banner");
}

}  // namespace
