/*
 * Packs small bundles in memory, loads them and checks what their templates turn into. Most tests
 * take the same path: entries go through bundle::Write and AssetBundle::LoadFromMemory, Load hands
 * out a shared Template, and Instantiate builds the objects and components from its JSON. Faults
 * in the structure of a template make Parse fail, while unknown types, words and assets are logged
 * as warnings during loading or building and the rest is still made. The log captures are
 * therefore opened before the template is loaded.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "tests/support/World.h"

namespace {

using engine::LogLevel;

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A bundle "t/t.ab" holding the given templates and a grey material.
std::shared_ptr<engine::AssetBundle> LoadBundle(const std::vector<std::pair<std::string, std::string>>& templates) {
  std::vector<engine::bundle::PayloadEntry> entries;
  for (auto& [name, text] : templates) entries.push_back({{name, "template", 0, 0, {}}, Bytes(text)});
  // These two entries go into each bundle made here. "@Grey" gives an image a material to find,
  // and "Note" is an asset of the wrong type for a reference that wants a font.
  entries.push_back({{"Grey", "material", 0, 0, {}}, Bytes(R"({"kind":"Grey","floats":{"_SilderX":3}})")});
  entries.push_back({{"Note", "text", 0, 0, {}}, Bytes("hello")});
  // The bundle name is the same on each call, so a second call replaces the bundle that the first
  // one registered.
  return engine::AssetBundle::LoadFromMemory(engine::bundle::Write(entries), "t/t.ab");
}

// Records what it saw of the tree when it woke.
class TreeProbe : public engine::Behaviour {
 public:
  // Looks for a grandchild on purpose: if Awake ran as soon as its own object was made, before the
  // children were built, this would stay false.
  void Awake() override { sawChild = object()->Find("Deep/Deeper") != nullptr; }
  bool sawChild = false;
};

// The type registry is reached through static calls and is not part of the fixture, so a
// registered type would leak into later tests. Removing it in TearDown also covers a test that a
// failed ASSERT ends early.
class Templates : public testing_world::WorldTest {
 protected:
  void TearDown() override {
    engine::TypeRegistry::Unregister("TreeProbe");
    WorldTest::TearDown();
  }
};

TEST_F(Templates, BuildsTransformsActiveFlagsAndComponents) {
  auto b = LoadBundle({{"Panel", R"({"name": "Panel", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-20, -40],
      "components": [{"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}],
      "children": [
        {"name": "Icon", "pos": [10, -5], "pivot": [0, 1], "scale": 2, "rotation": 45, "active": false,
         "components": [{"type": "Image", "color": "#FF800040", "imageType": "Filled", "fillAmount": 0.25,
                         "material": "@Grey", "raycastTarget": false}]},
        {"name": "Label", "components": [{"type": "Text", "text": "Hi", "fontSize": 30, "alignment": "MiddleCenter",
                                           "outline": [0, 0, 1, 1]}]}]})"}});
  ASSERT_TRUE(b);
  engine::LogCapture log;
  engine::Object* parent = engine::Object::Create("Parent");
  engine::Object* o = b->Load<engine::Template>("Panel")->Instantiate(parent);
  EXPECT_EQ(o->parent(), parent);
  // The "size" key lands in sizeDelta unchanged, negative values included.
  EXPECT_EQ(o->transform().sizeDelta(), (engine::Vec2{-20, -40}));
  EXPECT_EQ(o->GetComponent<engine::CanvasGroup>()->alpha, 0.5f);
  EXPECT_FALSE(o->GetComponent<engine::CanvasGroup>()->blocksRaycasts);

  // Find also reaches an inactive child; Icon is switched off by its template.
  engine::Object* icon = o->Find("Icon");
  ASSERT_TRUE(icon);
  EXPECT_FALSE(icon->activeSelf());
  EXPECT_EQ(icon->transform().anchoredPosition(), (engine::Vec2{10, -5}));
  EXPECT_EQ(icon->transform().pivot(), (engine::Vec2{0, 1}));
  // A single number for "scale" is spread over all three axes.
  EXPECT_EQ(icon->transform().localScale(), (engine::Vec3{2, 2, 2}));
  EXPECT_EQ(icon->transform().localRotationZ(), 45);
  auto* img = icon->GetComponent<engine::Image>();
  ASSERT_TRUE(img);
  // The digits are red, green, blue, alpha: FF is 255, 80 is 128, 00 is 0 and 40 is 64.
  EXPECT_EQ(img->color(), engine::Color::FromBytes(255, 128, 0, 64));
  EXPECT_EQ(img->type(), engine::Image::Type::Filled);
  EXPECT_EQ(img->fillAmount(), 0.25f);
  EXPECT_FALSE(img->raycastTarget());
  // A reference without a bundle path, such as "@Grey", is looked up in the template's own bundle.
  ASSERT_TRUE(img->material());
  EXPECT_EQ(img->material()->kind(), engine::Material::Kind::Grey);
  EXPECT_EQ(img->material()->GetFloat("_SilderX"), 3);

  auto* text = o->Find("Label")->GetComponent<engine::Text>();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "Hi");
  EXPECT_EQ(text->fontSize(), 30);
  EXPECT_EQ(text->alignment(), engine::TextAnchor::MiddleCenter);
  EXPECT_TRUE(text->hasOutline());
  EXPECT_EQ(text->outlineColor(), (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(Templates, UnknownComponentsAndMissingAssetsAreLoggedAndSkipped) {
  auto b = LoadBundle({{"Area", R"({"name": "Area", "components": [
        {"type": "NoSuchBehaviour"},
        {"type": "Image", "sprite": "@nowhere/none.ab:sheet#tile", "imageType": "Wobbly"},
        {"type": "Text", "font": "@Note"}],
      "children": [{"name": "Still"}]})"}});
  engine::LogCapture log;
  engine::Object* o = b->Load<engine::Template>("Area")->Instantiate();
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->Find("Still"));
  // Either wording of the warning is accepted, but the sum must be one: the unknown type may not
  // be reported twice.
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "'NoSuchBehaviour'") +
                log.CountContaining(LogLevel::Warning, "NoSuchBehaviour: no component"),
            1);
  // The part between "@" and ":" names another bundle. The warning names that bundle, since the
  // asset cannot be searched for until it is loaded.
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "'nowhere/none.ab' is not loaded"), 1);
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "'Wobbly'"), 1);
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "'@Note' was not found"), 1);  // a text is not a font
  // A bad sprite or font costs just that field: the component is still added, here with no sprite.
  ASSERT_TRUE(o->GetComponent<engine::Image>());
  EXPECT_FALSE(o->GetComponent<engine::Image>()->sprite());
  EXPECT_TRUE(o->GetComponent<engine::Text>());
}

TEST_F(Templates, GameCodeRegistersBehavioursByNameAndAwakeSeesTheWholeTree) {
  // Must come before Instantiate, which looks the type up by name; otherwise TreeProbe would be
  // skipped like any unknown component.
  engine::RegisterType<TreeProbe>("TreeProbe");
  auto b = LoadBundle({{"Root", R"({"name": "Root", "components": [{"type": "TreeProbe"}],
      "children": [{"name": "Deep", "children": [{"name": "Deeper"}]}]})"}});
  engine::Object* o = b->Load<engine::Template>("Root")->Instantiate();
  auto* probe = o->GetComponent<TreeProbe>();
  ASSERT_TRUE(probe);
  EXPECT_TRUE(probe->sawChild);
}

TEST_F(Templates, AnimationComponentsReadTheirDescriptionsInlineOrFromAJsonAsset) {
  // Built by hand because LoadBundle has no way to add a "json" entry. The skeleton is read from
  // that entry through "@TitleSkeleton", while the controller and the particle settings stand
  // inline in the template.
  std::vector<engine::bundle::PayloadEntry> entries{
      {{"Fx", "template", 0, 0, {}}, Bytes(R"({"name": "Fx", "components": [
          {"type": "SkeletonAnimation", "skeleton": "@TitleSkeleton", "timeScale": 0.7},
          {"type": "Animator", "controller": {"states": {"Pop": {"duration": 1, "tracks": {}}}}},
          {"type": "ParticleSystem", "settings": {"duration": 2, "bursts": [{"time": 0, "count": 3}]}}]})")},
      {{"TitleSkeleton", "json", 0, 0, {}}, Bytes(R"({"parts": [{"name": "body"}], "animations": {}})")}};
  auto b = engine::AssetBundle::LoadFromMemory(engine::bundle::Write(entries), "fx/fx.ab");
  ASSERT_TRUE(b);
  engine::LogCapture log;
  engine::Object* o = b->Load<engine::Template>("Fx")->Instantiate();
  auto* skeleton = o->GetComponent<engine::SkeletonAnimation>();
  ASSERT_TRUE(skeleton);
  EXPECT_EQ(skeleton->timeScale, 0.7f);
  EXPECT_TRUE(skeleton->Part("body"));
  auto* animator = o->GetComponent<engine::Animator>();
  // Both are checked here because the next line goes through the controller.
  ASSERT_TRUE(animator && animator->controller());
  EXPECT_TRUE(animator->controller()->FindState("Pop"));
  auto* particles = o->GetComponent<engine::ParticleSystem>();
  ASSERT_TRUE(particles);
  EXPECT_EQ(particles->settings.duration, 2);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// A mono 16-bit WAV of n silent samples at 8 kHz.
std::vector<uint8_t> SilentWav(uint32_t n) {
  std::string w;
  // Appends the lowest bytes of v, low byte first, as WAV wants: le(8000, 4) gives 40 1F 00 00 in
  // hex.
  auto le = [&w](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) w += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  // The commas make the appends run from left to right, so the line reads in file order. The RIFF
  // size counts everything after its own field: 36 header bytes plus two per sample, 1636 for n =
  // 800. The 16 is the length of the format chunk, followed by 1 for PCM and 1 channel.
  w += "RIFF", le(36 + 2 * n, 4), w += "WAVEfmt ", le(16, 4), le(1, 2), le(1, 2);
  // Sample rate, bytes per second (8000 times 2), bytes per sample frame, bits per sample, then
  // the data chunk with its size.
  le(8000, 4), le(16000, 4), le(2, 2), le(16, 2), w += "data", le(2 * n, 4);
  w.append(2 * n, '\0');
  return Bytes(w);
}

TEST_F(Templates, AudioSourcesTakeTheirClipAndSettings) {
  std::vector<engine::bundle::PayloadEntry> entries{
      {{"Speaker", "template", 0, 0, {}}, Bytes(R"({"name": "Speaker", "components": [
          {"type": "AudioSource", "clip": "@tap", "volume": 0.25, "loop": true, "mute": true}]})")},
      {{"tap", "audio", 0, 0, {}}, SilentWav(800)}};
  auto b = engine::AssetBundle::LoadFromMemory(engine::bundle::Write(entries), "au/au.ab");
  ASSERT_TRUE(b);
  engine::LogCapture log;
  auto* source = b->Load<engine::Template>("Speaker")->Instantiate()->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(source);
  ASSERT_TRUE(source->clip);
  EXPECT_EQ(source->clip, b->Load<engine::AudioClip>("tap")) << "the bundle's own clip, shared";
  EXPECT_EQ(source->volume(), 0.25f);
  EXPECT_TRUE(source->loop());
  EXPECT_TRUE(source->mute());
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(Templates, BrokenTemplatesGiveNothing) {
  // In order: no JSON, no object at the top, no name, a position with one number, a child without
  // a name, a component without a type. One nameless child is enough to refuse the whole template.
  for (const char* text : {"not json", R"([1])", R"({"noname": 1})", R"({"name": "A", "pos": [1]})",
                           R"({"name": "A", "children": [{"pos": [0, 0]}]})",
                           R"({"name": "A", "components": [{"alpha": 1}]})"}) {
    // Declared inside the loop so that a message from an earlier text cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(engine::Template::Parse(text, "A", "t/t.ab", &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST_F(Templates, BundleLoadsAreSharedAndTyped) {
  auto b = LoadBundle({{"Root", R"({"name": "Root"})"}});
  auto first = b->Load<engine::Template>("Root");
  EXPECT_EQ(first, b->Load<engine::Template>("Root"));
  // Counted before the failing loads below: two loads of Root decoded it once.
  EXPECT_EQ(b->decodeCount(), 1);
  EXPECT_FALSE(b->Load<engine::Material>("Root"));  // the exact type only
  EXPECT_FALSE(b->Load<engine::Template>("Missing"));
  EXPECT_EQ(b->Load<engine::TextAsset>("Note")->text(), "hello");

  // A second load of the same name replaces it; what was handed out stays.
  auto again = LoadBundle({{"Root", R"({"name": "Root"})"}});
  // The name now leads to the new bundle. The old one is marked unloaded although b still holds
  // it, and first keeps its template usable through its own shared pointer.
  EXPECT_EQ(engine::AssetBundle::Find("t/t.ab"), again);
  EXPECT_TRUE(b->unloaded());
  EXPECT_EQ(first->name(), "Root");
}

}  // namespace
