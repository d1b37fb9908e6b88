/*
 * Ties names to component types in the engine's type registry, so that scenes and templates can
 * create them by name. Some entries also pass a reader, which copies values from the component's
 * properties into its fields. The whole list runs once, inside the initialiser of a function-local
 * static.
 */
#include "game/RegisterGameTypes.h"

#include "engine/assets/EngineComponents.h"
#include "engine/assets/Template.h"
#include "engine/core/TypeRegistry.h"
#include "game/Bg/BgEffect.h"
#include "game/Logo.h"
#include "game/MainRun.h"
#include "game/TouchController.h"
#include "screens/AudioManager.h"
#include "screens/BtnClickEffect.h"
#include "screens/DailyChallenge/ScrollMain.h"
#include "screens/ScrollList/MyScrollRect.h"
#include "screens/ScrollList/ScrollContent.h"
#include "screens/LinkImageText.h"
#include "screens/NotificationManager.h"
#include "screens/UIHyperlinkText.h"
#include "services/AdEventManager.h"
#include "services/MySdkTool.h"

void RegisterGameTypes() {
  // The language runs this initialiser on the first call only, even with several threads, so later
  // calls skip the whole list.
  static const bool registered = [] {
    engine::RegisterType<MainRun>("MainRun");
    engine::RegisterType<Logo>("Logo");
    engine::RegisterType<BgEffect>("BgEffect");
    engine::RegisterType<AudioManager>("AudioManager");
    engine::RegisterType<NotificationManager>("NotificationManager");
    engine::RegisterType<AdEventManager>("AdEventManager");
    engine::RegisterType<MySdkTool>("MySdkTool");
    engine::RegisterType<TouchController>("TouchController");
    engine::RegisterType<BtnClickEffect>("BtnClickEffect", [](BtnClickEffect& effect, const engine::ComponentProps& p) {
      // The field's current value is the fallback, so a property that is left out keeps the
      // default set by the class.
      effect.mDownScale = p.Float("mDownScale", effect.mDownScale);
      effect.mUpScale = p.Float("mUpScale", effect.mUpScale);
    });
    engine::RegisterType<ScrollContent>("ScrollContent", [](ScrollContent& list, const engine::ComponentProps& p) {
      list.MaxPerLine = p.Int("MaxPerLine", list.MaxPerLine);
      list.CellWidth = p.Float("CellWidth", list.CellWidth);
      list.CellHeight = p.Float("CellHeight", list.CellHeight);
      list.CellWidthSpace = p.Float("CellWidthSpace", list.CellWidthSpace);
      list.CellHeightSpace = p.Float("CellHeightSpace", list.CellHeightSpace);
      // The comparison is exact: "vertical" in lower case, or any other text, gives Horizontal. A
      // missing property also gives Horizontal, whatever the field held before.
      list.MyScrollDir = p.String("MyScrollDir", "Horizontal") == "Vertical" ? ScrollDir::Vertical : ScrollDir::Horizontal;
      // Guarded because this read has no fallback argument; without the property the field stays
      // as it is.
      if (p.Has("MyScrollContent")) list.MyScrollContent = p.GetObject("MyScrollContent");
      list.ItemTemplate = p.GetAsset("ItemTemplate", typeid(engine::Template)).As<engine::Template>();
      list.ViewCount = p.Int("ViewCount", list.ViewCount);
    });
    engine::RegisterType<MyScrollRect>("MyScrollRect");
    engine::RegisterType<ScrollMain>("ScrollMain");
    engine::RegisterType<UIHyperlinkText>("UIHyperlinkText", [](UIHyperlinkText& label, const engine::ComponentProps& p) {
      engine::ReadTextKeys(label, p);
      label.innerTextColor = p.GetColor("innerTextColor", label.innerTextColor);
    });
    engine::RegisterType<LinkImageText>("LinkImageText", [](LinkImageText& label, const engine::ComponentProps& p) {
      engine::ReadTextKeys(label, p);
      // Has to follow ReadTextKeys, because it passes the text the label holds by then through
      // SetText again.
      label.SetText(label.text());
    });
    return true;
  }();
  (void)registered;
}
