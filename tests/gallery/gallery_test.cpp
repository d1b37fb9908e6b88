// The screen gallery: the game starts on the packed data in every language
// at every window shape of kSizes, brings up each screen of the table kScreens,
// and checks what it shows:
//   - no glyph lies outside its label's box or outside the visible canvas,
//   - no character of a shown text lacks a glyph in its font chain,
//   - no picture on the game canvas reaches past the visible canvas.
// The loading screen is checked during the start, when its text is set.
// With SKORVAT_SHOTS set, each screen is written there as
// gallery_<screen>_<language>_<W>x<H>.png.
//
// Adding a screen: one entry in kScreens, a name and a function that brings
// the screen up on the started game (the tutorial board of a first run), for
// instance
//     {"HomeUI", [](Gallery& g) { UiManager::ShowLayer<HomeUI>(); g.Run(1); }},
// or, for a screen that shows over the board and goes again,
//     Layer<PauseUI>("PauseUI"),
// The checks then cover every label and picture it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/GameState/GameStateControl.h"
#include "game/GameTutorial.h"
#include "game/ItemController.h"
#include "game/ItemEffect.h"
#include "game/GameType.h"
#include "game/RuntimeParam.h"
#include "engine/platform/Folders.h"
#include "game/RuntimeParam.h"
#include "screens/DailyChallenge/DailyChallengeInfo.h"
#include "screens/DailyChallenge/DailyChallengeTrophy.h"
#include "screens/DailyChallenge/DailyChallengeUI.h"
#include "screens/DailyChallenge/DailyPlayUI.h"
#include "screens/DailyChallenge/DailyRankUI.h"
#include "screens/Layer/ADBreak.h"
#include "screens/Layer/ATTUI.h"
#include "screens/Layer/EmergencyMailUI.h"
#include "screens/Layer/InfoUI.h"
#include "screens/Layer/InternetOffUI.h"
#include "screens/Layer/MemoryInfoUI.h"
#include "screens/Layer/ProtoColUI.h"
#include "screens/Layer/QuitUI.h"
#include "screens/Layer/WelcomeUI.h"
#include "screens/Layer/ContinueUI.h"
#include "screens/Layer/GameUI.h"
#include "screens/Layer/HomeUI.h"
#include "screens/Layer/NewGameUI.h"
#include "screens/Layer/NotifyUI.h"
#include "screens/Layer/OverUI.h"
#include "screens/Layer/RateUI.h"
#include "screens/Layer/Show20UI.h"
#include "screens/Layer/PauseUI.h"
#include "screens/Layer/SoftPauseUI.h"
#include "screens/DailyChallenge/DailyDate.h"
#include "screens/LocalLanguage.h"
#include "screens/UiManager.h"
#include "tests/game/StartupFixture.h"

