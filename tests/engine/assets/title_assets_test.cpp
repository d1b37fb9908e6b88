// The title art of the loading screen, from the packed data folder: both
// title skeletons drop their letters in and come to rest, both title effects
// draw above the loading screen and sweep with both animator states.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/Manifest.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/PackedData.h"
#include "tests/support/World.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kLetters[] = {"S", "K", "O", "R", "V", "A", "T"};
// How the start-up plays the title.
constexpr float kStartUpTimeScale = 0.7f;

using testing_world::ReadBytes;
fs::path DataDir() { return testing_world::PackedDataDir(); }

struct Variant {
  const char* bundle;
  const char* title;
  const char* effect;
  const char* state;  // the state the start-up plays
};
const Variant kVariants[] = {
    {"preloadsecond/en.ab", "SKORVATTitle", "SKORVATWood", "SKORVAT"},
    {"preloadsecond/cn.ab", "SKORVATTitleCN", "SKORVATWoodCN", "KVNT"},
};

class TitleAssets : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_FALSE(DataDir().empty()) << "SKORVAT_DATA is not set";
    auto settings = nlohmann::json::parse(ReadBytes(DataDir() / "settings.json"));
    auto key = engine::bundle::ParseMaskKey(settings.value("bundleMaskKey", ""));
    ASSERT_TRUE(key);
    // The start-up order: the shared bundle first.
    for (const char* name : {"preloadsecond/depend.ab", "preloadsecond/cn.ab", "preloadsecond/en.ab"}) {
      auto bytes = ReadBytes(DataDir() / "ab_local" / name);
      engine::bundle::ApplyHeadMask(bytes, *key);
      std::string error;
      ASSERT_TRUE(engine::AssetBundle::LoadFromMemory(std::move(bytes), name, &error)) << name << ": " << error;
    }
  }
  void TearDown() override {
    engine::AssetBundle::UnloadAll();
    WorldTest::TearDown();
  }
  static std::shared_ptr<engine::Template> Load(const char* bundle, const char* name) {
    auto b = engine::AssetBundle::Find(bundle);
    return b ? b->Load<engine::Template>(name) : nullptr;
  }
  static float Alpha(engine::Object* part) {
    auto* img = part->GetComponent<engine::Image>();
    return img ? img->color().a : -1;
  }
};

TEST_F(TitleAssets, BothTitlesDependOnTheSharedBundle) {
  auto bytes = ReadBytes(DataDir() / "ab_local" / "ab_local");
  auto contents = engine::bundle::Parse(std::move(bytes));
  ASSERT_TRUE(contents);
  const auto* entry = contents->Find("AssetBundleManifest");
  ASSERT_TRUE(entry);
  auto payload = contents->Payload(*entry);
  auto manifest = engine::bundle::Manifest::Parse(std::string(payload.begin(), payload.end()));
  ASSERT_TRUE(manifest);
  for (const auto& v : kVariants) {
    auto deps = manifest->AllDependencies(v.bundle);
    ASSERT_TRUE(deps) << v.bundle;
    EXPECT_EQ(*deps, std::vector<std::string>{"preloadsecond/depend.ab"}) << v.bundle;
  }
}

