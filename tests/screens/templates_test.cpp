// Every template of the built screens, as packed, holds every part its
// screen looks up, and the pause menu's switch icons are in their sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/render/Texture.h"
#include "screens/Layer/HomeUIPaths.h"
#include "screens/Layer/ATTUIPaths.h"
#include "screens/Layer/PauseUIPaths.h"
#include "screens/ScreenTable.h"
#include "tests/screens/ScreenFixture.h"

namespace screens_test {
namespace {

using ZQGameFrameworkHelper::AssetHelper::AssetManager;
using Templates = ScreenTest;

// Each built table entry stands for one template name, except GameUI and ATTUI, which come in
// several variants. Every variant is checked against the same path list, so a part missing from
// GameUIBig fails just as one missing from GameUI does.
TEST_F(Templates, EveryBuiltScreensTemplateHoldsEveryPathOfItsTable) {
  int checked = 0;
  for (const ScreenKind& kind : ScreenTable::All()) {
    if (!kind.built) continue;
    std::vector<std::string> names{std::string(kind.templateName)};
    if (kind.name == "GameUI") names = {"GameUI", "GameUIBig"};
    if (kind.name == "ATTUI") names.assign(std::begin(ATTUIPaths::kTemplates), std::end(ATTUIPaths::kTemplates));
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      auto tpl = AssetManager::GetInstance()->LoadObject<engine::Template>(std::string(kind.group),
                                                                           std::string(kind.bundle), name, false,
                                                                           ".prefab");
      // A template that fails to load ends the test here, since the lines below dereference it.
      ASSERT_TRUE(tpl);
      engine::Object* root = tpl->Instantiate(nullptr);
      ASSERT_TRUE(root);
      // EXPECT rather than ASSERT, so one run lists every missing path of a template.
      for (std::string_view path : kind.paths) EXPECT_TRUE(root->Find(path)) << path;
      engine::Object::DestroyImmediate(root);
      ++checked;
    }
  }
  // The total guards against a loop that passes because it checked too little. It counts
  // templates, not screens, so it must change whenever a built screen or a variant is added or
  // dropped.
  EXPECT_EQ(checked, 27);
}

// The icons are looked up by name inside one sheet, so a renamed sprite shows up here.
TEST_F(Templates, TheSoundAndVibrationIconsAreInTheirSheet) {
  for (std::string_view sprite :
       {PauseUIPaths::kSoundOn, PauseUIPaths::kSoundOff, PauseUIPaths::kShakeOn, PauseUIPaths::kShakeOff,
        HomeUIPaths::kSoundOn, HomeUIPaths::kSoundOff, HomeUIPaths::kShakeOn, HomeUIPaths::kShakeOff})
    EXPECT_TRUE(AssetManager::GetInstance()->LoadObjectFromAssetBundleSubAssets<engine::Sprite>(
        "textures", "textures", "otherUIWood", std::string(sprite), true, ".png"))
        << sprite;
}

}  // namespace
}  // namespace screens_test
