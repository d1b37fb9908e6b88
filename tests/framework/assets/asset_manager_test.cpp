/*
 * Builds small asset bundles and a manifest on disk, then loads them through AssetManager frame by
 * frame and checks callbacks, objects and log lines. Requests are asynchronous: a test asks for a
 * group and a bundle, steps some frames, and only then looks at what its recorder heard.
 * AssetManager, AssetBundleMgr, ABInfo and ABManifestLoader are reached as shared instances, so
 * groups and the list of loaded bundles carry over between requests within a test. The last test
 * runs the same request path over a real data folder, with each callback starting the next load.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Settings.h"
#include "engine/render/Texture.h"
#include "framework/assets/ABInfo.h"
#include "framework/assets/ABManifestLoader.h"
#include "framework/assets/AssetManager.h"
#include "tests/support/World.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using ZQGameFramework::AssetHelper::ABInfo;
using ZQGameFramework::AssetHelper::ABManifestLoader;
using ZQGameFramework::AssetHelper::AssetBundleMgr;
using ZQGameFrameworkHelper::AssetHelper::AssetManager;

namespace {

const char* const kKeyHex = "00112233445566778899aabbccddeeff102132435465768798a9ba";

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Creates the parent folder first, since names such as "preload/preload.ab" contain one. The
// stream is a temporary, closed at the end of its statement, so the bytes are in the file when
// this returns.
void WriteFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class Bundles : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The data path is the world's own folder, so the loader looks for bundles in the same
    // ab_local that AddBundle and WriteManifest fill.
    engine::Folders::SetDataPath(world().dir().string());
    engine::Settings::Set("bundleMaskKey", kKeyHex);
  }
  fs::path Root() { return world().dir() / "ab_local"; }

  // A bundle holding a note "<name>" (a text) and a template "Thing".
  std::vector<uint8_t> BundleBytes(const std::string& abName) const {
    // The note's text is the bundle's own name, so a test that reads "other/other.ab" from a note
    // knows which bundle it came from.
    auto bytes = engine::bundle::Write({{{"note", "text", 0, 0, {}}, Bytes(abName)},
                                        {{"Thing", "template", 0, 0, {}}, Bytes(R"({"name": "Thing"})")}});
    // The mask goes over the finished bytes and must use the key stored in the settings by SetUp;
    // another key gives the load error tested further down.
    engine::bundle::ApplyHeadMask(bytes, *engine::bundle::ParseMaskKey(kKeyHex));
    return bytes;
  }
  void AddBundle(const std::string& abName) { WriteFile(Root() / abName, BundleBytes(abName)); }
  // The manifest file has the same name as its folder, ab_local/ab_local, and is written without
  // the head mask that BundleBytes applies. A second call replaces the whole manifest.
  void WriteManifest(const std::map<std::string, std::vector<std::string>>& deps) {
    engine::bundle::Manifest m;
    for (auto& [name, d] : deps) m.Set(name, d);
    WriteFile(Root() / "ab_local", engine::bundle::Write({{{"AssetBundleManifest", "manifest", 0, 0, {}},
                                                           Bytes(m.ToJson())}}));
  }
  // preload depends on mid, which depends on base; "other" stands alone.
  void StandardSet() {
    for (const char* n : {"preload/preload.ab", "mid/mid.ab", "base/base.ab", "other/other.ab"}) AddBundle(n);
    WriteManifest({{"preload/preload.ab", {"base/base.ab", "mid/mid.ab"}},
                   {"mid/mid.ab", {"base/base.ab"}},
                   {"base/base.ab", {}},
                   {"other/other.ab", {}}});
  }
  static AssetManager* Assets() { return AssetManager::GetInstance(); }
  void StepFrames(int n = 10) { Step(n); }
  // Records callbacks: the abName and which bundles were loaded at that moment.
  struct Calls {
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> loadedThen;
    // The returned callback holds a pointer to this Calls, which must therefore outlive any load
    // that may still call back. The watch list is looked up when the callback runs, not when it is
    // made, and an entry is added even if nothing is watched, so both vectors keep matching
    // indexes.
    ZQGameFramework::AssetHelper::DelegateLoadComplete Recorder(std::vector<std::string> watch = {}) {
      return [this, watch](const std::string& ab) {
        names.push_back(ab);
        std::vector<std::string> loaded;
        for (auto& w : watch)
          if (engine::AssetBundle::Find(w)) loaded.push_back(w);
        loadedThen.push_back(loaded);
      };
    }
  };
};

TEST_F(Bundles, PerBundleRequestCallsBackOnceAfterAllDependencies) {
  StandardSet();
  Calls calls;
  Assets()->LoadAssetBundleEX("preload", "preload", calls.Recorder({"base/base.ab", "mid/mid.ab"}));
  StepFrames();
  ASSERT_EQ(calls.names, std::vector<std::string>{"preload/preload.ab"});
  EXPECT_EQ(calls.loadedThen[0], (std::vector<std::string>{"base/base.ab", "mid/mid.ab"}));
  // One request brought in three bundles: preload itself, mid and base.
  EXPECT_EQ(ABInfo::GetInstance()->AllLoadBundle.size(), 3u);
}

TEST_F(Bundles, GroupCallbackHearsEveryBundleDependenciesFirst) {
  StandardSet();
  Calls calls;
  Assets()->LoadAssetBundle("preload", "preload", calls.Recorder());
  StepFrames();
  // LoadAssetBundle reports each bundle of the chain, where LoadAssetBundleEX reports just the one
  // asked for. base needs nothing, mid needs base and preload needs both, which fixes this order.
  EXPECT_EQ(calls.names, (std::vector<std::string>{"base/base.ab", "mid/mid.ab", "preload/preload.ab"}));
}

TEST_F(Bundles, ABundleAnotherGroupLoadedGivesNoCallback) {
  StandardSet();
  Calls first, second;
  Assets()->LoadAssetBundleEX("preload", "preload", first.Recorder());
  StepFrames();
  ASSERT_EQ(first.names.size(), 1u);
  // mid is already loaded here, as a dependency of the group "preload", so this request has
  // nothing to load and second stays silent. Code that waits for such a callback would wait for
  // ever.
  Assets()->LoadAssetBundleEX("mid", "mid", second.Recorder());
  StepFrames(30);
  EXPECT_TRUE(second.names.empty());
  // The request made a group "mid" without the bundle: a typed load looks only there.
  engine::LogCapture log;
  EXPECT_FALSE(Assets()->LoadObject<engine::TextAsset>("mid", "mid", "note"));
  EXPECT_EQ(log.Texts(LogLevel::Error).back(),
            "ZQGameFramework.AssetHelper.MultiABMgr/LoadAsset()/找不到AsetBunder包，无法加载资源，请检查！ "
            "abName=mid/mid.ab assetName=note");
  // A sub-asset load searches every group and finds it where it was loaded.
  EXPECT_TRUE(Assets()->LoadObjectFromAssetBundleSubAssets<engine::TextAsset>("mid", "mid", "note", "note"));
}

TEST_F(Bundles, ASecondRequestInTheSameGroupLoadsAgainAndKeepsTheFirstCallback) {
  StandardSet();
  Calls first, second;
  Assets()->LoadAssetBundleEX("other", "other", first.Recorder());
  StepFrames();
  ASSERT_EQ(first.names.size(), 1u);
  auto handedOut = Assets()->LoadObject<engine::TextAsset>("other", "other", "note");
  // The group "other" already has a callback from the first request, and that one is used again;
  // the recorder passed here is dropped. So first goes from one name to two while second stays
  // empty.
  Assets()->LoadAssetBundleEX("other", "other", second.Recorder());
  StepFrames();
  EXPECT_EQ(first.names.size(), 2u);  // the chain goes on: the load ran again and called back
  EXPECT_TRUE(second.names.empty());
  EXPECT_EQ(handedOut->text(), "other/other.ab");  // what was handed out stays alive
}

TEST_F(Bundles, WrongKeyFlippedByteOrMissingFileGiveTheErrorLineAndNoCallback) {
  StandardSet();
  const std::string url = "file://" + (Root() / "other/other.ab").string();
  // A null spoil means that the file is deleted instead of altered; a null line means that the
  // expected error is "Cannot read file: " plus the URL.
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
    const char* line;
  };
  // The cases keep plain pointers into this string through c_str(), so it has to live, unchanged,
  // as long as they do.
  const std::string loadError = "ZQGameFramework.AssetHelper.SingleABLoader/LoadAssetBundleLocal() 下载出错，请检查！ "
                                "AssetBundle URL: " + url;
  // Each change is made to bytes that are already masked, so the wrong-key case lays a second mask
  // over the first. The XOR cases flip a single bit, which is sure to alter the byte whatever its
  // value.
  std::vector<Case> cases{
      {"wrong key", [](auto& b) { engine::bundle::ApplyHeadMask(b, *engine::bundle::ParseMaskKey(
                                                                    "7c4538206452b8746f940504bf56b7df250580255b9ab790527431")); },
       loadError.c_str()},
      {"flipped payload byte", [](auto& b) { b[b.size() - 3] ^= 1; }, loadError.c_str()},
      {"flipped head byte", [](auto& b) { b[5] ^= 0x80; }, loadError.c_str()},
      {"missing file", nullptr, nullptr}};
  // The bundle ships with the game: a broken install is also said once in plain English.
  const std::string installFault =
      "The game file " + (Root() / "other/other.ab").string() + " is damaged or missing. Reinstalling Skorvat fixes this.";
  // Two captures overlap: this one spans all the cases and counts the plain English line once in
  // total, while the one inside the loop sees a single case.
  engine::LogCapture whole;
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh bytes for each case, so that damage from one does not add to the next.
    auto bytes = BundleBytes("other/other.ab");
    if (c.spoil) {
      c.spoil(bytes);
      WriteFile(Root() / "other/other.ab", bytes);
    } else {
      fs::remove(Root() / "other/other.ab");
    }
    engine::LogCapture log;
    Calls calls;
    Assets()->LoadAssetBundleEX("other", "other", calls.Recorder());
    StepFrames();
    EXPECT_TRUE(calls.names.empty());
    auto errors = log.Texts(LogLevel::Error);
    // The plain English line is reported in just one of the cases, so it is taken out before the
    // last error is compared; otherwise that case could end on a different line from the others.
    std::erase_if(errors, [&](const std::string& e) { return e == installFault; });
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), c.line ? std::string(c.line) : "Cannot read file: " + url);
    // Drops the group and the list of loaded bundles before the next case. Otherwise the next
    // request would be a second one in the same group, which keeps the earlier callback, and that
    // callback points to a Calls that ended with its loop pass.
    AssetBundleMgr::GetInstance()->DisposeAllAssets("other", false);
    ABInfo::GetInstance()->AllLoadBundle.clear();
  }
  EXPECT_EQ(whole.CountContaining(LogLevel::Error, installFault), 1);
}

TEST_F(Bundles, CachedLoadsReturnTheSameObjectAndTypesAreExact) {
  StandardSet();
  Calls calls;
  Assets()->LoadAssetBundleEX("other", "other", calls.Recorder());
  StepFrames();
  auto bundle = engine::AssetBundle::Find("other/other.ab");
  ASSERT_TRUE(bundle);
  auto a = Assets()->LoadObject<engine::TextAsset>("other", "other", "note", true);
  // The request count is taken after the first cached load; if the second load went to the bundle
  // again, the count would rise.
  int requests = bundle->loadRequests();
  auto b = Assets()->LoadObject<engine::TextAsset>("other", "other", "note", true);
  EXPECT_EQ(a, b);
  EXPECT_EQ(bundle->loadRequests(), requests);  // served from the cache
  // The name "note" is in the cache by now, but as a text: asking for it as a Template gives
  // nothing, not the cached object under a wrong type.
  EXPECT_FALSE(Assets()->LoadObject<engine::Template>("other", "other", "note", true));

  engine::LogCapture log;
  EXPECT_FALSE(Assets()->LoadObject<engine::TextAsset>("other", "other", "absent"));
  EXPECT_EQ(log.Texts(LogLevel::Error).back(),
            "ZQGameFramework.AssetHelper.AssetLoader/LoadResource<T>()/参数 tmpTResources==null, 请检查！absent");
  // An unknown group is reported by AssetBundleMgr with the group's name, while an absent asset in
  // a known group is reported by AssetLoader with the asset's name.
  EXPECT_FALSE(Assets()->LoadObject<engine::TextAsset>("nogroup", "x", "note"));
  EXPECT_EQ(log.Texts(LogLevel::Error).back(),
            "ZQGameFramework.AssetHelper.AssetBundleMgr/LoadResource，无法加载（AB包中）资源,请检查！fileName=nogroup");
}

TEST_F(Bundles, AResourceOfABundleStillLoadingIsNothing) {
  StandardSet();
  Calls calls;
  Assets()->LoadAssetBundleEX("other", "other", calls.Recorder());
  Step(1);  // the manifest is in, the bundle's read is not done yet
  ASSERT_TRUE(calls.names.empty());
  engine::LogCapture log;
  // The group exists but its bundle has no asset loader yet, so the load returns nothing at once,
  // with its own error line, and does not wait.
  EXPECT_FALSE(Assets()->LoadObject<engine::TextAsset>("other", "other", "note"));
  EXPECT_EQ(log.Texts(LogLevel::Error).back(),
            "ZQGameFramework.AssetHelper.SingleABLoader/LoadResource()/ 参数_AssetLoader==null  ,请检查！note");
}

TEST_F(Bundles, WithoutAManifestRequestsLogAndStillLoad) {
  AddBundle("other/other.ab");  // no manifest file
  engine::LogCapture log;
  Calls calls;
  Assets()->LoadAssetBundleEX("other", "other", calls.Recorder());
  StepFrames();
  // The manifest counts as finished even though its read failed. That lets the waiting request go
  // on: it logs that there is no manifest object and loads the bundle without any dependencies.
  EXPECT_TRUE(ABManifestLoader::GetInstance()->IsLoadFinish());
  EXPECT_EQ(log.CountContaining(LogLevel::Info, "/LoadMainifestFileLocal()/下载出错，请检查！ _StrManifestPath="), 1);
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "/LoadAssetBundlePack()/_ManifestObj is null"), 1);
  EXPECT_EQ(calls.names, std::vector<std::string>{"other/other.ab"});
}

TEST_F(Bundles, NamesOutsideTheBundleFolderAreNeverRead) {
  StandardSet();
  // A valid bundle one folder up, and a manifest that points there.
  WriteFile(world().dir() / "evil.ab", BundleBytes("evil"));
  // Replaces the manifest of StandardSet. The dependency is a well-formed bundle, so its path is
  // the only ground for refusing it.
  WriteManifest({{"other/other.ab", {"../evil.ab"}}});
  Calls direct, viaManifest;
  Assets()->LoadAssetBundleEX("..", "evil", direct.Recorder());
  Assets()->LoadAssetBundle("other", "other", viaManifest.Recorder());
  StepFrames();
  EXPECT_TRUE(direct.names.empty());
  // The refused dependency gives no callback and does not hold up the bundle that names it.
  EXPECT_EQ(viaManifest.names, std::vector<std::string>{"other/other.ab"});
  EXPECT_FALSE(engine::AssetBundle::Find("../evil.ab"));
}

TEST_F(Bundles, DisposalUnregistersTheGroupsBundles) {
  StandardSet();
  Calls calls;
  Assets()->LoadAssetBundleEX("other", "other", calls.Recorder());
  StepFrames();
  auto kept = Assets()->LoadObject<engine::TextAsset>("other", "other", "note");
  Assets()->DisposeAssetBundle("other", false);
  EXPECT_FALSE(ABInfo::GetInstance()->AllLoadBundle.count("other/other.ab"));
  EXPECT_FALSE(engine::AssetBundle::Find("other/other.ab"));
  // The text is still readable after its group was disposed of with false: the pointer held here
  // keeps the asset alive.
  EXPECT_EQ(kept->text(), "other/other.ab");
  engine::LogCapture log;
  EXPECT_FALSE(Assets()->LoadObject<engine::TextAsset>("other", "other", "note"));
  // The first call removed the group, so this one finds no such name and logs a single error.
  Assets()->DisposeAssetBundle("other", false);
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "/DisposeAllAssets()/找不到场景名称，无法释放资源，请检查！fileName=other"), 1);
}

// The packed data folder, loaded the way the start-up does: "preload" first,
// then the loading screen's bundles one after another, each from the previous
// one's callback. Every callback must come, or the start would stall.
class PackedStartUp : public testing_world::WorldTest {};

TEST_F(PackedStartUp, TheWholeQueueLoadsAndServesSprites) {
  // The test fails at once, and is not skipped, when this variable is not set.
  ASSERT_TRUE(std::getenv("SKORVAT_DATA"));
  // Pairs of group and bundle. Groups may repeat, and "effect" occurs in two of them, but each
  // pair is unique. A bundle that an earlier group had already pulled in would give no callback
  // and stop the chain there.
  const std::vector<std::pair<std::string, std::string>> queue = {
      {"preload", "preload"}, {"preloadsecond", "depend"}, {"preloadsecond", "en"}, {"spine", "spine"},
      {"bgres", "bgres"},     {"fonts", "fonts"},          {"materials", "materials"}, {"audios", "audios"},
      {"att", "att"},         {"textures", "textures"},    {"effect", "effect"},      {"prefabs", "effect"},
      {"prefabs", "dailychallenge"}, {"prefabs", "game"},  {"prefabs", "ui"}};
  size_t next = 0;
  std::vector<std::string> done;
  // The empty name marks the opening call, which reports no bundle. The lambda refers to itself
  // and to the locals around it, so they must last until the loading is over. The index moves on
  // before the request is made, so a callback always finds the next entry.
  std::function<void(const std::string&)> loadNext = [&](const std::string& ab) {
    if (!ab.empty()) done.push_back(ab);
    if (next < queue.size()) {
      auto [g, b] = queue[next++];
      AssetManager::GetInstance()->LoadAssetBundleEX(g, b, loadNext);
    }
  };
  loadNext("");
  Step(200);
  // Equal sizes mean that no link of the chain was lost: one silent bundle would leave done short
  // of the queue.
  ASSERT_EQ(done.size(), queue.size());
  auto* assets = AssetManager::GetInstance();
  auto hand = assets->LoadObjectFromAssetBundleSubAssets<engine::Sprite>("preload", "preload", "loadingUIWood",
                                                                        "turorialhand1");
  ASSERT_TRUE(hand);
  EXPECT_EQ(hand, assets->LoadObjectFromAssetBundleSubAssets<engine::Sprite>("preload", "preload", "loadingUIWood",
                                                                             "turorialhand1"));
  // A texture of the same name is passed over: the sprite is picked.
  EXPECT_TRUE(assets->LoadObjectFromAssetBundleSubAssets<engine::Sprite>("preload", "preload", "logoCN", "logoCN"));
  EXPECT_TRUE(assets->LoadObject<engine::Sprite>("preload", "preload", "logo", false, ".prefab"));
  EXPECT_TRUE(assets->LoadObjectFromAssetBundleSubAssets<engine::Sprite>("textures", "textures", "blocksWood",
                                                                         "item30wood", true, ".png"));
  auto area = assets->LoadObject<engine::Template>("prefabs", "game", "GameArea");
  ASSERT_TRUE(area);
  engine::Object* o = area->Instantiate();
  EXPECT_TRUE(o->Find("ItemEffects/ComboTxt/count/count1"));
}

}  // namespace
