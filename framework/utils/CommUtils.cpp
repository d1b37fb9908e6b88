/*
 * Computes calendar values, centres icon and label pairs, encrypts strings and edits small XML
 * files, keeping no state between calls. DateDiff goes through DayNumber, whose exception it turns
 * into 0. EncryptStringToBytes and DecryptStringFromBytes both fetch the key from EncryptPassword
 * and share RunCipher, so the vector at the front of the data is all that has to travel with the
 * cipher text. Both XML methods open their file through LoadXml and report failures by exception.
 */
#include "framework/utils/CommUtils.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <pugixml.hpp>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/utils/Extensions.h"
#include "framework/utils/KeySetting.h"

namespace {

constexpr const char* kPasswordSetting = "encryptPassword";
// AES block size in bytes, which for AES-128 is also the length of the key and of the
// initialisation vector.
constexpr int kBlock = 16;

bool IsGregorianLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days from 0001-01-01 to the day key's date; throws std::invalid_argument for a date that does not exist.
int64_t DayNumber(int dayKey) {
  int year = dayKey / 10000, month = (dayKey / 100) % 100, day = dayKey % 100;
  if (!engine::DateTime::IsValid(year, month, day))
    throw std::invalid_argument("year, month and day describe no date: " + std::to_string(dayKey));
  return engine::DateTime{year, month, day}.ToEpochSeconds() / 86400;
}

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// One whole AES-128-CBC pass (PKCS#7 padding) over input.
std::vector<uint8_t> RunCipher(bool encrypt, const std::vector<uint8_t>& key, const uint8_t* iv, const uint8_t* in,
                               size_t inLength) {
  // OpenSSL takes lengths as int; the margin of one block keeps the padded output length within
  // int as well.
  if (inLength > static_cast<size_t>(std::numeric_limits<int>::max() - kBlock))
    throw std::runtime_error("cipher input too long");
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw std::runtime_error("cipher context could not be created");
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv, encrypt ? 1 : 0) != 1)
    throw std::runtime_error("cipher could not be set up");
  // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes encrypt to 32. The final
  // resize drops what was not written.
  std::vector<uint8_t> out(inLength + kBlock);
  int written = 0, last = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, in, static_cast<int>(inLength)) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
    throw std::runtime_error(encrypt ? "encryption failed" : "padding is invalid: wrong key or damaged data");
  out.resize(static_cast<size_t>(written + last));
  return out;
}

pugi::xml_document LoadXml(const std::string& path) {
  pugi::xml_document doc;
  // pugixml never resolves external entities; the document type is skipped.
  pugi::xml_parse_result result = doc.load_file(path.c_str(), pugi::parse_default);
  if (!result) throw std::runtime_error("XML file \"" + path + "\": " + result.description());
  return doc;
}

}  // namespace

int CommUtils::getDayCountByMonth(int year, int month) {
  month = std::clamp(month, 1, 12);
  int days = MonthDays[static_cast<size_t>(month - 1)];
  if (month == 2 && IsGregorianLeap(year)) ++days;
  return days;
}

int CommUtils::DateDiff(int startDay, int endDay) {
  if (startDay == 0 || endDay == 0) return 0;
  try {
    // 20240228 to 20240301 gives 2; the result is negative when endDay is the earlier date.
    return static_cast<int>(DayNumber(endDay) - DayNumber(startDay));
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("DateDiff :") + e.what());
    return 0;
  }
}

void CommUtils::UiToMiddleX(const std::vector<engine::Image*>* images, const std::vector<engine::Text*>* labels,
                            float space) {
  if (!images || !labels) {
    engine::Log::Error("UiToMiddleX error");
    return;
  }
  float w = 0, t = 0;
  for (auto* image : *images)
    if (image) w = std::max(w, image->transform().sizeDelta().x);
  for (auto* label : *labels)
    if (label) t = std::max(t, label->preferredWidth());
  // With w = 40, t = 100 and space = 5, half is 70: images go to 20 - 70 - 5 = -55 and labels to
  // 70 - 50 + 5 = 25.
  float half = (w + t) * 0.5f;
  for (auto* image : *images) {
    if (!image) continue;
    auto& tr = image->transform();
    tr.SetAnchoredPosition({w * 0.5f - half - space, tr.anchoredPosition().y});
  }
  for (auto* label : *labels) {
    if (!label) continue;
    auto& tr = label->transform();
    tr.SetAnchoredPosition({half - t * 0.5f + space, tr.anchoredPosition().y});
  }
}

