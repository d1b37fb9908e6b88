#pragma once
// Reads the consent string of the IAB Transparency and Consent Framework
// (v2) that the native consent tool stores, decodes its core segment to bits
// and reports which button the player pressed as "zvb_GDPR_TCF".
//
// The consent string is personal data: logs carry only its length.
#include <memory>
#include <string>

class GDPRTcfTools {
 public:
  // The Java class that stores the consent string.
  static constexpr const char* kJavaClass = "com.zenquil.GDPRTcf.GDPRTcfTools";

  static GDPRTcfTools& GetInstance();

  // Reads the consent string and, when there is one, reports its button.
  // Errors (no Java class, a string that does not decode or is too short)
  // reach the caller before anything is sent.
  void HandleGDPRAbout();
  // The stored consent string, or empty (the Java class's getTcfString()).
  std::string GetTcfString();
  // The core segment (the text before the first ".") of a URL-safe Base64
  // consent string as binary digits, most significant bit of each byte first.
  // Throws std::invalid_argument when it is not Base64.
  static std::string String2Unicode(const std::string& source);
  // Sends "zvb_GDPR_TCF" with the button read from the bits: "Continue",
  // "Confirm choice" or "Accept All". Throws std::out_of_range, sending
  // nothing, when the bits end before a position it needs.
  void SendPrivacyEvent(const std::string& str);

 private:
  GDPRTcfTools() = default;
  static std::unique_ptr<GDPRTcfTools> tcfTools;
};
