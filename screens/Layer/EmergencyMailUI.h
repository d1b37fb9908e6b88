#pragma once
// The support-mail screen the start watchdog opens when loading stalls: a
// note and a button that sends the emergency mail with the store files and
// the emergency report attached. Each show writes the report first.
#include <string>

#include "screens/IUiBase.h"

class EmergencyMailUI : public IUiBase {
 public:
  EmergencyMailUI() : IUiBase("EmergencyMailUI") {}
  void CreateObject() override;
  void BeforeShow() override;
  void AfterHide() override;

  // The emergency report "PlayerPrefs.txt": one line per preference key of
  // UserData in declared order, "<constant>: <integer stored>" (0 for a key
  // that is absent or holds no integer), then "haveInternet: " and the
  // reachability; every line ends in a line feed.
  static std::string ReportText();
  // The report's file: GetInternalPath() + "/PlayerPrefs.txt".
  static std::string ReportPath();
  // Replaces the report through a temporary file; false (logged) when it
  // could not be written, which leaves the mail without it.
  static bool WriteReport();
};