// Played as the start-up plays it: the letters start hidden, land one after
// another from S to T, and all stand at rest, fully shown, when it ends.
TEST_F(TitleAssets, TheLettersDropInOneAfterAnotherAndComeToRest) {
  for (const auto& v : kVariants) {
    SCOPED_TRACE(v.title);
    engine::LogCapture log;
    auto tpl = Load(v.bundle, v.title);
    ASSERT_TRUE(tpl);
    engine::Object* title = tpl->Instantiate();
    auto* skeleton = title->GetComponentInChildren<engine::SkeletonAnimation>(true);
    ASSERT_TRUE(skeleton);
    ASSERT_TRUE(skeleton->data());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0)
        << "a part sprite is missing";
    const std::string clipName = skeleton->animationName();
    ASSERT_FALSE(clipName.empty()) << "nothing autoplays";
    const engine::KeyClip* clip = skeleton->data()->FindAnimation(clipName);
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->loop);
    EXPECT_GE(clip->duration, 1.0f);
    EXPECT_LE(clip->duration, 1.5f);

    std::vector<engine::Object*> letters;
    for (const char* l : kLetters) {
      engine::Object* part = skeleton->Part(l);
      ASSERT_TRUE(part) << l;
      auto* img = part->GetComponent<engine::Image>();
      ASSERT_TRUE(img && img->sprite() && img->enabled()) << l;
      letters.push_back(part);
    }
    // They spell the word from left to right.
    for (size_t i = 1; i < letters.size(); ++i)
      EXPECT_LT(letters[i - 1]->transform().localPosition().x, letters[i]->transform().localPosition().x) << i;

    skeleton->Advance(0);
    skeleton->timeScale = kStartUpTimeScale;
    for (auto* l : letters) EXPECT_EQ(Alpha(l), 0) << l->name() << " shows before it drops";

    // Each letter reaches its resting height later than the one before it.
    std::vector<int> landed(letters.size(), -1);
    std::vector<float> rest;
    for (const auto& p : skeleton->data()->parts)
      for (const char* l : kLetters)
        if (p.name == l) rest.push_back(p.position.y);
    ASSERT_EQ(rest.size(), letters.size());
    for (int frame = 1; frame <= 180 && !skeleton->IsComplete(); ++frame) {
      Step();
      for (size_t i = 0; i < letters.size(); ++i)
        if (landed[i] < 0 && std::abs(letters[i]->transform().localPosition().y - rest[i]) < 1) landed[i] = frame;
    }
    EXPECT_TRUE(skeleton->IsComplete());
    for (size_t i = 0; i < letters.size(); ++i) {
      SCOPED_TRACE(kLetters[i]);
      ASSERT_GT(landed[i], 0);
      if (i > 0) {
        EXPECT_GT(landed[i], landed[i - 1]);
      }
      EXPECT_FLOAT_EQ(Alpha(letters[i]), 1);
      const auto s = letters[i]->transform().localScale();
      EXPECT_FLOAT_EQ(s.x, 1);
      EXPECT_FLOAT_EQ(s.y, 1);
    }
    // The whole word is in by the time the effect has swept (2 s after the start).
    EXPECT_LE(landed.back(), 120);
    engine::Object::DestroyImmediate(title);
  }
}

// The effect is made at the scene root: it needs its own canvas above the
// loading screen, and both states must move objects that exist.
TEST_F(TitleAssets, TheEffectsDrawAboveTheLoadingScreenAndPlayBothStates) {
  for (const auto& v : kVariants) {
    SCOPED_TRACE(v.effect);
    engine::LogCapture log;
    auto tpl = Load(v.bundle, v.effect);
    ASSERT_TRUE(tpl);
    engine::Object* effect = tpl->Instantiate(nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
    auto* canvas = effect->GetComponent<engine::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->IsRootCanvas());
    EXPECT_GT(canvas->sortingOrder, 0);

    engine::Object* child = effect->Find("SKORVAT0");
    ASSERT_TRUE(child);
    auto* animator = child->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    ASSERT_TRUE(animator->controller());
    for (const char* state : {"SKORVAT", "KVNT"}) {
      SCOPED_TRACE(state);
      const engine::KeyClip* clip = animator->controller()->FindState(state);
      ASSERT_TRUE(clip);
      EXPECT_FALSE(clip->tracks.empty());
      for (const auto& [path, track] : clip->tracks) EXPECT_TRUE(path.empty() || child->Find(path)) << path;
    }
    // The start-up's state runs about a second and leaves nothing showing.
    animator->Play(v.state);
    EXPECT_TRUE(animator->IsInState(v.state));
    Step(30);
    EXPECT_FALSE(animator->IsStateFinished());
    Step(40);
    EXPECT_TRUE(animator->IsStateFinished());
    for (auto* img : child->GetComponentsInChildren<engine::Image>(true)) {
      const auto s = img->object()->transform().localScale();
      EXPECT_TRUE(img->color().a == 0 || s.x == 0 || s.y == 0) << img->object()->name() << " still shows";
    }
    engine::Object::DestroyImmediate(effect);
  }
}

}  // namespace
