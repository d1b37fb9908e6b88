/*
 * Counts ad events as numbered pairs of preference values and sends property lists to two
 * analytics services. The On... handlers turn a placement or game type into a pair number and pass
 * it to Increment, which reads both keys of the pair and writes them back one higher. The counts
 * live in engine::Prefs and not in the object, so the static readers need no woken instance. A
 * number outside the range stops at Valid, so the handlers need no check of their own.
 */
#include "services/AdEventManager.h"

#include <array>

#include "engine/platform/Prefs.h"
#include "services/SDKManager.h"

engine::Ref<AdEventManager> AdEventManager::sInstance;

namespace {
// Position is the contract: entry n - 1 names pair n, so 1 gives "InterEnd" and 29 gives
// "BannerShould". Moving an entry would relabel counts that are already stored.
constexpr std::array<const char*, AdEventManager::kCounters> kSuffixes{
    "InterEnd",         "InterGame15",        "InterGame20",         "InterOpen",          "InterPause",
    "InterResume",      "InterDaily15",       "InterDailySuc",       "InterDailyFaild",    "InterAll",
    "InterShouldEnd",   "InterShouldGame15",  "InterShouldGame20",   "InterShouldOpen",    "InterShouldPause",
    "InterShouldResume", "InterShouldDaily15", "InterShouldDailySuc", "InterShouldDailyFaild",
    "InterShouldAll",   "VideoPlayRevival",   "VideoPlayDaily",      "VideoFillRevival",   "VideoFillDaily",
    "VideoShouldRevival", "VideoShouldDaily", "BannerSuc",           "BannerFaild",        "BannerShould"};

constexpr int kShownAll = 10, kShouldAll = 20;

bool Valid(int n) { return n >= 1 && n <= AdEventManager::kCounters; }
std::string TimeKey(int n) { return "event_" + std::to_string(n); }
std::string ResumeKey(int n) { return "event_r_" + std::to_string(n); }

// The shown counter of a placement (1..9); 0 for None and unknown values.
int ShownCounter(AdType type) {
  // The AdType values follow another order (Open is 1 there but counter 4 here), so a cast cannot
  // replace this switch.
  switch (type) {
    case AdType::Over: return 1;
    case AdType::Show15: return 2;
    case AdType::Show20: return 3;
    case AdType::Open: return 4;
    case AdType::Pause: return 5;
    case AdType::Resume: return 6;
    case AdType::DailyShow15: return 7;
    case AdType::DailySuccess: return 8;
    case AdType::DailyFail: return 9;
    default: return 0;
  }
}

// The counter of a video step: the normal game's, or the next one for a daily game.
int VideoCounter(int normal, GameType type) { return type == GameType::DailyChallenge ? normal + 1 : normal; }
}  // namespace

const char* AdEventManager::Suffix(int n) { return Valid(n) ? kSuffixes[static_cast<size_t>(n - 1)] : ""; }

void AdEventManager::Awake() { sInstance = this; }

int AdEventManager::EventTime(int n) { return Valid(n) ? engine::Prefs::GetInt(TimeKey(n), 0) : 0; }
int AdEventManager::EventResume(int n) { return Valid(n) ? engine::Prefs::GetInt(ResumeKey(n), 0) : 0; }

void AdEventManager::Increment(int n) {
  if (!Valid(n)) return;
  engine::Prefs::SetInt(TimeKey(n), EventTime(n) + 1);
  engine::Prefs::SetInt(ResumeKey(n), EventResume(n) + 1);
}

void AdEventManager::OnInterShould(AdType type) {
  Increment(kShouldAll);
  // The "should" counters sit ten above the shown ones: Pause is 5, so it raises 15,
  // "InterShouldPause". None maps to 0 and raises the total alone.
  if (int n = ShownCounter(type)) Increment(n + 10);
}

void AdEventManager::OnInterShow(AdType type) {
  Increment(kShownAll);
  if (int n = ShownCounter(type)) Increment(n);
}

void AdEventManager::OnVideoShould(GameType type) { Increment(VideoCounter(25, type)); }
void AdEventManager::OnVideoFill(GameType type) { Increment(VideoCounter(23, type)); }
void AdEventManager::OnVideoShow(GameType type) { Increment(VideoCounter(21, type)); }

void AdEventManager::OnBannerShow() {
  Increment(27);
  Increment(29);
}

void AdEventManager::OnBannerFaild() {
  Increment(28);
  Increment(29);
}

void AdEventManager::SendEvent(const std::string& eventName, const std::vector<std::string>& eventProperty, int value,
                               const std::function<void()>& end) {
  // With nothing to report, end is not called either.
  if (value <= 0) return;
  // Each property gets the same value text, which keeps both lists equally long: 3 with two
  // properties gives {"3", "3"}.
  std::vector<std::string> values(eventProperty.size(), std::to_string(value));
  SDKManager::SendYandexEvent(eventName, eventProperty, values);
  SDKManager::SendFirebaseEvent(eventName, eventProperty, values);
  if (end) end();
}
