/*
 * Runs fades, colour changes and fill changes on UI components and checks where they stand after a
 * given number of frames. Fifteen steps make half of a 0.5 s tween, so a step is 1/60 s. Each
 * tween is tied to the component passed in, and Tweens::Kill ends those of one component.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tweens.h"
#include "tests/support/World.h"

using namespace engine;

namespace {
class UiTweensTest : public testing_world::WorldTest {};
}  // namespace

TEST_F(UiTweensTest, FadeColourAndFillReachTheirEnds) {
  Object* o = Object::Create("o");
  auto* image = o->AddComponent<Image>();
  image->SetColor({0.2f, 0.4f, 0.6f, 1});
  auto* group = o->AddComponent<CanvasGroup>();
  DOFade(*image, 0, 0.5f).SetEase(Ease::Linear);
  DOFade(*group, 0.25f, 0.5f);
  image->SetFillAmount(0);
  DOFillAmount(*image, 1, 0.5f).SetEase(Ease::Linear);
  Step(15);
  EXPECT_NEAR(image->color().a, 0.5f, 1e-4f);
  EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-4f);
  Step(15);
  // The fade keeps the colour; only alpha moves.
  EXPECT_EQ(image->color(), (Color{0.2f, 0.4f, 0.6f, 0}));
  EXPECT_EQ(group->alpha, 0.25f);
  EXPECT_EQ(image->fillAmount(), 1.0f);

  // OutBack runs past its target before settling, so the exact comparison shows that the tween
  // finishes on the end value itself.
  DOColor(*image, Color::FromBytes(250, 170, 1), 0.5f).SetEase(Ease::OutBack);
  Step(30);
  EXPECT_EQ(image->color(), Color::FromBytes(250, 170, 1));
}

TEST_F(UiTweensTest, TweensBelongToTheirComponent) {
  Object* o = Object::Create("o");
  auto* image = o->AddComponent<Image>();
  auto* group = o->AddComponent<CanvasGroup>();
  DOFade(*image, 0, 1);
  DOFade(*group, 0, 1);
  Step(10);
  // Killing the group's tweens leaves the image's; removing the image stops its fade.
  EXPECT_EQ(Tweens::Kill(*group), 1);
  Object::Destroy(image);
  Step(60);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  // The group's fade was killed after 10 of its 60 steps, so its alpha stays high.
  EXPECT_GT(group->alpha, 0.5f);
}
