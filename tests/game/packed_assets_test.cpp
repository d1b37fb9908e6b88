// Checks the packed data folder: every template instantiates cleanly with the
// registered types and has the objects the game code looks up, and the named
// sprites, sheets, materials, fonts and sounds are there.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/assets/EngineComponents.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Utf8.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "game/GameAreaPaths.h"
#include "game/RegisterGameTypes.h"
#include "game/TouchController.h"
#include "tests/support/PackedData.h"
#include "tests/support/World.h"

namespace fs = std::filesystem;

namespace {

using testing_world::ReadBytes;
fs::path DataDir() { return testing_world::PackedDataDir(); }

// Loads every .ab file below ab_local and registers the component types before each test, so the
// tests can find bundles by name and instantiate templates. A fatal failure in SetUp keeps
// GoogleTest from running the test body.
class PackedAssets : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_FALSE(DataDir().empty()) << "SKORVAT_DATA is not set";
    auto settings = nlohmann::json::parse(ReadBytes(DataDir() / "settings.json"));
    auto key = engine::bundle::ParseMaskKey(settings.value("bundleMaskKey", ""));
    ASSERT_TRUE(key);
    const fs::path root = DataDir() / "ab_local";
    for (const auto& f : fs::recursive_directory_iterator(root)) {
      if (f.path().extension() != ".ab") continue;
      auto bytes = ReadBytes(f.path());
      // The mask over the head of the file has to come off before the bytes are parsed as a
      // bundle.
      engine::bundle::ApplyHeadMask(bytes, *key);
      // The name is the path below ab_local with forward slashes on every platform, for example
      // "prefabs/game.ab"; the tests look bundles up in this form.
      std::string name = fs::relative(f.path(), root).generic_string(), error;
      ASSERT_TRUE(engine::AssetBundle::LoadFromMemory(std::move(bytes), name, &error)) << name << ": " << error;
      names_.push_back(name);
    }
    engine::RegisterEngineTypes();
    RegisterGameTypes();
  }
  // A missing bundle is recorded as a failure and returned as null, since the ASSERT macros of
  // GoogleTest only work in functions that return void.
  static std::shared_ptr<engine::AssetBundle> Bundle(const std::string& name) {
    auto b = engine::AssetBundle::Find(name);
    EXPECT_TRUE(b) << name;
    return b;
  }
  // Names of the loaded bundles, in the order the directory walk met them.
  std::vector<std::string> names_;
};

TEST_F(PackedAssets, EveryStartUpBundleIsThere) {
  for (const char* n : {"preload/preload.ab", "preloadsecond/depend.ab", "preloadsecond/cn.ab", "preloadsecond/en.ab",
                        "spine/spine.ab", "bgres/bgres.ab", "fonts/fonts.ab", "materials/materials.ab",
                        "audios/audios.ab", "att/att.ab", "textures/textures.ab", "effect/effect.ab",
                        "prefabs/effect.ab", "prefabs/dailychallenge.ab", "prefabs/game.ab", "prefabs/ui.ab"})
    EXPECT_TRUE(engine::AssetBundle::Find(n)) << n;
}

TEST_F(PackedAssets, EveryTemplateInstantiatesWithoutAWarning) {
  // Counted so that the test cannot pass by finding no template at all.
  int templates = 0;
  for (const auto& name : names_) {
    auto b = Bundle(name);
    for (const auto& asset : b->AssetNames()) {
      if (b->EntryType(asset) != "template") continue;
      SCOPED_TRACE(name + ":" + asset);
      // A new capture for each template ties a logged problem to the one named in the trace.
      engine::LogCapture log;
      auto tpl = b->Load<engine::Template>(asset);
      ASSERT_TRUE(tpl);
      engine::Object* o = tpl->Instantiate();
      ASSERT_TRUE(o);
      EXPECT_EQ(o->name(), asset);
      // The total below covers this warning too; the separate check names the most direct cause, a
      // type missing from the registry.
      EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "no component of this name is registered"), 0);
      EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
      // Removed at once, so that the objects of one template are gone before the next is
      // instantiated.
      engine::Object::DestroyImmediate(o);
      ++templates;
    }
  }
  EXPECT_GT(templates, 0);
}