namespace {

using engine::Object;
using engine::Vec2;

struct WindowSize {
  int width, height;
};
void PrintTo(const WindowSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }
// The last one is narrower than 9:21: letterboxed, bars above and below.
const WindowSize kSizes[] = {{540, 960}, {1080, 1920}, {1080, 2400}, {1536, 2048}, {1080, 2520}, {600, 1800}};
// The device languages that select the six text columns.
const char* const kLanguages[] = {"en_US", "zh_CN", "zh_TW", "pt_BR", "ja_JP", "ru_RU"};

class Gallery;
struct ScreenEntry {
  const char* name;
  std::function<void(Gallery&)> show;
  std::function<void(Gallery&)> hide = nullptr;  // after the check, when the screen must go
};
extern const std::vector<ScreenEntry> kScreens;

// Tolerance in pixels (local or screen) for anti-aliased glyph edges.
constexpr float kSlack = 1.5f;

std::vector<uint32_t> CodePoints(const std::string& s, bool richText) {
  std::vector<uint32_t> out;
  bool inTag = false;
  size_t i = 0;
  uint32_t cp = 0;
  while (engine::Utf8::Next(s, i, cp)) {
    if (richText && cp == '<') inTag = true;
    if (!inTag && cp > 0x20 && cp != 0x3000) out.push_back(cp);
    if (richText && cp == '>') inTag = false;
  }
  return out;
}

bool Shown(const Object* o) {
  return o->activeInHierarchy() && engine::CanvasGroup::EffectiveAlpha(o) > 0.01f;
}

class Gallery : public startup_fixture::StartupTest,
                public testing::WithParamInterface<std::tuple<WindowSize, const char*>> {
 public:
  void Run(double seconds) { StartupTest::Run(seconds); }
  static ItemController& board() { return *GameStateControl::itemController; }

 protected:
  void SetUp() override {
    StartupTest::SetUp();
    const auto [size, lang] = GetParam();
    renderer_ = std::make_unique<engine::OffscreenRenderer>(size.width, size.height);
    ASSERT_TRUE(renderer_->ok());
    renderer_->SetRasteriseEveryFrame(false);
    renderer_->Attach();
    engine::Application::SetLocaleOverride(lang);
  }
  void TearDown() override {
    renderer_.reset();
    StartupTest::TearDown();
  }

  std::string Label() const {
    const auto [size, lang] = GetParam();
    return std::string(lang) + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
  }

  // Starts the game; the loading screen is checked once its text is set.
  void Start() {
    // The fixture calendar the daily screens read.
    namespace fs = std::filesystem;
    fs::create_directories(engine::Folders::PersistentDataPath());
    fs::copy_file(fs::path(SKORVAT_SOURCE_DIR) / "tests" / "gallery" / DailyDate::kFileName,
                  fs::path(engine::Folders::PersistentDataPath()) / DailyDate::kFileName,
                  fs::copy_options::overwrite_existing);
    ASSERT_TRUE(LoadScene());
    bool loadingChecked = false;
    StartupTest::Run(20, [&] {
      Object* loading = Object::FindByName("Loading");
      if (!loadingChecked && loading) {
        auto texts = loading->GetComponentsInChildren<engine::Text>(false);
        if (!texts.empty() && !texts.front()->text().empty()) {
          Check("Loading");
          loadingChecked = true;
        }
      }
      return GameStateControl::itemController != nullptr;
    });
    ASSERT_TRUE(GameStateControl::itemController);
    EXPECT_TRUE(loadingChecked) << "the loading screen never showed its text";
    Run(2);  // the board's entrance
  }

  // Checks everything shown now and writes the screenshot when asked.
  void Check(const std::string& screen) {
    SCOPED_TRACE(screen + " " + Label());
    Step();
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    auto onCanvas = [&](Vec2 s) { return s.x >= -kSlack && s.y >= -kSlack && s.x <= w + kSlack && s.y <= h + kSlack; };
    for (engine::Canvas* canvas : engine::Canvas::RootCanvasesInDrawOrder()) {
      for (engine::Text* text : canvas->object()->GetComponentsInChildren<engine::Text>(false)) {
        const Object* o = text->object();
        if (!text->enabled() || !Shown(o) || text->text().empty()) continue;
        const std::string who = o->Path() + " \"" + text->text() + "\"";
        engine::Font* font = text->font() ? text->font().get() : engine::Font::Default().get();
        ASSERT_TRUE(font) << who;
        for (uint32_t cp : CodePoints(text->text(), text->supportRichText()))
          EXPECT_TRUE(font->ChainHasGlyph(cp)) << who << ": no glyph for U+" << std::hex << cp;
        const engine::Rect box = o->transform().rect();
        const engine::Affine2 toWorld = o->transform().LocalToWorld();
        engine::TextGeometry g = text->BuildGeometry();
        bool inBox = true, visible = true;
        for (int q = 0; q < g.quadCount(); ++q) {
          if (g.quads[q].placeholder) continue;
          // Quads a label adds to its glyphs (a link's underline) may reach past its box.
          const bool glyph = g.quads[q].sourceIndex >= 0;
          for (int k = 0; k < 4; ++k) {
            Vec2 p = g.vertices[q * 4 + k].position;
            inBox = inBox && (!glyph || (p.x >= box.x - kSlack && p.x <= box.xMax() + kSlack &&
                                         p.y >= box.y - kSlack && p.y <= box.yMax() + kSlack));
            visible = visible && onCanvas(engine::Camera::WorldToScreen(toWorld.Apply(p)));
          }
        }
        EXPECT_TRUE(inBox) << who << " runs past its " << box.width << "x" << box.height << " box";
        EXPECT_TRUE(visible) << who << " runs past the visible canvas";
      }
      if (canvas->object()->name() != "GameCanvas") continue;  // the background may bleed
      for (engine::Image* image : canvas->object()->GetComponentsInChildren<engine::Image>(false)) {
        const Object* o = image->object();
        if (!image->enabled() || !Shown(o) || image->color().a <= 0.01f) continue;
        const engine::Rect r = o->transform().rect();
        const engine::Affine2 toWorld = o->transform().LocalToWorld();
        bool visible = true;
        Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
        for (Vec2 p : {Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.x, r.yMax()}, Vec2{r.xMax(), r.yMax()}}) {
          Vec2 s = engine::Camera::WorldToScreen(toWorld.Apply(p));
          visible = visible && onCanvas(s);
          low = {std::min(low.x, s.x), std::min(low.y, s.y)};
          high = {std::max(high.x, s.x), std::max(high.y, s.y)};
        }
        EXPECT_TRUE(visible) << o->Path() << " reaches past the visible canvas: " << low.x << "," << low.y << " to "
                             << high.x << "," << high.y << " on " << w << "x" << h;
      }
    }
    if (const char* dir = std::getenv("SKORVAT_SHOTS")) {
      EXPECT_TRUE(renderer_->SaveScreenshot(std::string(dir) + "/gallery_" + screen + "_" + Label() + ".png"));
    }
  }

