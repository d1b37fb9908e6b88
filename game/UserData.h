#pragma once
// Game constants and the names of the preference keys.
#include <array>
#include <cstddef>

// Every preference key, in declared order: the constant's name and the key.
// Most keys look random on purpose; they are used exactly as written.
#define SKORVAT_USERDATA_PREF_KEYS(X) \
  X(KeyPlayCount, "playcount") \
  X(KeyBestScore, "best") \
  X(KeySound, "sound") \
  X(KeyShake, "shake") \
  X(KeyOneGameTime, "onegametime") \
  X(KeyEveryGameTime, "qwewqeqweqweq") \
  X(KeyIsFirstMerge, "firstMerge") \
  X(KeyIsFirstTouch, "firsttouch") \
  X(KeyBestNumber, "bestNumber") \
  X(KeyNow20Count, "qweqwenwqeqweoqweqwew20") \
  X(KeyBest20Count, "qweqwbqweqweeqweqweqwest20") \
  X(KeyNow30Count, "qweqwenwqeqweoqweqwew30") \
  X(KeyBest30Count, "qweqwbqweqweeqweqweqwest30") \
  X(KeyDayCount, "dayCo") \
  X(KeyRate, "rate") \
  X(KeyLastDay, "lastday") \
  X(KeyTutorial, "turorial") \
  X(KeyCanCoverShould, "CanCoverShould") \
  X(KeyOpenAppCount, "openappcount") \
  X(KeyFirstDay, "qfqiqrqwsetrdtayy") \
  X(KeyIsLockCasual, "eqwdfzvcxfseqw") \
  X(KeyIsLockCasualToClick, "eqwdfzvcxfseqwnew") \
  X(KeyGameTime, "qwdsffgjgfrjs") \
  X(KeyAllAdShowCount, "aqzdcrfjklcijk") \
  X(KeyAllVideoShowSucCount, "aqzdcrfjklcijk1") \
  X(KeyAllVideoShowFailCount, "aqzdcrfjklcijk2") \
  X(KeyAllDoubleVideoShowSucCount, "aqzdcrfjklcijk3") \
  X(KeyAllDoubleVideoShowFailCount, "aqzdcrfjklcijk4") \
  X(KeyContinueLastGameCount, "weqwasdzxvasfwe") \
  X(Key5StartCount, "qweqweqwesdaxczxzx5") \
  X(Key10StartCount, "qweqweqwesdaxczxzx10") \
  X(Key15StartCount, "qweqweqwesdaxczxzx15") \
  X(KeyReviveVideoCount, "rujnhbgfuilyktje") \
  X(KeyCoverageBannerShould, "wqedsfdhweqtdfg1") \
  X(KeyCoverageBannerShow, "wqedsfdhweqtdfg2") \
  X(KeyCoverageInterShould, "wqedsfdhweqtdfg3") \
  X(KeyCoverageInterShow, "wqedsfdhweqtdfg4") \
  X(KeyCoverageVideoShould, "wqedsfdhweqtdfg5") \
  X(KeyCoverageVideoShow, "wqedsfdhweqtdfg6") \
  X(KeyRandomTest, "wqedsfdhweqtdfg2sdkbgksdg1") \
  X(KeyIsFirstMergeTo20, "ftcnjmaksgnaoign") \
  X(KeyLatelyScore1, "lasdasfgsagagtasdassa1") \
  X(KeyLatelyScore2, "lasdasfgsagagtasdassa2") \
  X(KeyLatelyScore3, "lasdasfgsagagtasdassa3") \
  X(KeyLatelyScore4, "lasdasfgsagagtasdassa4") \
  X(KeyLatelyScore5, "lasdasfgsagagtasdassa5") \
  X(KeyAdShouldCountOver, "qeunbeqwgnuewgnqenugoq1") \
  X(KeyAdShouldCountOpen, "qeunbeqwgnuewgnqenugoq2") \
  X(KeyAdShouldCountPause, "qeunbeqwgnuewgnqenugoq3") \
  X(KeyAdShouldCountResume, "qeunbeqwgnuewgnqenugoq4") \
  X(KeyAdShouldCountContinue, "qeunbeqwgnuewgnqenugoq5") \
  X(KeyAdShouldCountShow15, "qeunbeqwgnuewgnqenugoq6") \
  X(KeyAdShouldCountShow20, "qeunbeqwgnuewgnqenugoq7") \
  X(KeyAdShowCountOver, "qeunbeqwgnuewgnqenugoq11") \
  X(KeyAdShowCountOpen, "qeunbeqwgnuewgnqenugoq12") \
  X(KeyAdShowCountPause, "qeunbeqwgnuewgnqenugoq13") \
  X(KeyAdShowCountResume, "qeunbeqwgnuewgnqenugoq14") \
  X(KeyAdShowCountContinue, "qeunbeqwgnuewgnqenugoq15") \
  X(KeyAdShowCountShow15, "qeunbeqwgnuewgnqenugoq16") \
  X(KeyAdShowCountShow20, "qeunbeqwgnuewgnqenugoq17") \
  X(KeyReplayCount, "asnfiqunbgfdagniqegn") \
  X(KeyShowStaticAdCount, "asnfoiqenghowenho") \
  X(KeyToDayIsNotify, "asfmaogjniqenghqen") \
  X(KeyIsInitNotify, "noatdfgidagsadfaafsfy") \
  X(KeyNowContinueCount, "mqweqweqowqweontqweinueqwouqwent") \
  X(KeyDailyStartTutorial, "aailyCdasdfghdfadfglldfedfgsadasdsafhdhdh") \
  X(KeyDailyIsUnlock, "aailyCdasdasdadgsdgldfedfgndfggefasgsfhdhdh") \
  X(KeyDailyIsSecondPushChangeUI, "masdDafdsagdfidfgldfgyIdfgsSdfg") \
  X(KeyBannerShowSucCount, "nkhgnsrtglhjnweognREWIGNSwrilgnb") \
  X(KeyBannerShowFailCount, "nkhgnsrtglhjnwesaognREWIGNSwrilgnb") \
  X(KeyDailyTimeEvent, "safasoignmofrehnteohpnaoanfgosndgh") \
  X(KeyDailyStartCount, "sadnadsgisdnghidfsnhidnfhidsnh") \
  X(KeyLastPlayDailyChallengeTime, "ndfhobneoihnetouihneroinghieobhoitbrw") \
  X(KeyContinuousDailyChallengeDay, "ctvbyguhnijmokctfvygbuhnjm") \
  X(KeyNowContinuousSuccessCount, "crtfvbgnhjmkafmgagnmangiad") \
  X(KeyBestContinuousSuccessCount, "crtfvbgnhjmkafmgagnmangiadasd") \
  X(KeyAdsClickCount, "aksnfisdngindfsryhirenhiernh") \
  X(KeyVideoClickCount, "asfndoiansgornhrnhidjnfinfcisabfi") \
  X(KeyDayClickAdCount, "asnfoasfoajgosjgodfbnvclbjsidg") \
  X(KeyAllClickAdCount, "asasnfoasasdfoajgosjgoasdfbnvasdclbjsidg") \
  X(KeyShowVideoCount, "asfsdhdgjtrjtiogkxv") \
  X(KeyShowInterstitialCount, "asgfdjuyojmfgbndfh") \
  X(KeyClickInterstitialCount, "asfnjisdnoiyjirhmdlfnhsithor") \
  X(KeyIsNewUser, "cdfvhjmkecrtvbymokixcertvygnjimkcvygbhu") \
  X(KeyCanCheckNewUser, "cdfvhjmkecrtvbymokixcertvygnjimkcvygbhu111") \
  X(KeyPrivacyClick, "KeyPrivacyClick") \
  X(KeyPrivacyADPClick, "KeyPrivacyADPClick")