// The component types a template or scene text names, over its whole tree.
void CollectTypes(const nlohmann::json& node, std::set<std::string>& out) {
  // Ends the walk at anything that is not an object, such as a malformed child.
  if (!node.is_object()) return;
  if (node.contains("components"))
    for (const auto& c : node["components"])
      if (c.is_object() && c.contains("type")) out.insert(c["type"].get<std::string>());
  // Children have the same shape as their parent, so the walk recurses. The set keeps a type once
  // however often it is named.
  if (node.contains("children"))
    for (const auto& child : node["children"]) CollectTypes(child, out);
}

// Reads the type names from the JSON text itself, without instantiating anything, and so also
// covers scene.json. The check goes one way: a registered type that no data names is fine.
TEST_F(PackedAssets, EveryTypeTheDataNamesIsInTheRegistry) {
  std::set<std::string> named;
  CollectTypes(nlohmann::json::parse(ReadBytes(DataDir() / "scene.json")), named);
  auto settings = nlohmann::json::parse(ReadBytes(DataDir() / "settings.json"));
  // SetUp has already asserted that this setting parses, so the key is used below without another
  // check.
  auto key = engine::bundle::ParseMaskKey(settings.value("bundleMaskKey", ""));
  for (const auto& f : fs::recursive_directory_iterator(DataDir() / "ab_local")) {
    if (f.path().extension() != ".ab") continue;
    auto bytes = ReadBytes(f.path());
    engine::bundle::ApplyHeadMask(bytes, *key);
    auto contents = engine::bundle::Parse(std::move(bytes));
    ASSERT_TRUE(contents) << f.path();
    for (const auto& e : contents->entries()) {
      // Only template payloads are parsed as JSON here; other entries, such as audio, hold
      // different data.
      if (e.type != "template") continue;
      auto payload = contents->Payload(e);
      CollectTypes(nlohmann::json::parse(payload.begin(), payload.end()), named);
    }
  }
  const auto names = engine::TypeRegistry::Names();
  const std::set<std::string> registered(names.begin(), names.end());
  // With an empty set the loop below would check nothing, so one name from each source is required
  // first.
  EXPECT_TRUE(named.count("MainRun"));  // the scene was read
  EXPECT_TRUE(named.count("TouchController"));  // and the game area
  for (const auto& type : named) EXPECT_TRUE(registered.count(type)) << type << " is named but not registered";
}

// What the object at a path must carry beyond existing. FilledImage and TextsBelow have no
// counterpart in GameAreaPaths::Needs and are used for the loading screen only.
enum class Has { Object, Image, SpriteImage, FilledImage, Text, TextsBelow, CanvasGroup, Button, TouchController };

// Holds plain pointers, so the strings behind them must outlive the list of cases.
struct PathCase {
  const char* bundle;
  const char* tpl;
  const char* path;  // "" = the root
  Has has;
};

// The switch has no default, so a compiler can warn when Needs gains a value that is not mapped.
// Such a value would end at the last return and be checked for existence only.
Has FromNeeds(GameAreaPaths::Needs needs) {
  using N = GameAreaPaths::Needs;
  switch (needs) {
    case N::Object: return Has::Object;
    case N::Image: return Has::Image;
    case N::SpriteImage: return Has::SpriteImage;
    case N::Text: return Has::Text;
    case N::CanvasGroup: return Has::CanvasGroup;
    case N::Button: return Has::Button;
    case N::TouchController: return Has::TouchController;
  }
  return Has::Object;
}