  std::unique_ptr<engine::OffscreenRenderer> renderer_;
};

// The newest tutorial text, as GameTutorial shows it.
Object* NewestTutorialText() {
  auto texts = Gallery::board().gameTutorial()->TutorialTxts();
  return texts.empty() ? nullptr : texts.back();
}

void ShowTutorialText(Gallery& g, int textId) {
  Gallery::board().gameTutorial()->CreateTutorialTxt(LocalLanguage::GetStringById(textId));
  g.Run(1.5);  // the one before floats away
}

// Brings up screen T over the board, lets its entrance end, checks it, and
// takes it away again so the next screen stands alone.
template <class T>
ScreenEntry Layer(const char* name) {
  return {name,
          [](Gallery& g) {
            UiManager::GetInstance()->ShowLayer<T>();
            g.Run(1.5);
          },
          [](Gallery& g) {
            UiManager::GetInstance()->HideLayer<T>();
            g.Run(0.5);
          }};
}

// The results screen after a game of that score (the best score stands at
// 100), with the daily unlock pending or not; no prompt follows it here.
ScreenEntry Results(const char* name, int score, bool unlock, double seconds) {
  return {name,
          [score, unlock, seconds](Gallery& g) {
            RuntimeParam& rp = RuntimeParam::GetInstance();
            rp.SetBestScore(100);
            rp.NowScore = score;
            rp.SetNow20Count(unlock ? 1 : 0);
            rp.SetBestNumber(unlock ? 20 : 12);
            rp.SetDailyIsUnLock(false);
            rp.SetDailyStartTutorial(unlock);
            rp.SetRateOff(true);
            rp.SetToDayIsNotify(false);
            UiManager::GetInstance()->ShowLayer<OverUI>();
            g.Run(seconds);
          },
          [](Gallery& g) {
            UiManager::GetInstance()->HideLayer<OverUI>();
            g.Run(0.5);
          }};
}

// The milestone screen; for a daily result, task 2 of the fixture day with
// count of the required 5 made.
ScreenEntry Milestone(const char* name, int number, bool milestone, GameType type, int count, double seconds) {
  return {name,
          [=](Gallery& g) {
            RuntimeParam::NowGameType = type;
            RuntimeParam::selectYear = 2026;
            RuntimeParam::selectMonth = 1;
            RuntimeParam::selectDay = 10;
            RuntimeParam::dailyTargetNumber = number;
            RuntimeParam::dailyTargetIndex = 2;
            RuntimeParam::dailyTargetCount = 5;
            RuntimeParam::dailyNowCount = count;
            UiManager::GetInstance()->ShowLayer<Show20UI>(number, milestone);
            g.Run(seconds);
          },
          [](Gallery& g) {
            UiManager::GetInstance()->HideLayer<Show20UI>();
            RuntimeParam::NowGameType = GameType::Normal;
            g.Run(0.5);
          }};
}
// The daily calendar with medals on its first days; tutorial: its first visit,
// once the trophies have flown into their button and the hand points at start.
ScreenEntry DailyCalendar(const char* name, bool tutorial) {
  return {name,
          [tutorial](Gallery& g) {
            RuntimeParam::GetInstance().SetDailyIsSecondPushChangeUI(!tutorial);
            DailyDate& store = *UiManager::GetInstance()->dailyDate();
            for (int day = 1; day <= 3; ++day)
              for (int task = 1; task <= day; ++task)
                store.SetDayDate(RuntimeParam::selectYear, RuntimeParam::selectMonth, day, task);
            RuntimeParam::selectDay = 2;  // two tasks done: a medal and a part-filled bar
            UiManager::GetInstance()->ShowLayer<DailyChallengeUI>();
            g.Run(tutorial ? 4 : 1.5);
          },
          [](Gallery& g) {
            UiManager::GetInstance()->HideLayer<DailyChallengeUI>();
            g.Run(0.5);
          }};
}

