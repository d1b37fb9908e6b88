/*
 * Holds a fixed table that ties a screen's class name to its template, its flags and a factory
 * taking text arguments. Find or All hands out a row, and the caller runs its make function. The
 * factory first checks the number of arguments, then converts each text that needs it, then
 * constructs the screen. A wrong count or an unreadable value leaves as std::invalid_argument
 * before any screen exists.
 */
#include "screens/ScreenTable.h"

#include <charconv>
#include <stdexcept>

#include "screens/DailyChallenge/DailyChallengeInfo.h"
#include "screens/DailyChallenge/DailyChallengePaths.h"
#include "screens/DailyChallenge/DailyChallengeTrophy.h"
#include "screens/DailyChallenge/DailyChallengeUI.h"
#include "screens/DailyChallenge/DailyPlayUI.h"
#include "screens/DailyChallenge/DailyRankUI.h"
#include "screens/Layer/ADBreak.h"
#include "screens/Layer/ATTUI.h"
#include "screens/Layer/ATTUIPaths.h"
#include "screens/Layer/ContinueUI.h"
#include "screens/Layer/ContinueUIPaths.h"
#include "screens/Layer/EmergencyMailUI.h"
#include "screens/Layer/EmergencyMailUIPaths.h"
#include "screens/Layer/GameUI.h"
#include "screens/Layer/GameUIPaths.h"
#include "screens/Layer/HomeUI.h"
#include "screens/Layer/HomeUIPaths.h"
#include "screens/Layer/InfoUI.h"
#include "screens/Layer/InfoUIPaths.h"
#include "screens/Layer/InternetOffUI.h"
#include "screens/Layer/InternetOffUIPaths.h"
#include "screens/Layer/MemoryInfoUI.h"
#include "screens/Layer/MemoryInfoUIPaths.h"
#include "screens/Layer/NewGameUI.h"
#include "screens/Layer/NewGameUIPaths.h"
#include "screens/Layer/NotifyUI.h"
#include "screens/Layer/NotifyUIPaths.h"
#include "screens/Layer/OverUI.h"
#include "screens/Layer/OverUIPaths.h"
#include "screens/Layer/PauseUI.h"
#include "screens/Layer/PauseUIPaths.h"
#include "screens/Layer/ProtoColUI.h"
#include "screens/Layer/ProtoColUIPaths.h"
#include "screens/Layer/QuitUI.h"
#include "screens/Layer/QuitUIPaths.h"
#include "screens/Layer/RateUI.h"
#include "screens/Layer/RateUIPaths.h"
#include "screens/Layer/Show20UI.h"
#include "screens/Layer/Show20UIPaths.h"
#include "screens/Layer/SoftPauseUI.h"
#include "screens/Layer/WelcomeUI.h"
#include "screens/Layer/WelcomeUIPaths.h"