// Every object the game code finds by name: the loading screen's here, the
// board's from its table.
std::vector<PathCase> Paths() {
  std::vector<PathCase> cases = {
      {"preload/preload.ab", "Loading", "Image/Image (1)", Has::FilledImage},
      {"preload/preload.ab", "Loading", "Text", Has::TextsBelow},
      {"preload/preload.ab", "Loading", "Loading", Has::Object},
  };
  // Rows of the game's own table are added as they are, so a new row there is tested without a
  // change here.
  for (const auto& row : GameAreaPaths::Rows()) cases.push_back({"prefabs/game.ab", row.tpl, row.path, FromNeeds(row.needs)});
  return cases;
}

TEST_F(PackedAssets, TemplatesHoldEveryPathTheCodeLooksUp) {
  for (const auto& c : Paths()) {
    SCOPED_TRACE(std::string(c.tpl) + " '" + c.path + "'");
    auto tpl = Bundle(c.bundle)->Load<engine::Template>(c.tpl);
    ASSERT_TRUE(tpl);
    engine::Object* root = tpl->Instantiate();
    // An empty path stands for the template's root and skips the search.
    engine::Object* o = *c.path ? root->Find(c.path) : root;
    ASSERT_TRUE(o);
    switch (c.has) {
      case Has::Object: break;
      case Has::Image: EXPECT_TRUE(o->GetComponent<engine::Image>()); break;
      // The component alone is not enough here: an image whose sprite is not set would pass the
      // plain Image case but fails this one.
      case Has::SpriteImage: {
        auto* img = o->GetComponent<engine::Image>();
        ASSERT_TRUE(img);
        EXPECT_TRUE(img->sprite());
        break;
      }
      case Has::FilledImage: {
        auto* img = o->GetComponent<engine::Image>();
        ASSERT_TRUE(img);
        EXPECT_EQ(img->type(), engine::Image::Type::Filled);
        EXPECT_TRUE(img->sprite());
        break;
      }
      case Has::Text: {
        auto* t = o->GetComponent<engine::Text>();
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->font());
        break;
      }
      // The texts are searched for from this object downwards, and one is enough.
      case Has::TextsBelow: EXPECT_FALSE(o->GetComponentsInChildren<engine::Text>(true).empty()); break;
      case Has::CanvasGroup: EXPECT_TRUE(o->GetComponent<engine::CanvasGroup>()); break;
      case Has::Button: EXPECT_TRUE(o->GetComponent<engine::Button>()); break;
      case Has::TouchController: EXPECT_TRUE(o->GetComponent<TouchController>()); break;
    }
    // Each case works on its own instance, so it is destroyed before the next one is made.
    engine::Object::DestroyImmediate(root);
  }
}

TEST_F(PackedAssets, TheLoadingScreenHasThreeDotsAfterItsFirstChild) {
  auto root = Bundle("preload/preload.ab")->Load<engine::Template>("Loading")->Instantiate();
  engine::Object* dots = root->Find("Loading");
  ASSERT_TRUE(dots);
  // The dots are children 1 to 3, so at least four children are needed before they are indexed.
  // Child 0 is not checked.
  ASSERT_GE(dots->childCount(), 4);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(dots->child(i)->GetComponent<engine::Image>()) << i;
  // The loading text needs its own font: it shows before the font bundle loads.
  for (auto* t : root->Find("Text")->GetComponentsInChildren<engine::Text>(true)) {
    ASSERT_TRUE(t->font());
    EXPECT_EQ(t->font()->name(), "LoadingFont");
    // One sample from each script the loading text has to show. It counts as drawn when the font
    // itself or one of its direct fallbacks has the glyph.
    for (uint32_t cp : {uint32_t('L'), 0x52A0u /* CJK */, 0x0417u /* Cyrillic */, 0x30EDu /* katakana */}) {
      bool drawn = t->font()->HasGlyph(cp);
      for (auto& f : t->font()->fallbacks()) drawn = drawn || f->HasGlyph(cp);
      EXPECT_TRUE(drawn) << std::hex << cp;
    }
  }
}

