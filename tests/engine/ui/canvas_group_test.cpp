/*
 * Checks how nested canvas groups combine into the effective alpha, interactable and raycast
 * values of an object, and how ignoreParentGroups cuts that chain.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/World.h"

namespace {
using namespace engine;

class CanvasGroupTest : public testing_world::WorldTest {
 protected:
  // Root (group) / Middle (group) / Leaf
  void SetUp() override {
    WorldTest::SetUp();
    root = Object::Create("Root");
    middle = Object::Create("Middle", root);
    leaf = Object::Create("Leaf", middle);
    outer = root->AddComponent<CanvasGroup>();
    inner = middle->AddComponent<CanvasGroup>();
  }
  Object *root = nullptr, *middle = nullptr, *leaf = nullptr;
  CanvasGroup *outer = nullptr, *inner = nullptr;
};

// The leaf has no group of its own and gets 0.5 * 0.4 = 0.2 from the two above it. Once the inner
// group ignores its parents, only its own 0.4 counts. A null object reads as fully opaque.
TEST_F(CanvasGroupTest, AlphaMultipliesUpTheTreeUntilAGroupIgnoresItsParents) {
  outer->alpha = 0.5f;
  inner->alpha = 0.4f;
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.2f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(root), 0.5f);
  inner->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.4f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(nullptr), 1.0f);
  inner->alpha = 3;  // out of range reads as 1
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 1.0f);
}

// The outer group alone turns both answers false for the leaf, though the inner one still allows
// them. Ignoring parents lets the inner group's own true values decide again.
TEST_F(CanvasGroupTest, InteractableAndRaycastBlockingAreFalseWhenAnyGroupAboveSaysSo) {
  EXPECT_TRUE(CanvasGroup::EffectiveInteractable(leaf));
  EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(leaf));
  outer->interactable = false;
  outer->blocksRaycasts = false;
  EXPECT_FALSE(CanvasGroup::EffectiveInteractable(leaf));
  EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(leaf));
  inner->ignoreParentGroups = true;
  EXPECT_TRUE(CanvasGroup::EffectiveInteractable(leaf));
  EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(leaf));
}

}  // namespace