class UserData {
 public:
  static constexpr float LoadingTime = 4.0f;  // declared; nothing reads it
  static constexpr float MoveSpeed = 140.0f;       // pixels per frame of a released block moving to its cell
  static constexpr float FalldownSpeed = 30.0f;    // pixels per frame of a falling block
  static constexpr float CreateMoveSpeed = 7.0f;   // pixels per frame of a rising or settling block
  static constexpr int FirstNumber = 5;            // lowest value of the running game's highest number
  static constexpr int MaxCol = 6;
  static constexpr int MaxRow = 8;
  static constexpr float RainMoveSpeed = 20.0f;    // background meteor step
  static constexpr float MetorTime = 0.05f;        // seconds between meteor steps
  static constexpr float BgRainingTime = 120.0f;   // seconds of a rain phase of the background
  static constexpr float BgYHCTime = 480.0f;       // seconds of the background's other phase
  static constexpr float AdBreakCountDown = 5.0f;  // seconds of the ad-break notice
  static constexpr float ContinueCountDown = 10.0f;
  static constexpr float HomeUIShowTitleEffectSpace = 5.0f;  // seconds between two title effects of the home screen
  static constexpr int MaxImgNum = 30;             // distinct tile looks
  // The highest number play can make: a new row brings at most the highest
  // number less two, so each number beyond needs twice the blocks of the one
  // before; a stored number above it is damage.
  static constexpr int MaxReachableNumber = 99;
  static constexpr int DailyChallengeTaskCount = 6;
  static constexpr bool IsOpenHint = false;        // the merge hint stays off

  // Seconds of the new-row timer: 10 for new players, 13 for others; remote
  // configuration may replace it.
  static int NormalProgressTime;
  // Extra-difficulty switches, set from the A/B group.
  static bool AddDifficultConnect;
  static bool AddDifficultNum;

#define SKORVAT_DECLARE_KEY(name, key) static constexpr const char* name = key;
  SKORVAT_USERDATA_PREF_KEYS(SKORVAT_DECLARE_KEY)
#undef SKORVAT_DECLARE_KEY

  struct PrefKey {
    const char* name;
    const char* key;
  };
#define SKORVAT_COUNT_KEY(name, key) +1
  static constexpr std::size_t PrefKeyCount = 0 SKORVAT_USERDATA_PREF_KEYS(SKORVAT_COUNT_KEY);
#undef SKORVAT_COUNT_KEY
  // (constant name, key) of every preference key in declared order; the
  // emergency report writes one line per entry.
  static const std::array<PrefKey, PrefKeyCount>& PrefKeys();
};