namespace {

using Args = std::vector<std::string>;

// Has to run before a factory indexes its arguments, since operator[] of a vector checks no
// bounds.
void Expect(const Args& args, size_t n) {
  if (args.size() != n)
    throw std::invalid_argument("takes " + std::to_string(n) + " arguments, not " + std::to_string(args.size()));
}

int IntArg(const std::string& s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up: "12" and "-3" pass, while "", "12a", " 12" and "+12" are
  // refused. A number too large for int sets ec and is refused as well.
  if (ec != std::errc() || end != s.data() + s.size()) throw std::invalid_argument("\"" + s + "\" is no number");
  return v;
}

// Accepts exactly these four spellings; "True" or "yes" throws instead of quietly counting as
// false.
bool BoolArg(const std::string& s) {
  if (s == "true" || s == "1") return true;
  if (s == "false" || s == "0") return false;
  throw std::invalid_argument("\"" + s + "\" is no truth value");
}

// Builds the factory for a screen that is constructed without arguments; passing any argument to
// it throws.
template <class T>
auto Plain() {
  // The return type is spelled out so that the pointer to T converts to the base pointer and the
  // lambda fits the type of ScreenKind::make.
  return [](const Args& args) -> std::unique_ptr<IUiBase> {
    Expect(args, 0);
    return std::make_unique<T>();
  };
}

// Built on the first call and constant from then on, so pointers and spans into it stay valid
// while the program runs its normal course. Each row follows the field order of ScreenKind. In the
// PauseUI row, for example, the two values after the template name say that the back key closes it
// and that it pauses the board, and the last value sets built. Rows for screens with constructor
// arguments carry their own lambda instead of Plain.
const std::vector<ScreenKind>& Kinds() {
  static const std::vector<ScreenKind> kinds = {
      {"ADBreak", "prefabs", "ui", "ADBreak", false, true, {}, Plain<ADBreak>(), true},
      {"ATTUI", "att", "att", "", false, false, ATTUIPaths::kAll, Plain<ATTUI>(), true},
      {"ContinueUI", "prefabs", "ui", "ContinueUI", false, true, ContinueUIPaths::kAll, Plain<ContinueUI>(), true},
      {"DailyChallengeInfo", "prefabs", "dailychallenge", "DailyChallengeInfo", true, false,
       DailyChallengeInfoPaths::kAll, Plain<DailyChallengeInfo>(), true},
      {"DailyChallengeTrophy", "prefabs", "dailychallenge", "DailyChallengeTrophy", true, false,
       DailyChallengeTrophyPaths::kAll,
       [](const Args& a) -> std::unique_ptr<IUiBase> {
         // One truth value: {"1"} makes DailyChallengeTrophy(true).
         Expect(a, 1);
         return std::make_unique<DailyChallengeTrophy>(BoolArg(a[0]));
       },
       true},
      {"DailyChallengeUI", "prefabs", "dailychallenge", "DailyChallengeUI", true, false, DailyChallengeUIPaths::kAll,
       Plain<DailyChallengeUI>(), true},
      {"DailyPlayUI", "prefabs", "dailychallenge", "DailyPlayUI", true, false, DailyPlayUIPaths::kAll,
       [](const Args& a) -> std::unique_ptr<IUiBase> {
         // Three whole numbers, handed on in the order given: {"4", "5", "6"} makes DailyPlayUI(4,
         // 5, 6).
         Expect(a, 3);
         return std::make_unique<DailyPlayUI>(IntArg(a[0]), IntArg(a[1]), IntArg(a[2]));
       },
       true},
      {"DailyRankUI", "prefabs", "dailychallenge", "DailyRankUI", true, false, DailyRankUIPaths::kAll,
       Plain<DailyRankUI>(), true},
      {"EmergencyMailUI", "prefabs", "ui", "EmergencyMail", true, false, EmergencyMailUIPaths::kAll,
       Plain<EmergencyMailUI>(), true},
      {"GameUI", "prefabs", "ui", "", false, false, GameUIPaths::kAll, Plain<GameUI>(), true},
      {"HomeUI", "prefabs", "ui", "HomeUI", false, true, HomeUIPaths::kAll, Plain<HomeUI>(), true},
      {"InfoUI", "prefabs", "ui", "InfoUI", true, false, InfoUIPaths::kAll,
       [](const Args& a) -> std::unique_ptr<IUiBase> {
         // The first two arguments go through as text, even when empty; the third must be a truth
         // value.
         Expect(a, 3);
         return std::make_unique<InfoUI>(a[0], a[1], BoolArg(a[2]));
       },
       true},
      {"InternetOffUI", "prefabs", "ui", "InternetOffUI", true, true, InternetOffUIPaths::kAll, Plain<InternetOffUI>(),
       true},
      {"MemoryInfoUI", "prefabs", "ui", "MemoryInfoUI", true, false, MemoryInfoUIPaths::kAll, Plain<MemoryInfoUI>(),
       true},
      {"NewGameUI", "prefabs", "ui", "NewGameUI", false, true, NewGameUIPaths::kAll, Plain<NewGameUI>(), true},
      {"NotifyUI", "prefabs", "ui", "NotifyUI", true, false, NotifyUIPaths::kAll, Plain<NotifyUI>(), true},
      {"OverUI", "prefabs", "ui", "OverUI", false, true, OverUIPaths::kAll, Plain<OverUI>(), true},
      {"PauseUI", "prefabs", "ui", "PauseUI", true, true, PauseUIPaths::kAll, Plain<PauseUI>(), true},
      {"ProtoColUI", "prefabs", "ui", "ProtocolUI", false, true, ProtoColUIPaths::kAll, Plain<ProtoColUI>(), true},
      {"QuitUI", "prefabs", "ui", "QuitUI", true, true, QuitUIPaths::kAll, Plain<QuitUI>(), true},
      {"RateUI", "prefabs", "ui", "RateUI", true, true, RateUIPaths::kAll, Plain<RateUI>(), true},
      {"Show20UI", "prefabs", "ui", "Show20UI", false, true, Show20UIPaths::kAll,
       [](const Args& a) -> std::unique_ptr<IUiBase> {
         // A whole number, then a truth value: {"7", "false"} makes Show20UI(7, false). The
         // reverse order throws, because "false" is no number.
         Expect(a, 2);
         return std::make_unique<Show20UI>(IntArg(a[0]), BoolArg(a[1]));
       },
       true},
      {"SoftPauseUI", "prefabs", "ui", "SoftPauseUI", false, true, SoftPauseUIPaths::kAll, Plain<SoftPauseUI>(), true},
      {"WelcomeUI", "att", "att", "ATTUI_New", false, false, WelcomeUIPaths::kAll, Plain<WelcomeUI>(), true},
  };
  return kinds;
}

}  // namespace

namespace ScreenTable {

// A view of the static table, not a copy; it allows no changes to the rows.
std::span<const ScreenKind> All() { return Kinds(); }

// Compares the class name exactly, including case, and not the template name, which can differ:
// "ProtoColUI" is found, its template "ProtocolUI" is not. The pointer refers to the table's own
// row, so the caller must not delete it.
const ScreenKind* Find(std::string_view name) {
  for (const ScreenKind& k : Kinds())
    if (k.name == name) return &k;
  // An unknown name is an ordinary result here, so callers have to test for null before they use
  // make.
  return nullptr;
}

}  // namespace ScreenTable
