/*
 * Turns the stored consent string into one analytics event. HandleGDPRAbout fetches the string
 * over the Java bridge, expands it to a text of '0' and '1' and hands that to SendPrivacyEvent,
 * which picks a button name from fixed positions. Positions count from 0 at the first bit of the
 * core segment, so the decoder must keep the bit order.
 */
#include "services/GDPRTcfTools.h"

#include <array>
#include <stdexcept>

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/JavaBridge.h"
#include "services/SDKManager.h"

namespace {
// The two lowest bits of the ConsentScreen field.
constexpr size_t kConsentScreenHigh = 106, kConsentScreenLow = 107;
// A refusal at any of these means the player made a choice of their own: the
// first special-feature opt-in, consent to purposes 1 to 10, and the
// legitimate-interest transparency of purposes 2, 3 and 5 to 10.
constexpr auto kChoicePositions = [] {
  // The size is 1 + 10 + 8. One position more would fail to compile, while an unfilled slot would
  // stay 0 and test bit 0.
  std::array<size_t, 19> positions{};
  size_t n = 0;
  positions[n++] = 140;
  for (size_t p = 152; p <= 161; ++p) positions[n++] = p;
  for (size_t p : {177, 178, 180, 181, 182, 183, 184, 185}) positions[n++] = p;
  return positions;
}();

char BitAt(const std::string& bits, size_t position) {
  if (position >= bits.size())
    throw std::out_of_range("consent string of " + std::to_string(bits.size()) + " bits has no bit " +
                            std::to_string(position));
  return bits[position];
}
}  // namespace

std::unique_ptr<GDPRTcfTools> GDPRTcfTools::tcfTools;

GDPRTcfTools& GDPRTcfTools::GetInstance() {
  if (!tcfTools) {
    tcfTools.reset(new GDPRTcfTools());
    // The static flag registers the reset once, even though the instance is created again after
    // each reset.
    static const bool registered = [] {
      engine::StaticResets::Register("services.GDPRTcfTools", [] { tcfTools.reset(); });
      return true;
    }();
    (void)registered;
  }
  return *tcfTools;
}

void GDPRTcfTools::HandleGDPRAbout() {
  const std::string tcf = GetTcfString();
  if (tcf.empty()) return;
  SendPrivacyEvent(String2Unicode(tcf));
}

std::string GDPRTcfTools::GetTcfString() {
  return engine::JavaBridge::CallStatic<std::string>(kJavaClass, "getTcfString", "()Ljava/lang/String;");
}

std::string GDPRTcfTools::String2Unicode(const std::string& source) {
  // Without a "." find gives npos, and substr then takes the whole text.
  std::string core = source.substr(0, source.find('.'));
  // Maps the URL-safe alphabet to the standard one; the padding below then fills the length up to
  // a multiple of four.
  for (char& c : core) {
    if (c == '_') c = '/';
    if (c == '-') c = '+';
  }
  while (core.size() % 4 != 0) core += '=';
  engine::Log::Error("QRD lenth: " + std::to_string(core.size()));
  auto bytes = engine::DecodeBase64(core);
  if (!bytes) throw std::invalid_argument("consent string of length " + std::to_string(core.size()) + " is not Base64");
  std::string bits;
  bits.reserve(bytes->size() * 8);
  for (unsigned char byte : *bytes)
    for (int b = 7; b >= 0; --b) bits += ((byte >> b) & 1) ? '1' : '0';
  engine::Log::Info("QRD UNICODE: " + std::to_string(bits.size()) + " bits");
  return bits;
}

void GDPRTcfTools::SendPrivacyEvent(const std::string& str) {
  // Reads the two bits as a number from 0 to 3: '0' then '1' gives 1, which means "Continue" and
  // skips the choice positions. Otherwise the first '0' among those decides, and "Accept All"
  // remains when there is none.
  const int screen = 2 * (BitAt(str, kConsentScreenHigh) == '1') + (BitAt(str, kConsentScreenLow) == '1');
  std::string choice = "Accept All";
  if (screen == 1) {
    choice = "Continue";
  } else {
    for (size_t position : kChoicePositions) {
      if (BitAt(str, position) == '0') {
        choice = "Confirm choice";
        break;
      }
    }
  }
  SDKManager::SendTGAEvent("zvb_GDPR_TCF", {"button"}, {choice});
}
