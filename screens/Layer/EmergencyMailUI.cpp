/*
 * Writes the emergency report on each show and offers a button that sends the support mail. The
 * build wires the button, fades the screen in, reports its appearance to three event services and
 * fills the two labels. The report is plain text made from the stored preferences and the network
 * state; a failed write is logged and does not stop the screen.
 */
#include "screens/Layer/EmergencyMailUI.h"

#include <string_view>

#include "bridge/ZQSDK.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tweens.h"
#include "game/UserData.h"
#include "screens/LocalLanguage.h"
#include "screens/UiManager.h"
#include "services/SDKManager.h"
#include "services/ZQDataTesterHelper.h"

namespace {
constexpr const char* kEvent = "zvb_emergency_feed_back";

const char* ReachabilityName(engine::NetworkReachability r) {
  switch (r) {
    case engine::NetworkReachability::NotReachable: return "NotReachable";
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    // Leaves the switch for the shared return, so a value outside the three also gets this name
    // and the function never returns null.
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork: break;
  }
  return "ReachableViaLocalAreaNetwork";
}
}  // namespace

void EmergencyMailUI::CreateObject() {
  engine::Object* root = LoadRoot("EmergencyMail");
  auto* button = root->GetComponentInChildren<engine::Button>(true);
  // The mail button is the purpose of the screen, so a template without one fails the build. The
  // labels are optional by contrast: a missing one is skipped below.
  if (!button) throw ScreenBuildError("EmergencyMailUI: the template has no button");
  OnClick(button->object(), [] { SDKManager::SendEmergencyMail(); }, false);
  if (auto* group = root->GetComponent<engine::CanvasGroup>()) engine::DOFade(*group, 1.0f, 0.5f);
  // Sent from the build and not from the show, so showing the same built screen again does not
  // count twice.
  ZQSDK::TGAEvent(kEvent, "");
  ZQDataTesterHelper::GetInstance()->AppLogEvent(kEvent, "");
  ZQSDK::firebaseEvent(kEvent, "");
  const std::vector<engine::Text*> labels = root->GetComponentsInChildren<engine::Text>(true);
  if (labels.size() > 0) labels[0]->SetText(LocalLanguage::GetStringById(92));
  if (labels.size() > 1) labels[1]->SetText(LocalLanguage::GetStringById(93));
}

void EmergencyMailUI::BeforeShow() {
  IUiBase::BeforeShow();
  // Written before the screen appears, so the file is in place by the time the button can be
  // tapped.
  WriteReport();
}

void EmergencyMailUI::AfterHide() { mUiManager->HideLayer("EmergencyMailUI", false); }

std::string EmergencyMailUI::ReportText() {
  std::string text;
  for (const UserData::PrefKey& k : UserData::PrefKeys()) {
    // Constants without "Key" in their name are left out of the report.
    if (std::string_view(k.name).find("Key") == std::string_view::npos) continue;
    text += k.name;
    text += ": " + std::to_string(engine::Prefs::GetInt(k.key, 0)) + "\n";
  }
  text += "haveInternet: ";
  text += ReachabilityName(engine::Application::internetReachability());
  text += "\n";
  return text;
}

std::string EmergencyMailUI::ReportPath() { return ZQSDK::GetInternalPath() + "/PlayerPrefs.txt"; }

bool EmergencyMailUI::WriteReport() {
  std::string error;
  if (engine::DurableFile::Write(ReportPath(), ReportText(), error)) return true;
  engine::Log::Error("EmergencyMailUI: the emergency report could not be written (" + error +
                     "); the mail goes without it");
  return false;
}
