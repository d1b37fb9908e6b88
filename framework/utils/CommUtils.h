#pragma once
// Calendar and layout helpers for the screens, plus a weekday formula, a
// greatest common divisor, an AES string cipher and two XML helpers.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

class CommUtils {
 public:
  CommUtils() = default;

  // Days of January..December in a common year.
  static constexpr std::array<uint8_t, 12> MonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

  // The month is clamped to 1..12; February of a Gregorian leap year has 29.
  static int getDayCountByMonth(int year, int month);
  // Days from one day key (year * 10000 + month * 100 + day) to another;
  // 0 when either is 0, or (with a log line) when either is not a real date.
  static int DateDiff(int startDay, int endDay);
  // Centres an icon-plus-label pair on x = 0 with 2 * space between them:
  // every image's anchored x becomes W/2 - (W+T)/2 - space and every label's
  // (W+T)/2 - T/2 + space, W the widest image, T the widest preferred label
  // width. Null entries are skipped; a null array logs and changes nothing.
  static void UiToMiddleX(const std::vector<engine::Image*>* images, const std::vector<engine::Text*>* labels,
                          float space);

  // 1 = Monday .. 7 = Sunday.
  static int getWeekDay(int y, int m, int d);
  // Euclid on |a| and |b|; (a, 0) gives |a|, (0, 0) gives 0.
  static int GreatestCommonDivisor(int a, int b);

  // The 16-byte key of the cipher pair: the setting "encryptPassword", 32 hex
  // digits. Throws std::runtime_error when it is missing or malformed.
  static std::vector<uint8_t> EncryptPassword();
  // AES-128-CBC with PKCS#7 padding and a fresh random vector: the 16 vector
  // bytes followed by the cipher text of the UTF-8 text.
  static std::vector<uint8_t> EncryptStringToBytes(const std::string& plainText);
  // The inverse; throws std::runtime_error on a wrong key or damaged data.
  static std::string DecryptStringFromBytes(const std::vector<uint8_t>& cipherTextCombined);

 private:
  friend struct CommUtilsXmlAccess;  // tests
  // Walks the children of the root "Web": each child's integer "id" and the
  // texts of its first two child nodes. Keeps nothing; throws
  // std::runtime_error on a missing or malformed file, a missing root or a
  // missing id, std::invalid_argument on an id that is not a number.
  void ReadXMLByPath(const std::string& path);
  // Sets the text of every child of the root "SaveData" named key to value,
  // saving the file after each. Throws std::runtime_error on a missing or
  // malformed file or a missing root.
  void UpdateXMLData(const std::string& path, const std::string& key, const std::string& value);
};