// Every character of the texts has a bold glyph, Latin and Cyrillic from
// DejaVu Sans Bold, the rest from the bold CJK face behind it, which is cut
// down to those characters so that the bundles stay small.
TEST_F(PackedAssets, EveryTextCharacterHasABoldGlyphAndTheFontBundlesStaySmall) {
  const std::string texts = testing_world::ReadText(DataDir() / "Txt" / "Local.txt");
  ASSERT_FALSE(texts.empty());
  std::vector<uint32_t> cps;
  size_t at = 0;
  uint32_t cp = 0;
  // Next moves the position on and hands out one code point per call. Control characters such as
  // line breaks need no glyph and are left out; repeated characters stay in the list.
  while (engine::Utf8::Next(texts, at, cp))
    if (cp >= 0x20) cps.push_back(cp);
  struct Pair {
    const char* bundle;
    const char* latin;
    const char* cjk;
    uintmax_t maxBytes;
  };
  for (Pair p : {Pair{"fonts/fonts.ab", "DejaVuSansBold", "NotoSansCJKBold", 2'000'000},
                 Pair{"preload/preload.ab", "LoadingFont", "LoadingFontCJK", 1'500'000}}) {
    SCOPED_TRACE(p.bundle);
    auto latin = Bundle(p.bundle)->Load<engine::Font>(p.latin);
    auto cjk = Bundle(p.bundle)->Load<engine::Font>(p.cjk);
    ASSERT_TRUE(latin && cjk);
    EXPECT_EQ(latin->styleName(), "Bold");
    EXPECT_EQ(cjk->styleName(), "Bold");
    // Counts occurrences that neither face can draw. Only the first five are reported one by one:
    // with eight missing there are five messages, and the check after the loop reports the total
    // of 8.
    int missing = 0;
    for (uint32_t cp : cps)
      if (!latin->HasGlyph(cp) && !cjk->HasGlyph(cp) && ++missing <= 5) ADD_FAILURE() << "no glyph for U+" << std::hex << cp;
    EXPECT_EQ(missing, 0);
    // One character that must be kept and one that must be gone show that the face was really cut
    // down, which the size limit alone would not prove.
    EXPECT_TRUE(cjk->HasGlyph(0x5408));   // 合
    EXPECT_FALSE(cjk->HasGlyph(0x9F8D));  // 龍: in no text, cut away
    EXPECT_LT(fs::file_size(DataDir() / "ab_local" / p.bundle), p.maxBytes);
  }
}

TEST_F(PackedAssets, NamedSpritesSheetsAndMaterialsLoad) {
  auto preload = Bundle("preload/preload.ab");
  for (const char* logo : {"logo", "logoCN"}) {
    auto s = preload->Load<engine::Sprite>(logo);
    ASSERT_TRUE(s) << logo;
    EXPECT_GT(s->rect.width, 0);
  }
  // Searches the parts of a sheet by name and by type, so an entry of the right name that is not a
  // sprite does not count.
  auto has = [](engine::AssetBundle& b, const char* sheet, const std::string& sprite) {
    for (auto& h : b.LoadAssetWithSubAssets(sheet))
      if (h.name == sprite && h.As<engine::Sprite>()) return true;
    return false;
  };
  EXPECT_TRUE(has(*preload, "loadingUIWood", "turorialhand1"));
  EXPECT_TRUE(has(*preload, "loadingUIWood", "turorialhand2"));
  auto textures = Bundle("textures/textures.ab");
  for (int n = 1; n <= 30; ++n) EXPECT_TRUE(has(*textures, "blocksWood", "item" + std::to_string(n) + "wood")) << n;
  // Fixes the upper end: the sheet stops at item30wood.
  EXPECT_FALSE(has(*textures, "blocksWood", "item31wood"));
  EXPECT_TRUE(textures->Load<engine::Texture>("otherUIWood"));

  auto materials = Bundle("materials/materials.ab");
  auto grey = materials->Load<engine::Material>("MaterialGray");
  ASSERT_TRUE(grey);
  EXPECT_EQ(grey->kind(), engine::Material::Kind::Grey);
  // The grey of the daily trophies not yet won.
  auto locked = materials->Load<engine::Material>("NoMaterialGray");
  ASSERT_TRUE(locked);
  EXPECT_EQ(locked->kind(), engine::Material::Kind::Grey);
}