int CommUtils::getWeekDay(int y, int m, int d) {
  int64_t yy = y, mm = m;
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the counted year. 2024-01-01 becomes month 13 of 2023: the sum is 2548, 2548 % 7 is
  // 0, and the result is 1, Monday.
  if (mm == 1 || mm == 2) {
    mm += 12;
    --yy;
  }
  int64_t sum = d + 2 * mm + yy + yy / 4 - yy / 100 + yy / 400 + (3 * mm + 3) / 5;
  return static_cast<int>(sum % 7 + 1);
}

int CommUtils::GreatestCommonDivisor(int a, int b) {
  // 64 bits, because the absolute value of the smallest int does not fit an int.
  int64_t big = std::llabs(a), small = std::llabs(b);
  if (big < small) std::swap(big, small);
  while (small != 0) {
    int64_t rest = big % small;
    big = small;
    small = rest;
  }
  // Reached only when both arguments are the smallest int, or one is and the other is 0.
  if (big > std::numeric_limits<int>::max()) {
    engine::Log::Warning("GreatestCommonDivisor: the result of (" + std::to_string(a) + ", " + std::to_string(b) +
                         ") does not fit an int; 0 returned");
    return 0;
  }
  return static_cast<int>(big);
}

std::vector<uint8_t> CommUtils::EncryptPassword() {
  auto key = utils_keys::ReadHexKey(kPasswordSetting, kBlock);
  if (!key) throw std::runtime_error(std::string("the setting \"") + kPasswordSetting + "\" holds no 16-byte key");
  return *key;
}

std::vector<uint8_t> CommUtils::EncryptStringToBytes(const std::string& plainText) {
  std::vector<uint8_t> key = EncryptPassword();
  // The vector is written first and stays at the front; 20 bytes of text give 16 + 32 = 48 bytes
  // in all.
  std::vector<uint8_t> out(kBlock);
  if (RAND_bytes(out.data(), kBlock) != 1) throw std::runtime_error("no random initialisation vector");
  std::vector<uint8_t> cipher =
      RunCipher(true, key, out.data(), reinterpret_cast<const uint8_t*>(plainText.data()), plainText.size());
  out.insert(out.end(), cipher.begin(), cipher.end());
  return out;
}

std::string CommUtils::DecryptStringFromBytes(const std::vector<uint8_t>& cipherTextCombined) {
  // Exactly 16 bytes pass here but fail in RunCipher, since even an empty text encrypts to one
  // full block.
  if (cipherTextCombined.size() < static_cast<size_t>(kBlock))
    throw std::runtime_error("cipher data shorter than its initialisation vector");
  std::vector<uint8_t> key = EncryptPassword();
  std::vector<uint8_t> plain = RunCipher(false, key, cipherTextCombined.data(), cipherTextCombined.data() + kBlock,
                                         cipherTextCombined.size() - kBlock);
  return std::string(plain.begin(), plain.end());
}

void CommUtils::ReadXMLByPath(const std::string& path) {
  pugi::xml_document doc = LoadXml(path);
  pugi::xml_node root = doc.child("Web");
  if (!root) throw std::runtime_error("XML file \"" + path + "\" has no root element Web");
  for (pugi::xml_node child : root.children()) {
    // An id that is present but empty parses as 0; one too large for an int throws
    // std::out_of_range.
    pugi::xml_attribute id = child.attribute("id");
    if (!id) throw std::runtime_error("XML file \"" + path + "\": an element of Web has no id");
    (void)Extensions::IntParse(id.value());
    pugi::xml_node first = child.first_child();
    pugi::xml_node second = first ? first.next_sibling() : pugi::xml_node();
    (void)first.text().get();
    (void)second.text().get();
  }
}

void CommUtils::UpdateXMLData(const std::string& path, const std::string& key, const std::string& value) {
  pugi::xml_document doc = LoadXml(path);
  pugi::xml_node root = doc.child("SaveData");
  if (!root) throw std::runtime_error("XML file \"" + path + "\" has no root element SaveData");
  // When no child matches, nothing is saved and no error is raised.
  for (pugi::xml_node child : root.children()) {
    if (key != child.name()) continue;
    while (child.first_child()) child.remove_child(child.first_child());
    // Everything inside the element, nested elements included, has been removed at this point, so
    // the new text is its only content.
    child.append_child(pugi::node_pcdata).set_value(value.c_str());
    if (!doc.save_file(path.c_str())) throw std::runtime_error("XML file \"" + path + "\" could not be saved");
  }
}
