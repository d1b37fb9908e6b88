// Sound effects from the source pool, and the button feedback.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "framework/assets/AssetManager.h"
#include "game/RuntimeParam.h"
#include "screens/AudioManager.h"
#include "screens/BtnClickEffect.h"
#include "game/RegisterGameTypes.h"
#include "tests/game/StartupFixture.h"

using namespace startup_fixture;
using ZQGameFrameworkHelper::AssetHelper::AssetManager;

namespace {

// Each test gets the "audios" bundle loaded and one AudioManager on its own object. Sounds are
// requested through the static AudioManager::PlaySound, then checked through the null backend's
// records and the source counts of that component.
class Sounds : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    engine::Audio::Init(engine::Audio::Backend::Null);
    bool loaded = false;
    // Loading reports back through the callback, so frames are run until the flag is set, for at
    // most 2 seconds.
    AssetManager::GetInstance()->LoadAssetBundleEX("audios", "audios", [&](const std::string&) { loaded = true; });
    Run(2, [&] { return loaded; });
    ASSERT_TRUE(loaded);
    host_ = engine::Object::Create("AudioManager");
    manager_ = host_->AddComponent<AudioManager>();
    // Cleared last, so that Played() lists only what the test itself starts.
    engine::Audio::ClearNullRecords();
  }
  // Counts playing and idle sources together, plus the music source, so the result is 1 before any
  // sound effect.
  size_t Sources() const { return host_->GetComponents<engine::AudioSource>().size(); }
  // Clip names in the order they were started since the records were last cleared.
  static std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (auto& r : engine::Audio::NullRecords()) out.push_back(r.clip);
    return out;
  }
  // Until every sound has ended and the sources are handed back.
  void Drain() {
    // Ends early once no source is playing; after 10 seconds it gives up, and the caller's own
    // checks have to notice.
    Run(10, [&] { return manager_->playingSourceCount() == 0; });
    Step();
  }
  engine::Object* host_ = nullptr;
  AudioManager* manager_ = nullptr;
};

TEST_F(Sounds, EachIdPlaysItsClip) {
  // The order matters: the ids are matched one by one with the clip names below, 3 with the first
  // and 11 with the last.
  for (int id : {3, 4, 5, 6, 11}) AudioManager::PlaySound(id);
  EXPECT_EQ(Played(), (std::vector<std::string>{"audio_UI_Other_01", "audio_UI_death_01", "audio_UI_trophy_01",
                                                "audio_UI_Fireworks_01", "audio_UI_Synthesis_01"}));
}

TEST_F(Sounds, SixAtOnceUseSixSourcesAndKeepFiveIdle) {
  for (int i = 0; i < 6; ++i) AudioManager::PlaySound(11);
  EXPECT_EQ(manager_->playingSourceCount(), 6u);
  EXPECT_EQ(Played().size(), 6u);
  Drain();
  EXPECT_EQ(manager_->idleSourceCount(), 5u);
  EXPECT_EQ(Sources(), 1u + 5u) << "the music source and five idle ones; the sixth is gone";
  // The idle sources are used again.
  AudioManager::PlaySound(3);
  // Taking an idle source lowers the idle count from 5 to 4, while the total stays 1 + 5 = 6
  // because no component is added.
  EXPECT_EQ(manager_->idleSourceCount(), 4u);
  EXPECT_EQ(Sources(), 6u);
}

TEST_F(Sounds, SoundOffPlaysNothingAndMakesNoSource) {
  RuntimeParam::GetInstance().SetCloseSound(true);
  AudioManager::PlaySound(3);
  EXPECT_TRUE(Played().empty());
  EXPECT_EQ(Sources(), 1u);
}

// A source is taken before the clip turns out to be missing, so it must still end up idle instead
// of being lost to the pool.
TEST_F(Sounds, AnUnknownIdPlaysNothingAndHandsTheSourceBack) {
  AudioManager::PlaySound(99);
  EXPECT_TRUE(Played().empty());
  Drain();
  EXPECT_EQ(manager_->idleSourceCount(), 1u);
}

TEST_F(Sounds, ButtonShrinksWhilePressedAndClicks) {
  engine::Object* button = engine::Object::Create("Button");
  auto* effect = button->AddComponent<BtnClickEffect>();
  engine::PointerEventData data;
  effect->OnPointerDown(data);
  EXPECT_EQ(Played(), std::vector<std::string>{"audio_UI_Other_01"});
  // 0.2 seconds is enough for either scale change to finish.
  Run(0.2);
  EXPECT_NEAR(button->transform().localScale().x, 0.95f, 1e-5);
  effect->OnPointerUp(data);
  Run(0.2);
  EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-5);
  // Leaving the button while held also lets it grow back; a new press stops
  // a running grow at once.
  effect->OnPointerDown(data);
  // Much shorter than the 0.2 seconds used above, so the exit and the second press each come soon
  // after the previous change began.
  Run(0.05);
  effect->OnPointerExit(data);
  Run(0.05);
  effect->OnPointerDown(data);
  Run(0.2);
  EXPECT_NEAR(button->transform().localScale().x, 0.95f, 1e-5);
}

TEST_F(Sounds, ButtonWithSoundOffStillShrinks) {
  RuntimeParam::GetInstance().SetCloseSound(true);
  engine::Object* button = engine::Object::Create("Button");
  auto* effect = button->AddComponent<BtnClickEffect>();
  effect->OnPointerDown(engine::PointerEventData{});
  Run(0.2);
  EXPECT_NEAR(button->transform().localScale().x, 0.95f, 1e-5);
  EXPECT_TRUE(Played().empty());
}

TEST_F(Sounds, TemplatesCarryTheButtonEffectWithItsScales) {
  // The template names its component by a type string, which has to be registered first.
  RegisterGameTypes();
  auto tpl = engine::Template::Parse(
      R"({"name": "Btn", "components": [{"type": "BtnClickEffect", "mDownScale": 0.8}]})", "Btn", "test");
  ASSERT_TRUE(tpl);
  engine::Object* button = tpl->Instantiate();
  auto* effect = button->GetComponent<BtnClickEffect>();
  ASSERT_TRUE(effect);
  EXPECT_FLOAT_EQ(effect->mDownScale, 0.8f);
  // mUpScale is not in the template, so it keeps its default.
  EXPECT_FLOAT_EQ(effect->mUpScale, 1.0f);
}

}  // namespace
