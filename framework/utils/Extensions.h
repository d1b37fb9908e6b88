#pragma once
// Culture-invariant parse and convert helpers (the point is the decimal
// separator, whatever the process locale), plus small conversions: hex and
// bits, a backslash unescaper, Roman and Chinese numerals, date and time
// text, a repeating XOR and file and folder deletion.
//
// "Parse" forms throw std::invalid_argument on malformed text and
// std::out_of_range on a value the type cannot hold. "TryParse" forms accept
// the liberal number syntax (surrounding white space, a leading or trailing
// sign, parentheses for a negative value, a decimal point, thousands
// separators, the currency sign "¤" and an exponent) and return false with
// the result set to 0 on failure.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Clock.h"

namespace Extensions {

// Number syntax for the byte parsers.
enum class NumberStyles {
  Integer,    // optional white space around, optional leading sign, digits
  HexNumber,  // optional white space around, hexadecimal digits
  Any,        // the liberal syntax of the TryParse forms
};

// Integer syntax; the empty text gives 0.
int IntParse(std::string_view s);
bool IntTryParse(std::string_view s, int& result);
// Float syntax: white space, leading sign, decimal point, exponent, thousands
// separators; also "Infinity", "-Infinity" and "NaN".
float FloatParse(std::string_view s);
bool FloatTryParse(std::string_view s, float& result);
double DoubleParse(std::string_view s);
bool DoubleTryParse(std::string_view s, double& result);
int64_t LongParse(std::string_view s);
bool LongTryParse(std::string_view s, int64_t& result);
uint8_t ByteParse(std::string_view s);
uint8_t ByteParse(std::string_view s, NumberStyles style);
bool ByteTryParse(std::string_view s, NumberStyles style, uint8_t& result);

// A loosely typed value for the Convert helpers; monostate stands for null.
using Value = std::variant<std::monostate, std::string, bool, int, int64_t, float, double>;

// Null gives ""; numbers in their shortest round-trip invariant form
// ("1.5", "1E+20", "Infinity", "NaN"); bools "True" / "False".
std::string ConvertToString(const Value& value);
// Null gives 0; text is parsed as with FloatParse; other values converted.
float ConvertToSingle(const Value& value);
// Null gives false; text must read "True" or "False" in any letter case; a number is true when not 0.
bool ConvertToBoolean(const Value& value);
// Null gives 0; text is parsed with the integer syntax; a fractional value is
// rounded to the nearest integer, halves to even.
int ConvertToInt32(const Value& value);

// The current local date and time in a date pattern ("yyyy-MM-dd HH:mm:ss",
// or a one-letter standard pattern such as "G"), invariant culture.
std::string DateTimeNowToString(std::string_view fomart);
// Reads "yyyy-MM-dd[ HH:mm[:ss[.fff]]]" (also with "/" or "." between the date
// parts, or "T" before the time), "MM/dd/yyyy[ time]" and a time alone (today);
// a time may end in " AM" or " PM". Throws std::invalid_argument otherwise.
engine::DateTime DateTimeParse(std::string_view s);
// |end - start| in whole seconds, the fraction cut off.
int64_t GetSubSeconds(const engine::DateTime& startTimer, const engine::DateTime& endTimer);

// Greedy Roman numeral; 0 or less gives "".
std::string IntToRoman(int num);
// Chinese numerals digit by digit (see the .cpp); 0 gives "". Outside
// 0..999,999,999 the result is "" with a warning.
std::string IntToChanese(int Num);

// Unescapes backslash escapes; "#" and the fullwidth comma read as ",".
std::string ParseString(std::string_view jsonString);
// Four characters read as bits (anything but '0' is 1) -> a lower-case hex
// digit; any other length gives '\0'.
char BitStrToHexChar(std::string_view bitStr);
// Groups of four bits, most significant first, to hex digits. Throws
// std::invalid_argument when the length is not a multiple of 4.
std::string BitArrayToHexStr(const std::vector<bool>& bits);
// Each hex digit to four bits, most significant first; null gives null.
// Throws std::invalid_argument on a character that is not a hex digit.
std::optional<std::vector<bool>> HexStrToBitArray(const std::optional<std::string>& hexData);
// XORs data in place with the key repeated from its first byte and returns
// data; applying it twice restores the data. An empty key leaves data as it is.
std::vector<uint8_t>& DecryptSrc(std::vector<uint8_t>& data, const std::vector<uint8_t>& Encryptkey);

// Empties the folder (sub-folders and files), keeping the folder; errors end it silently.
void DelectDir(const std::string& srcPath);
// Removes the folder with everything in it; errors reach the caller.
void DeleteDirectory(const std::string& path);
// Deletes the file if it exists; errors reach the caller.
void DeleteFile(const std::string& path);

}  // namespace Extensions