// The 30 tile looks must differ from each other.
TEST_F(PackedAssets, TheThirtyTilesLookDifferent) {
  auto tex = Bundle("textures/textures.ab")->LoadAssetWithSubAssets("blocksWood");
  std::vector<std::vector<uint8_t>> looks;
  for (auto& h : tex) {
    auto s = h.As<engine::Sprite>();
    // Entries that are not sprites are passed over, so that only tiles are compared.
    if (!s) continue;
    const auto& px = s->texture->rgba();
    std::vector<uint8_t> cut;
    // Takes every fourth pixel in both directions. The texture holds four bytes per pixel, row by
    // row, so a pixel starts at (y * width + x) * 4. A 40 by 40 tile would give 10 by 10 samples,
    // or 400 bytes.
    for (int y = int(s->rect.y); y < int(s->rect.yMax()); y += 4)
      for (int x = int(s->rect.x); x < int(s->rect.xMax()); x += 4)
        for (int k = 0; k < 4; ++k) cut.push_back(px[(size_t(y) * s->texture->width() + x) * 4 + k]);
    looks.push_back(std::move(cut));
  }
  // Also fails when a tile is missing or added. Thirty looks make 30 * 29 / 2 = 435 pairs, each
  // compared once.
  ASSERT_EQ(looks.size(), 30u);
  for (size_t a = 0; a < looks.size(); ++a)
    for (size_t b = a + 1; b < looks.size(); ++b) EXPECT_NE(looks[a], looks[b]) << a + 1 << " and " << b + 1;
}

// Sounds are quiet and never clip: every sample stays well below full scale.
TEST_F(PackedAssets, SoundsArePresentQuietAndUnclipped) {
  // Reads the bundle file again because the sample check needs the raw WAV bytes of each entry,
  // not the loaded clip.
  const fs::path file = DataDir() / "ab_local" / "audios" / "audios.ab";
  auto bytes = ReadBytes(file);
  auto settings = nlohmann::json::parse(ReadBytes(DataDir() / "settings.json"));
  engine::bundle::ApplyHeadMask(bytes, *engine::bundle::ParseMaskKey(settings.value("bundleMaskKey", "")));
  auto contents = engine::bundle::Parse(std::move(bytes));
  ASSERT_TRUE(contents);
  for (const char* clip : {"audio_UI_Other_01", "audio_UI_death_01", "audio_UI_trophy_01", "audio_UI_Fireworks_01",
                           "audio_UI_Synthesis_01"}) {
    SCOPED_TRACE(clip);
    const auto* e = contents->Find(clip);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, "audio");
    auto wav = contents->Payload(*e);
    // The usual WAV header takes 44 bytes, so a clip must be longer than that to hold any samples.
    ASSERT_GT(wav.size(), 44u);
    ASSERT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    int peak = 0;
    // Samples are 16 bits wide with the low byte first, and the cast to int16_t restores the sign:
    // bytes 0x00 0x80 give -32768. The absolute value is taken as an int, where 32768 fits. The
    // bound i + 1 leaves out a single odd byte at the end.
    for (size_t i = 44; i + 1 < wav.size(); i += 2)
      peak = std::max(peak, std::abs(int(int16_t(wav[i] | (wav[i + 1] << 8)))));
    // In whole numbers the peak must lie above 3276 and below 29490, which rules out both near
    // silence and samples close to full scale.
    EXPECT_GT(peak, 32767 / 10);
    EXPECT_LT(peak, 32767 * 9 / 10);
    auto loaded = Bundle("audios/audios.ab")->Load<engine::AudioClip>(clip);
    ASSERT_TRUE(loaded);
    EXPECT_GT(loaded->length(), 0.02);
    EXPECT_LT(loaded->length(), 2.0);
  }
}

}  // namespace
