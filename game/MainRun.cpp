/*
 * Sets up the services in a fixed order, starts the first bundle and then runs the periodic work
 * of the game. Awake seeds the random generator and creates the singletons, Start launches the
 * text reading, login events and play-time counter, and Update polls the configuration, sends
 * heartbeats and checks the watchdog. The seconds in timer serve both the play-time report and the
 * watchdog.
 */
#include "game/MainRun.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Application.h"
#include "framework/assets/AssetManager.h"
#include "framework/core/ZQGFHelper.h"
#include "game/ItemModel.h"
#include "game/MainDef.h"
#include "game/RuntimeParam.h"
#include "screens/Layer/EmergencyMailUI.h"
#include "screens/LocalLanguage.h"
#include "screens/UiManager.h"
#include "services/SDKManager.h"
#include "services/SesionEventManager.h"
#include "services/ZQDataTesterHelper.h"
#include "services/ZQSABTestHelper.h"

namespace {
std::optional<uint32_t>& SeedOverride() {
  static std::optional<uint32_t> seed;
  // A function-local static runs its initialiser once, so the reset is registered on the first
  // call and not again.
  static const bool registered = [] {
    engine::StaticResets::Register("game.MainRun.seed", [] { SeedOverride().reset(); });
    return true;
  }();
  (void)registered;
  return seed;
}
}  // namespace

void MainRun::SetSeedOverride(std::optional<uint32_t> seed) { SeedOverride() = seed; }

uint32_t MainRun::StartSeed() { return SeedOverride().value_or(RuntimeParam::LocalTimeSeed()); }

void MainRun::Awake() {
  // The A/B bucket that RuntimeParam draws and stores on a first start comes
  // from the start seed as well, so a run with a given seed stores the same.
  engine::Random::InitState(StartSeed());
  RuntimeParam::GetInstance();
  ZQGameFramework::Core::ZQGFHelper::ShowLog = true;
  ZQSABTestHelper::GetInstance();
  ZQDataTesterHelper::GetInstance();
  // The singletons created above may have drawn numbers; seeding again makes the game's own
  // sequence start from the seed however many were used.
  engine::Random::InitState(StartSeed());
  object()->DontDestroyOnLoad();
  engine::Application::SetTargetFrameRate(60);
  engine::Application::SetMultiTouchEnabled(false);
}

void MainRun::Start() {
  ItemModel::GetInstance();
  SesionEventManager::GetInstance();
  StartRoutine(LocalLanguage::ReadNotifyText());
  StartRoutine(LocalLanguage::ReadLocalText());
  Invoke([this] { SendLoginEvents(); }, kLoginDelaySeconds);
  InvokeRepeating([this] { ++timer; }, 0, 1);
  // The callback touches only a static flag and captures nothing, so it needs no lifetime check.
  ZQGameFrameworkHelper::AssetHelper::AssetManager::GetInstance()->LoadAssetBundleEX(
      "preload", "preload", [](const std::string&) { MainDef::IsPreloadEnd = true; });
}

void MainRun::SendLoginEvents() {
  const std::string version = "\"" + SDKManager::GetNowVersion() + "\"";
  SDKManager::SendTGAEvent("zvb_game_login", {"version_code"}, {version});
  SDKManager::SendFirebaseEvent("zvb_game_login", {"version_code"}, {version});
  SDKManager::SendYandexEvent("AU");
  SDKManager::SendFirebaseEvent("zvb_game_login");
  if (RuntimeParam::GetInstance().IsFirstDay) {
    SDKManager::SendTGAEvent("zvb_first_login");
    SDKManager::SendFirebaseEvent("zvb_first_login");
    SDKManager::SendYandexEvent("AV");
  }
}

void MainRun::Update() {
  // At the target of 60 frames a second this polls about once a second, and it stops once the
  // values are in. The fetch is requested at most once, and not while IsLoading is set.
  if (!mIsGetFirebase && engine::Time::frameCount() % 60 == 0) {
    mIsGetFirebase = SDKManager::GetFirebaseValue();
    if (!mIsGetFirebase && !RuntimeParam::GetInstance().IsLoading && canCallQuestFirebase) {
      canCallQuestFirebase = false;
      SDKManager::FetchFirbaseConfig();
    }
  }

  // The countdown starts at 0, so the first heartbeat goes out within the first frames and later
  // ones about 30 s apart.
  if (countdownTimer < 0) {
    countdownTimer = kHeartbeatSeconds;
    SDKManager::SendYandexEvent("HEART");
  } else {
    countdownTimer -= engine::Time::deltaTime();
  }

  // The flag is not cleared here, so the request repeats every frame until Loading disarms the
  // watchdog.
  if (canShowEmergency && timer >= kEmergencySeconds && MainDef::IsAllLoadEnd)
    UiManager::GetInstance()->ShowLayer<EmergencyMailUI>();
}

void MainRun::OnApplicationPause(bool paused) {
  if (paused) {
    SDKManager::SendYandexEvent("OUT");
    return;
  }
  SDKManager::SendYandexEvent("IN");
  // Skips an empty report when less than a counted second has passed. Resetting the timer also
  // restarts the watchdog's 15 s wait.
  if (timer > 0) {
    const std::string seconds = std::to_string(timer);
    SDKManager::SendTGAEvent("zvb_user_time", {"usertime"}, {seconds});
    SDKManager::SendFirebaseEvent("zvb_user_time", {"usertime"}, {seconds});
    timer = 0;
  }
}
