// Consent: the consent string's core segment decoded to bits, the button
// report read from them, and the once-only release of the consent screen.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Prefs.h"
#include "game/RuntimeParam.h"
#include "services/ATTController.h"
#include "services/AttManager.h"
#include "services/GDPRTcfTools.h"
#include "tests/support/Journal.h"
#include "tests/support/World.h"

namespace {

// Bits ("0101...") as a consent string: URL-safe Base64 without padding.
std::string TcfOf(const std::string& bits) {
  // The URL-safe variant: value 62 is "-" and 63 is "_", where plain Base64 has "+" and "/".
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  // Six bits make one character, highest bit first. A short last group is filled with zeros on the
  // right: "01000001" splits into 010000 and 01, both become 16, and the result is "QQ" without
  // "=".
  for (size_t i = 0; i < bits.size(); i += 6) {
    int v = 0;
    for (size_t j = 0; j < 6; ++j) v = v * 2 + (i + j < bits.size() && bits[i + j] == '1');
    out += kAlphabet[v];
  }
  return out;
}

// The buttons reported so far.
std::vector<std::vector<std::string>> Buttons() { return journal::events::Sent("SendTGAEvent", "zvb_GDPR_TCF"); }

// An event in the form the journal lists it: the name, then the key and the value, each in square
// brackets.
std::vector<std::string> Reported(const std::string& button) { return {"zvb_GDPR_TCF", "[button]", "[" + button + "]"}; }

// Each test registers the Java class first and then calls the tool, which gets its text through
// the bridge. Expected bits are written as "0" and "1" strings and turned into the stored form by
// TcfOf.
class ConsentTest : public testing_world::WorldTest {
 protected:
  // The native consent tool stores this string.
  void Stored(std::string tcf) {
    // The lambda holds its own copy of the text, so the answer stays valid after this method
    // returns. Tests call this once per case and count on the latest registration giving the
    // answer.
    engine::JavaClass cls(GDPRTcfTools::kJavaClass);
    cls.AddStatic("getTcfString", "()Ljava/lang/String;", [tcf](const engine::JavaArgs&) { return tcf; });
    engine::JavaBridge::RegisterClass(std::move(cls));
  }
  // 192 bits, all "1" but the positions given.
  static std::string Bits(std::initializer_list<size_t> zeros, size_t length = 192) {
    // Positions count from 0 and must be below the length, because the index is not checked.
    // Bits({140}, 144) is 144 characters with a single "0" at 140.
    std::string bits(length, '1');
    for (size_t z : zeros) bits[z] = '0';
    return bits;
  }
};

TEST_F(ConsentTest, TheButtonIsReadFromTheConsentScreenAndTheExaminedRefusals) {
  struct Case {
    const char* name;
    std::string bits;
    const char* button;
  };
  // Positions 106 and 107 hold the screen. "01" gives "Continue" even though 140, 152 and 185 are
  // 0 in that case, so the screen is decided before the refusals. With "11" or "00" the examined
  // positions decide: one 0 among them turns "Accept All" into "Confirm choice".
  const Case cases[] = {
      {"screen 01", Bits({106, 140, 152, 185}), "Continue"},
      {"all ones", Bits({}), "Accept All"},
      {"screen 00, no refusal", Bits({106, 107}), "Accept All"},
      {"a 0 at 179 is not examined", Bits({179}), "Accept All"},
      {"a 0 at 185", Bits({185}), "Confirm choice"},
      {"a 0 at 140", Bits({140}), "Confirm choice"},
      {"a 0 at 161", Bits({161}), "Confirm choice"},
      {"a 0 at 177", Bits({177}), "Confirm choice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The comparison below wants exactly one event, so those of the case before have to go.
    journal::Clear();
    // A later segment after "." does not change the answer.
    Stored(TcfOf(c.bits) + ".IFoEUQQgAIQwgIwQABAEAAAAOIAACAIAAAAQAIAgEAACEAAAAAgAQBAAAAAAAGBAAgAAAAAAAAAAAAAA");
    GDPRTcfTools::GetInstance().HandleGDPRAbout();
    EXPECT_EQ(Buttons(), std::vector<std::vector<std::string>>{Reported(c.button)});
  }
}

TEST_F(ConsentTest, LogsCarryOnlyTheLengthOfTheConsentString) {
  const std::string bits = Bits({140, 153});
  const std::string tcf = TcfOf(bits);
  Stored(tcf);
  engine::LogCapture log;
  GDPRTcfTools::GetInstance().HandleGDPRAbout();
  // This must hold first: the log checks below would also pass if the string had not been read at
  // all.
  ASSERT_EQ(Buttons(), std::vector<std::vector<std::string>>{Reported("Confirm choice")});
  EXPECT_TRUE(log.Contains("QRD lenth: " + std::to_string(tcf.size())));
  for (const auto& line : log.Lines()) {
    // The first 12 characters stand for 72 one bits. The 24 bits from 136 take in both zeros, at
    // 140 and 153, so a log of the decoded bits would be caught as well as a log of the text.
    EXPECT_EQ(line.text.find(tcf.substr(0, 12)), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(bits.substr(136, 24)), std::string::npos) << line.text;
  }
}

TEST_F(ConsentTest, TheCoreSegmentIsPaddedUrlSafeBase64) {
  struct Case {
    const char* tcf;
    const char* bits;
  };
  // Two characters carry 12 bits, of which only the 8 of a whole byte are kept. "QQ" is 010000
  // 010000 and yields 01000001, dropping the last four.
  const Case cases[] = {
      {"QQ", "01000001"},                          // remainder 2: "=="
      {"QUI", "0100000101000010"},                 // remainder 3: "="
      {"QUJD", "010000010100001001000011"},        // no padding
      {"__--", "111111111111111110111110"},        // "_" and "-" read as "/" and "+"
      {"QQ.QUJD.QQ", "01000001"},                  // only the part before the first "."
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GDPRTcfTools::String2Unicode(c.tcf), c.bits) << c.tcf;
  // Five characters leave a remainder of 1, which no padding completes. The others have a
  // character outside the alphabet, a "=" in the middle, and a lone character whose 6 bits do not
  // fill a byte.
  for (const char* bad : {"QUJDR", "QU*D", "Q=QQ", "Q==="}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(GDPRTcfTools::String2Unicode(bad), std::invalid_argument);
  }
}

TEST_F(ConsentTest, AStringThatCannotBeReadSendsNothing) {
  struct Case {
    const char* name;
    std::string tcf;
  };
  // The shortened strings are all ones, so no refusal ends the reading early. 96 bits stop before
  // the screen at 106, 144 bits stop before 161, and 184 bits end with position 183, short of 185.
  const Case cases[] = {
      {"ends before the consent screen", TcfOf(Bits({}, 96))},
      {"ends before the purposes", TcfOf(Bits({}, 144))},
      {"ends before the last examined bit", TcfOf(Bits({}, 184))},
      {"not Base64", "QUJDR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal::Clear();
    Stored(c.tcf);
    // ADD_FAILURE is reached only if nothing was thrown. The check for events comes after the
    // catch, so it runs either way.
    try {
      GDPRTcfTools::GetInstance().HandleGDPRAbout();
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      // The caller logs the error's text: it must not carry the string.
      EXPECT_EQ(std::string(e.what()).find(c.tcf), std::string::npos) << e.what();
    }
    EXPECT_TRUE(Buttons().empty());
  }
  // A refusal found before the end is enough.
  journal::Clear();
  // The same length with all ones throws above. Here the 0 at 140 lies inside the 144 bits and
  // settles the answer before a later position is needed.
  Stored(TcfOf(Bits({140}, 144)));
  GDPRTcfTools::GetInstance().HandleGDPRAbout();
  EXPECT_EQ(Buttons(), std::vector<std::vector<std::string>>{Reported("Confirm choice")});
}

TEST_F(ConsentTest, NoStringOrNoConsentToolSendsNothing) {
  // An absent Java class is an error that reaches the caller, while an empty string is a normal
  // answer that ends quietly. Neither may send an event.
  engine::JavaBridge::UnregisterClass(GDPRTcfTools::kJavaClass);
  EXPECT_THROW(GDPRTcfTools::GetInstance().HandleGDPRAbout(), engine::JavaException);
  Stored("");
  EXPECT_NO_THROW(GDPRTcfTools::GetInstance().HandleGDPRAbout());
  EXPECT_TRUE(Buttons().empty());
}

// Plain TEST rather than the fixture: each case makes its own World, so the frame count starts
// anew.
TEST(ConsentRelease, TheConsentScreenIsReleasedOnceAtTheFirstFrameDivisibleBy60) {
  struct Case {
    int framesBefore;  // steps run before the controller is made
    int64_t releasedAt;
  };
  // The release falls on the first multiple of 60 after the controller is made. After 59 frames
  // that is 60. After exactly 60 it is 120, since frame 60 has already passed.
  const Case cases[] = {{0, 60}, {59, 60}, {60, 120}, {61, 120}, {500, 540}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.framesBefore);
    testing_world::World world;
    std::vector<int64_t> calls;
    // What the screen manager hands over before it starts the controller.
    AttManager::CallGDPR = [&calls] {
      RuntimeParam::GetInstance().IsAttCanCallGDPR = true;
      calls.push_back(engine::Time::frameCount());
    };
    world.Step(c.framesBefore);
    AttManager::Init();
    AttManager::Init();  // one controller
    // 10000 more frames hold over 160 multiples of 60, so a second release would show up as an
    // extra entry in calls.
    for (int i = 0; i < 10000; ++i) {
      world.Step();
      if (engine::Time::frameCount() == c.framesBefore + 1) engine::Runtime::Get().LoadScene();  // kept across loads
    }
    EXPECT_EQ(calls, std::vector<int64_t>{c.releasedAt});
    EXPECT_TRUE(RuntimeParam::GetInstance().IsAttCanCallGDPR);
    EXPECT_NE(engine::Object::FindByName("ATTController"), nullptr);
  }
}

TEST_F(ConsentTest, TheTrackingGuideShowsOnceWhenOpenedAndArmed) {
  int guides = 0;
  AttManager::InstanceGuidePanel = [&guides] { ++guides; };
  ATTController* controller = ATTController::GetInstance();
  Step(5);
  EXPECT_EQ(guides, 0);
  // Opening also arms the guide by storing 1 under the step key. Showing the guide sets it back to
  // 0, and five frames are enough for both.
  controller->setIsOpenAtt(true);
  EXPECT_EQ(engine::Prefs::GetInt(ATTController::kShowAttStepKey), 1);
  Step(5);
  EXPECT_EQ(guides, 1);
  EXPECT_EQ(engine::Prefs::GetInt(ATTController::kShowAttStepKey), 0);
}

}  // namespace
