/*
 * Fires the AttManager::CallGDPR callback at most once per controller, from frame polling or from
 * an explicit check. Both routes set mCanCallGDPR and call ReleaseOnce, whose second flag is never
 * raised again, so arming a spent controller does nothing. The guide step runs beside this and is
 * kept in the preferences.
 */
#include "services/ATTController.h"

#include <charconv>

#include "engine/core/Runtime.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Prefs.h"
#include "services/AttManager.h"

namespace {
engine::Ref<ATTController>& Live() {
  static engine::Ref<ATTController> live;
  static const bool registered = [] {
    engine::StaticResets::Register("services.ATTController", [] { Live() = nullptr; });
    return true;
  }();
  (void)registered;
  return live;
}
}  // namespace

ATTController* ATTController::GetInstance() {
  if (ATTController* c = Live().get()) return c;
  engine::Object* go = engine::Object::Create("ATTController");
  ATTController* added = go->AddComponent<ATTController>();
  Live() = added;
  return added;
}

ATTController* ATTController::Instance() { return GetInstance(); }

int ATTController::showAttStep() const { return engine::Prefs::GetInt(kShowAttStepKey, 0); }
void ATTController::setShowAttStep(int value) { engine::Prefs::SetInt(kShowAttStepKey, value); }

void ATTController::setIsOpenAtt(bool value) {
  mIsOpenAtt = value;
  if (value && showAttStep() == 0) setShowAttStep(1);
}

long long ATTController::GetFireBaseCfgLongByParse(const std::string& key) const {
  const std::string text = GetFireBaseCfgStringByAtt(key);
  long long value = 0;
  // Parsing stops at the first character that does not fit, so "12ab" gives 12; text without a
  // leading number, or with one out of range, leaves the 0.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

bool ATTController::GetFirebaseValue() {
  mCanCallGDPR = true;
  return true;
}

void ATTController::CheckFirebaseValue() {
  if (!mIsGetFirebase) {
    mIsGetFirebase = true;
    mCanCallGDPR = true;
  }
  ReleaseOnce();
}

void ATTController::Start() { object()->DontDestroyOnLoad(); }

void ATTController::Update() {
  const int64_t frame = engine::Time::frameCount();
  // Frame 0 is excluded because 0 % 60 is also 0. A controller created at frame 130 arms at 180.
  if (frame > 0 && frame % 60 == 0 && !mIsGetFirebase) {
    mIsGetFirebase = true;
    mCanCallGDPR = true;
  }
  if (mIsOpenAtt && showAttStep() == 1) {
    setShowAttStep(0);
    if (AttManager::InstanceGuidePanel) AttManager::InstanceGuidePanel();
    mCanCheckAtt = true;
  }
  ReleaseOnce();
}

void ATTController::ReleaseOnce() {
  if (mCanCallGDPR && isOneceCallGDPR) {
    // Both flags drop before the callback, so a call back into CheckFirebaseValue cannot release
    // twice. An empty CallGDPR still uses up the release.
    mCanCallGDPR = false;
    isOneceCallGDPR = false;
    if (AttManager::CallGDPR) AttManager::CallGDPR();
  }
}

void ATTController::OnDestroy() {
  // The destruction of another controller must not clear the live one.
  if (Live().get() == this) Live() = nullptr;
}
