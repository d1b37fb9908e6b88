/*
 * Drives a FrameRate component with fixed 0.01 s steps to check how it counts frames per refresh
 * interval, then compares the label drawn in the last frame with the counter's own text.
 */
#include "framework/utils/FrameRate.h"

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "tests/support/World.h"

namespace {

using ZQGameFrameworkHelper::Tool::FrameRate;

class FrameRateTest : public testing_world::WorldTest {};

TEST_F(FrameRateTest, CountsFramesOverEachRefreshAndDrawsTheLabel) {
  auto* counter = engine::Object::Create("fps")->AddComponent<FrameRate>();
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_EQ(counter->style.fontSize, 50);

  counter->m_UpdateShowDeltaTime = 0.095f;  // clear of float sums landing on the boundary
  Step(1, 0.01f);
  const float start = counter->m_LastUpdateShowTime;
  Step(9, 0.01f);  // 0.09 s after the first frame: not yet
  EXPECT_EQ(counter->m_FPS, 0);
  EXPECT_EQ(counter->m_FrameUpdate, 10);
  Step(1, 0.01f);  // 0.1 s: 11 frames counted, the first one included
  // The first frame opens the interval and is counted too, so 11 frames over 0.1 s give 110. The
  // next interval starts from a count of zero: 10 frames over 0.1 s give 100.
  EXPECT_NEAR(counter->m_FPS, 110, 0.5);
  EXPECT_EQ(counter->m_FrameUpdate, 0);
  EXPECT_NEAR(counter->m_LastUpdateShowTime - start, 0.1f, 1e-4);
  Step(10, 0.01f);
  EXPECT_NEAR(counter->m_FPS, 100, 0.5);

  auto labels = engine::ImmediateLabel::CurrentFrame();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, counter->LabelText());
  // Searching from position 0 makes this a prefix test.
  EXPECT_EQ(labels[0].text.rfind("FPS: 10", 0), 0u) << labels[0].text;
  EXPECT_EQ(labels[0].rect, (engine::Rect{0, 100, 100, 100}));
  EXPECT_EQ(labels[0].style.fontSize, 50);
}

}  // namespace
