// Buttons: click listeners, interactable, and taking the touch from handlers above.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support_ui/Recorder.h"
#include "tests/support_ui/UiTest.h"

namespace {
using engine::Button;
using engine::Object;
using testing_world::EventLog;
using testing_world::Presses;
using testing_world::Recorder;

class ButtonTest : public testing_world::UiTest {
 public:
  // A button over a panel that records what reaches it.
  void SetUp() override {
    UiTest::SetUp();
    Build();
  }
  // Kept apart from SetUp so that a test can destroy the panel and start over. It empties both
  // records, since they live in the fixture and outlast the objects.
  void Build() {
    log.clear();
    clicks.clear();
    panel = Box("Panel", {0, 0}, {600, 600});
    panel->AddComponent<Recorder>(&log);
    buttonObject = Box("Button", {0, 0}, {200, 100}, panel);
    button = buttonObject->AddComponent<Button>();
    button->onClick.AddListener([this] { clicks.push_back("click"); });
  }
  // Both boxes are placed at {0, 0}, so the tap lands on the button and on the panel behind it.
  void Tap() { pointer().Tap(Screen({0, 0})); }

  EventLog log;
  std::vector<std::string> clicks;
  Object* panel = nullptr;
  Object* buttonObject = nullptr;
  Button* button = nullptr;
};

TEST_F(ButtonTest, TapRunsListenersInOrderAndTakesTheTouch) {
  button->onClick.AddListener([this] { clicks.push_back("second"); });
  Tap();
  EXPECT_EQ(clicks, (std::vector<std::string>{"click", "second"}));
  EXPECT_EQ(Presses(log), EventLog{});  // the panel above never sees it
}

// Three ways out: by id, by the end of the owner's lifetime, and all at once. The clicks list is
// not emptied between the taps, so a size still at 1 means the second tap ran nothing.
TEST_F(ButtonTest, ListenersCanBeRemovedClearedAndOwned) {
  auto id = button->onClick.AddListener([this] { clicks.push_back("removed"); });
  Object* owner = Object::Create("Owner");
  button->onClick.AddListener([this] { clicks.push_back("owned"); }, owner->lifetime());
  button->onClick.RemoveListener(id);
  Object::DestroyImmediate(owner);
  Tap();
  EXPECT_EQ(clicks, (std::vector<std::string>{"click"}));
  button->onClick.RemoveAllListeners();
  Tap();
  EXPECT_EQ(clicks.size(), 1u);
}

// The id exists only after the second AddListener, so the first listener captures it by reference
// and reads it during the click. The removal takes effect within that same click.
TEST_F(ButtonTest, RemovingALaterListenerDuringTheClickSkipsIt) {
  engine::UiEvent<>::ListenerId later = 0;
  button->onClick.AddListener([&] { button->onClick.RemoveListener(later); });
  later = button->onClick.AddListener([this] { clicks.push_back("later"); });
  Tap();
  EXPECT_EQ(clicks, (std::vector<std::string>{"click"}));
}

// Whether the flag is off on the button, on its own group or on a group above, the click is
// dropped but the panel still sees no press.
TEST_F(ButtonTest, NotInteractableDoesNothingButStillTakesTheTouch) {
  const struct {
    const char* name;
    std::function<void(ButtonTest&)> change;
  } cases[] = {
      {"own flag", [](ButtonTest& t) { t.button->interactable = false; }},
      {"group on the button", [](ButtonTest& t) { t.buttonObject->AddComponent<engine::CanvasGroup>()->interactable = false; }},
      {"group above", [](ButtonTest& t) { t.panel->AddComponent<engine::CanvasGroup>()->interactable = false; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes the button along as the panel's child, so the flags and groups of the previous case
    // don't carry over into the next one.
    Object::DestroyImmediate(panel);
    Build();
    c.change(*this);
    Tap();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(Presses(log), EventLog{});
  }
}

// Unlike a button that is merely not interactable, a disabled component no longer takes the touch,
// so the panel gets the full down, up, click series.
TEST_F(ButtonTest, DisabledButtonLetsTheTouchReachTheHandlerAbove) {
  button->SetEnabled(false);
  Tap();
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(Presses(log), (EventLog{"Panel down", "Panel up", "Panel click"}));
}

}  // namespace