const std::vector<ScreenEntry> kScreens = {
    // The first instruction and the hint over the board, as the first run opens.
    {"tutorial_merge", [](Gallery&) {}},
    {"tutorial_move", [](Gallery& g) { ShowTutorialText(g, GameTutorial::TextMove); }},
    {"tutorial_new_row", [](Gallery& g) { ShowTutorialText(g, GameTutorial::TextNewRow); }},
    // The panel under the text once a step is done (its label at its largest).
    {"tap_to_continue",
     [](Gallery& g) {
       Object* txt = NewestTutorialText();
       ASSERT_TRUE(txt);
       txt->Find("Image")->GetComponent<engine::CanvasGroup>()->alpha = 1;
       Object* label = txt->Find("Image/Text");
       label->GetComponent<engine::Text>()->SetText(LocalLanguage::GetStringById(GameTutorial::TextTapToContinue));
       label->transform().SetLocalScale({1.2f, 1.2f, 1});
       g.Run(0.1);
     }},
    // A combo banner grown to its size for five merges.
    {"combo",
     [](Gallery& g) {
       Gallery::board().itemEffect()->ShowComboEffect(5);
       g.Run(0.6);  // grown, not yet fading
     }},
    // The in-game screens, one at a time over the board.
    Layer<GameUI>("GameUI"),
    Layer<PauseUI>("PauseUI"),
    Layer<ContinueUI>("ContinueUI"),
    Layer<NewGameUI>("NewGameUI"),
    Layer<SoftPauseUI>("SoftPauseUI"),
    Layer<ADBreak>("ADBreak"),
    // The end of a game: the results without and with a new record, the
    // trophy in mid-presentation, and the daily-challenge unlock.
    Results("OverUI", 50, false, 2.5),
    Results("OverUI_trophy", 5000, false, 2.0),
    Results("OverUI_record", 6000, false, 5.5),
    Results("OverUI_unlock", 10, true, 5.5),
    // Milestones and daily results (the day of the fixture calendar has one
    // task done: this success is its second).
    Milestone("Show20UI_20", 20, true, GameType::Normal, 0, 1.6),
    Milestone("Show20UI_15", 15, true, GameType::Normal, 0, 1.6),
    Milestone("Show20UI_daily_success", 17, false, GameType::DailyChallenge, 5, 3.5),
    Milestone("Show20UI_daily_failure", 17, false, GameType::DailyChallenge, 2, 1.6),
    Layer<RateUI>("RateUI"),
    Layer<NotifyUI>("NotifyUI"),
    // The system dialogs and the consent screens.
    Layer<QuitUI>("QuitUI"),
    {"InfoUI",
     [](Gallery& g) {
       UiManager::GetInstance()->ShowLayer<InfoUI>(LocalLanguage::GetStringById(93), LocalLanguage::GetStringById(92),
                                                   true);
       g.Run(1.5);
     },
     [](Gallery& g) {
       UiManager::GetInstance()->HideLayer<InfoUI>();
       g.Run(0.5);
     }},
    Layer<InternetOffUI>("InternetOffUI"),
    Layer<MemoryInfoUI>("MemoryInfoUI"),
    Layer<EmergencyMailUI>("EmergencyMailUI"),
    Layer<ProtoColUI>("ProtoColUI"),
    Layer<ATTUI>("ATTUI"),
    Layer<WelcomeUI>("WelcomeUI"),
    // The daily challenge.
    DailyCalendar("DailyChallengeUI", false),
    DailyCalendar("DailyChallengeUI_tutorial", true),
    {"DailyPlayUI",
     [](Gallery& g) {
       UiManager::GetInstance()->ShowLayer<DailyPlayUI>(RuntimeParam::selectYear, RuntimeParam::selectMonth, 2);
       g.Run(1.5);
     },
     [](Gallery& g) {
       UiManager::GetInstance()->HideLayer<DailyPlayUI>();
       g.Run(0.5);
     }},
    {"DailyChallengeTrophy",
     [](Gallery& g) {
       UiManager::GetInstance()->ShowLayer<DailyChallengeTrophy>(false);
       g.Run(1.5);
     },
     [](Gallery& g) {
       UiManager::GetInstance()->HideLayer<DailyChallengeTrophy>();
       g.Run(0.5);
     }},
    Layer<DailyChallengeInfo>("DailyChallengeInfo"),
    Layer<DailyRankUI>("DailyRankUI"),
    // Home as the game goes there, over the cleared board.
    {"HomeUI",
     [](Gallery& g) {
       GameStateControl::GetInstance()->GameStateGohome();
       g.Run(1.5);
     }},
};

TEST_P(Gallery, EveryScreenFitsTheCanvasInEveryLanguage) {
  Start();
  for (const ScreenEntry& s : kScreens) {
    s.show(*this);
    Check(s.name);
    if (s.hide) s.hide(*this);
  }
}

std::string CaseName(const testing::TestParamInfo<Gallery::ParamType>& info) {
  const WindowSize size = std::get<0>(info.param);
  return std::string(std::get<1>(info.param)) + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Gallery, testing::Combine(testing::ValuesIn(kSizes), testing::ValuesIn(kLanguages)),
                         CaseName);

}  // namespace
