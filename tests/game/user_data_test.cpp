/*
 * Pins down the table that UserData::PrefKeys() returns, without writing a preference. One test
 * compares it row by row, name and key, with a list spelled out by hand; the other walks the table
 * and checks that no key string comes twice. The first has to be edited along with the table, as
 * an added, removed, renamed or moved row fails it. The second needs no upkeep and would still
 * catch a duplicate copied into both the table and the list.
 */
#include "game/UserData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The emergency report lists these in this order, and saved installs read
// these exact keys: a rename or a reorder is a fault.
TEST(UserData, PreferenceKeysInDeclaredOrder) {
  // The left text is the constant's name, the right one the key string. Spelling is part of the
  // data: "turorial" and "dayCo" have to stay as they are. A new constant needs its row at the
  // same position here as in the table.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"KeyPlayCount", "playcount"},
      {"KeyBestScore", "best"},
      {"KeySound", "sound"},
      {"KeyShake", "shake"},
      {"KeyOneGameTime", "onegametime"},
      {"KeyEveryGameTime", "qwewqeqweqweq"},
      {"KeyIsFirstMerge", "firstMerge"},
      {"KeyIsFirstTouch", "firsttouch"},
      {"KeyBestNumber", "bestNumber"},
      {"KeyNow20Count", "qweqwenwqeqweoqweqwew20"},
      {"KeyBest20Count", "qweqwbqweqweeqweqweqwest20"},
      {"KeyNow30Count", "qweqwenwqeqweoqweqwew30"},
      {"KeyBest30Count", "qweqwbqweqweeqweqweqwest30"},
      {"KeyDayCount", "dayCo"},
      {"KeyRate", "rate"},
      {"KeyLastDay", "lastday"},
      {"KeyTutorial", "turorial"},
      {"KeyCanCoverShould", "CanCoverShould"},
      {"KeyOpenAppCount", "openappcount"},
      {"KeyFirstDay", "qfqiqrqwsetrdtayy"},
      {"KeyIsLockCasual", "eqwdfzvcxfseqw"},
      {"KeyIsLockCasualToClick", "eqwdfzvcxfseqwnew"},
      {"KeyGameTime", "qwdsffgjgfrjs"},
      {"KeyAllAdShowCount", "aqzdcrfjklcijk"},
      {"KeyAllVideoShowSucCount", "aqzdcrfjklcijk1"},
      {"KeyAllVideoShowFailCount", "aqzdcrfjklcijk2"},
      {"KeyAllDoubleVideoShowSucCount", "aqzdcrfjklcijk3"},
      {"KeyAllDoubleVideoShowFailCount", "aqzdcrfjklcijk4"},
      {"KeyContinueLastGameCount", "weqwasdzxvasfwe"},
      {"Key5StartCount", "qweqweqwesdaxczxzx5"},
      {"Key10StartCount", "qweqweqwesdaxczxzx10"},
      {"Key15StartCount", "qweqweqwesdaxczxzx15"},
      {"KeyReviveVideoCount", "rujnhbgfuilyktje"},
      {"KeyCoverageBannerShould", "wqedsfdhweqtdfg1"},
      {"KeyCoverageBannerShow", "wqedsfdhweqtdfg2"},
      {"KeyCoverageInterShould", "wqedsfdhweqtdfg3"},
      {"KeyCoverageInterShow", "wqedsfdhweqtdfg4"},
      {"KeyCoverageVideoShould", "wqedsfdhweqtdfg5"},
      {"KeyCoverageVideoShow", "wqedsfdhweqtdfg6"},
      {"KeyRandomTest", "wqedsfdhweqtdfg2sdkbgksdg1"},
      {"KeyIsFirstMergeTo20", "ftcnjmaksgnaoign"},
      {"KeyLatelyScore1", "lasdasfgsagagtasdassa1"},
      {"KeyLatelyScore2", "lasdasfgsagagtasdassa2"},
      {"KeyLatelyScore3", "lasdasfgsagagtasdassa3"},
      {"KeyLatelyScore4", "lasdasfgsagagtasdassa4"},
      {"KeyLatelyScore5", "lasdasfgsagagtasdassa5"},
      {"KeyAdShouldCountOver", "qeunbeqwgnuewgnqenugoq1"},
      {"KeyAdShouldCountOpen", "qeunbeqwgnuewgnqenugoq2"},
      {"KeyAdShouldCountPause", "qeunbeqwgnuewgnqenugoq3"},
      {"KeyAdShouldCountResume", "qeunbeqwgnuewgnqenugoq4"},
      {"KeyAdShouldCountContinue", "qeunbeqwgnuewgnqenugoq5"},
      {"KeyAdShouldCountShow15", "qeunbeqwgnuewgnqenugoq6"},
      {"KeyAdShouldCountShow20", "qeunbeqwgnuewgnqenugoq7"},
      {"KeyAdShowCountOver", "qeunbeqwgnuewgnqenugoq11"},
      {"KeyAdShowCountOpen", "qeunbeqwgnuewgnqenugoq12"},
      {"KeyAdShowCountPause", "qeunbeqwgnuewgnqenugoq13"},
      {"KeyAdShowCountResume", "qeunbeqwgnuewgnqenugoq14"},
      {"KeyAdShowCountContinue", "qeunbeqwgnuewgnqenugoq15"},
      {"KeyAdShowCountShow15", "qeunbeqwgnuewgnqenugoq16"},
      {"KeyAdShowCountShow20", "qeunbeqwgnuewgnqenugoq17"},
      {"KeyReplayCount", "asnfiqunbgfdagniqegn"},
      {"KeyShowStaticAdCount", "asnfoiqenghowenho"},
      {"KeyToDayIsNotify", "asfmaogjniqenghqen"},
      {"KeyIsInitNotify", "noatdfgidagsadfaafsfy"},
      {"KeyNowContinueCount", "mqweqweqowqweontqweinueqwouqwent"},
      {"KeyDailyStartTutorial", "aailyCdasdfghdfadfglldfedfgsadasdsafhdhdh"},
      {"KeyDailyIsUnlock", "aailyCdasdasdadgsdgldfedfgndfggefasgsfhdhdh"},
      {"KeyDailyIsSecondPushChangeUI", "masdDafdsagdfidfgldfgyIdfgsSdfg"},
      {"KeyBannerShowSucCount", "nkhgnsrtglhjnweognREWIGNSwrilgnb"},
      {"KeyBannerShowFailCount", "nkhgnsrtglhjnwesaognREWIGNSwrilgnb"},
      {"KeyDailyTimeEvent", "safasoignmofrehnteohpnaoanfgosndgh"},
      {"KeyDailyStartCount", "sadnadsgisdnghidfsnhidnfhidsnh"},
      {"KeyLastPlayDailyChallengeTime", "ndfhobneoihnetouihneroinghieobhoitbrw"},
      {"KeyContinuousDailyChallengeDay", "ctvbyguhnijmokctfvygbuhnjm"},
      {"KeyNowContinuousSuccessCount", "crtfvbgnhjmkafmgagnmangiad"},
      {"KeyBestContinuousSuccessCount", "crtfvbgnhjmkafmgagnmangiadasd"},
      {"KeyAdsClickCount", "aksnfisdngindfsryhirenhiernh"},
      {"KeyVideoClickCount", "asfndoiansgornhrnhidjnfinfcisabfi"},
      {"KeyDayClickAdCount", "asnfoasfoajgosjgodfbnvclbjsidg"},
      {"KeyAllClickAdCount", "asasnfoasasdfoajgosjgoasdfbnvasdclbjsidg"},
      {"KeyShowVideoCount", "asfsdhdgjtrjtiogkxv"},
      {"KeyShowInterstitialCount", "asgfdjuyojmfgbndfh"},
      {"KeyClickInterstitialCount", "asfnjisdnoiyjirhmdlfnhsithor"},
      {"KeyIsNewUser", "cdfvhjmkecrtvbymokixcertvygnjimkcvygbhu"},
      {"KeyCanCheckNewUser", "cdfvhjmkecrtvbymokixcertvygnjimkcvygbhu111"},
      {"KeyPrivacyClick", "KeyPrivacyClick"},
      {"KeyPrivacyADPClick", "KeyPrivacyADPClick"},
  };
  const auto& table = UserData::PrefKeys();
  // Fatal, because the loop indexes the table up to expected.size() and would read past the end of
  // a shorter one. It also catches a row appended to the table, which the loop would never reach.
  ASSERT_EQ(table.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // Name and key are checked apart and without stopping, so one run shows every row that
    // differs, with its index from 0. Swapping KeySound and KeyShake, for example, gives four
    // failures: name and key at rows 2 and 3.
    EXPECT_EQ(table[i].name, expected[i].first) << i;
    EXPECT_EQ(table[i].key, expected[i].second) << i;
  }
}

// Two constants with one key would stand for the same stored value, so writing one would change
// the other.
TEST(UserData, NoTwoConstantsShareAKey) {
  std::set<std::string> keys;
  // insert() gives false in second when the key is already in the set, and the message then names
  // the later of the two entries. Whole strings count: "aqzdcrfjklcijk" and "aqzdcrfjklcijk1" are
  // different keys.
  for (const auto& entry : UserData::PrefKeys()) EXPECT_TRUE(keys.insert(entry.key).second) << entry.name;
}

}  // namespace
