#pragma once
// The display language and the two text files: the UI texts (Txt/Local.txt,
// one row per text id, one column per language) and the notification texts
// (Txt/LocalNotify.txt, four blocks of 17 lines). Static; main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "screens/LanguageType.h"

class LocalLanguage {
 public:
  // UI texts of the display language; index = text id.
  static std::vector<std::string> TxtArray;
  // Display language; 0 until bound.
  static LanguageType NowLanguage;
  static bool IsLodingLocalTxt;
  static bool IsLodingNotify;
  // Notification block: 0 English, 1 Chinese, 2 Korean, 3 Portuguese.
  static int NotifyRow;
  // Every decoded line of the notification file, in file order.
  static std::vector<std::string> NotifyArray;
  static constexpr int NotifyCount = 17;

  // Both files have been read (or found unreadable).
  static bool IsLodingEnd() { return IsLodingLocalTxt && IsLodingNotify; }

  // Bind the language, then read the file; the read completes in the next frame.
  static engine::Routine ReadLocalText();
  static engine::Routine ReadNotifyText();

  // The text of id, or "" when there is none.
  static std::string GetStringById(int id);
  // Entry id of the notification block, or "".
  static std::string GetNotifyContent(int id);

  // Picks the display language and the notification block from the device
  // language (SDKManager::GetLocalLanguage).
  static void BindLanguageType();

  // --- the rules behind the loaders, usable on their own
  struct Binding {
    LanguageType language;
    int notifyRow;
  };
  static Binding LanguageFor(std::string_view deviceLanguage);
  // The texts of one column of Local.txt content, by text id.
  static std::vector<std::string> ParseLocalText(std::string_view content, int column);
  // Every line of LocalNotify.txt content, decoded.
  static std::vector<std::string> ParseNotifyText(std::string_view content);
  // Decodes one notification line: "\n" pairs and U+XXXXX escapes.
  static std::string DecodeNotifyLine(std::string_view line);
};
