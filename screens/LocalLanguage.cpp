/*
 * Maps the device language to a display language and a notification block, and turns the two text
 * files into static arrays that the lookups index. Each loader binds the language first, gives up
 * one frame, then reads, parses and raises its own flag. The flag is raised after a failed read
 * too, so code waiting for both does not hang. The lookups check their range and answer with an
 * empty string, which is also what callers get before loading is done.
 */
#include "screens/LocalLanguage.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Folders.h"
#include "engine/platform/ReadWholeFile.h"
#include "framework/utils/Utf8Text.h"
#include "services/SDKManager.h"

std::vector<std::string> LocalLanguage::TxtArray;
LanguageType LocalLanguage::NowLanguage = LanguageType{0};
bool LocalLanguage::IsLodingLocalTxt = false;
bool LocalLanguage::IsLodingNotify = false;
int LocalLanguage::NotifyRow = 0;
std::vector<std::string> LocalLanguage::NotifyArray;

namespace {

// Its initialiser runs during static initialisation and registers a callback that puts the static
// fields back to the values they are defined with above. A new static field needs its line in the
// callback too.
[[maybe_unused]] const bool kRegistered = [] {
  engine::StaticResets::Register("screens.LocalLanguage", [] {
    LocalLanguage::TxtArray.clear();
    LocalLanguage::NowLanguage = LanguageType{0};
    LocalLanguage::IsLodingLocalTxt = false;
    LocalLanguage::IsLodingNotify = false;
    LocalLanguage::NotifyRow = 0;
    LocalLanguage::NotifyArray.clear();
  });
  return true;
}();

// Reads a file of the read-only data folder; false (logged) when it cannot.
bool ReadDataFile(const std::string& relative, std::string& out) {
  const std::string path = engine::Folders::DataPath() + relative;
  std::error_code ec;
  engine::FileRead read;
  // The error_code overload reports a failed query as false instead of throwing, so a missing file
  // or a folder just skips the read.
  if (std::filesystem::is_regular_file(path, ec)) read = engine::ReadWholeFile(path, engine::FileLimits::kTexts);
  if (!read.ok()) {
    engine::Log::Warning("LocalLanguage: cannot read " + path + "; its texts stay empty" +
                         (read.error.empty() ? std::string() : " (" + read.error + ")"));
    return false;
  }
  out = std::move(read.bytes);
  return true;
}

using utils_text::Split;

// Strips every repeat of c at both ends, not just one. The result is a view into the caller's
// characters and must not outlive them.
std::string_view Trim(std::string_view s, char c) {
  while (!s.empty() && s.front() == c) s.remove_prefix(1);
  while (!s.empty() && s.back() == c) s.remove_suffix(1);
  return s;
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The value 0 to 15, or -1, by which ParseHex recognises a foreign character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Hexadecimal digits with optional blanks around them; false when anything
// else is there or there are no digits.
bool ParseHex(std::string_view s, char32_t& value) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  if (s.empty()) return false;
  value = 0;
  for (char c : s) {
    int d = HexDigit(c);
    if (d < 0) return false;
    // "1F600" grows as 0x1, 0x1F, 0x1F6, 0x1F60, 0x1F600. DecodeNotifyLine passes five characters,
    // so the value stays at or below 0xFFFFF and cannot overflow. After a false return value may
    // hold a partial number.
    value = value * 16 + static_cast<char32_t>(d);
  }
  return true;
}

// Surrogates (0xD800 to 0xDFFF) are no characters of their own and have no valid UTF-8 form.
bool IsValidCodePoint(char32_t cp) { return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF); }

std::string ReplaceLineBreakPairs(std::string_view line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    // A backslash that ends the line or stands before another character is copied unchanged.
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += line[i];
    }
  }
  return out;
}

}  // namespace

// ------------------------------------------------------------------ language

LocalLanguage::Binding LocalLanguage::LanguageFor(std::string_view lang) {
  Binding b{LanguageType::English, 0};
  // The two longer prefixes must be tested before "zh", which would match them as well.
  if (lang.starts_with("zh_CN") || lang.starts_with("zh_HANS")) {
    b = {LanguageType::ChineseCN, 1};
  } else if (lang.starts_with("zh")) {
    b = {LanguageType::ChineseZN, 1};
  }
  if (lang.starts_with("pt")) {
    b = {LanguageType::Portuguese, 3};
  } else if (lang.starts_with("ja")) {
    // Sets the language alone; the notification block stays 0, so the notifications are English.
    // Russian below works the same way.
    b.language = LanguageType::Japanese;
  } else if (lang.starts_with("ru")) {
    b.language = LanguageType::Russian;
  } else if (lang.starts_with("ko")) {
    b.notifyRow = 2;  // Korean notifications; the screens stay English
  }
  return b;
}

// Both loaders call this, so they may run in either order and still agree on language and block.
void LocalLanguage::BindLanguageType() {
  Binding b = LanguageFor(SDKManager::GetLocalLanguage());
  NowLanguage = b.language;
  NotifyRow = b.notifyRow;
}

// ------------------------------------------------------------------ Local.txt

std::vector<std::string> LocalLanguage::ParseLocalText(std::string_view content, int column) {
  std::vector<std::string> texts;
  std::vector<std::string_view> lines = Split(content, '\n');
  // Starts at 1: the first line of the file never becomes a text.
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string_view line = Trim(lines[i], '\r');
    // A line skipped here takes no id, so ids count the accepted lines. "1,ab" has four units and
    // is skipped, "1,abc" has five and is kept.
    if (utils_text::Utf16Length(line) <= 4 || line.find(',') == std::string_view::npos) continue;
    std::vector<std::string_view> fields = Split(line, ',');
    // A row too short for the column still takes its id, so later ids hold.
    std::string_view field = column >= 0 && column < static_cast<int>(fields.size()) ? fields[column] : "";
    // The view is copied into a string here, so the result does not depend on content staying
    // alive.
    texts.emplace_back(Trim(field, '"'));
  }
  return texts;
}

// ------------------------------------------------------------------ LocalNotify.txt

std::string LocalLanguage::DecodeNotifyLine(std::string_view raw) {
  // Must stay alive to the end of the method, because chars holds views into it.
  const std::string line = ReplaceLineBreakPairs(raw);
  const std::vector<std::string_view> chars = utils_text::SplitCharacters(line);
  const size_t n = chars.size();
  std::string out;
  size_t i = 0;
  while (i < n) {
    // An escape is seven characters long, "U+" and five more, so i + 6 must still be inside the
    // line. A shorter tail such as "U+1F6" is copied as plain text.
    if (chars[i] == "U" && i + 1 < n && chars[i + 1] == "+" && i + 6 < n) {
      std::string digits;
      for (size_t k = i + 2; k <= i + 6; ++k) digits.append(chars[k]);
      char32_t cp = 0;
      // ParseHex drops blanks at the ends, so "U+2764 " gives the code point 0x2764 and its blank
      // is used up. Anything that is no valid code point becomes one space; seven characters are
      // consumed either way.
      if (ParseHex(digits, cp) && IsValidCodePoint(cp)) engine::Utf8::Append(out, cp);
      else out += ' ';
      i += 7;
    } else {
      out.append(chars[i]);
      ++i;
    }
  }
  return out;
}

std::vector<std::string> LocalLanguage::ParseNotifyText(std::string_view content) {
  std::vector<std::string> lines;
  // With "\r\n" line ends the '\n' is left at the front of the next piece, where the loop removes
  // it. Empty pieces are kept, because GetNotifyContent finds its texts by position.
  for (std::string_view piece : Split(content, '\r')) {
    while (!piece.empty() && piece.front() == '\n') piece.remove_prefix(1);
    lines.push_back(DecodeNotifyLine(piece));
  }
  return lines;
}

// ------------------------------------------------------------------ loaders

engine::Routine LocalLanguage::ReadLocalText() {
  BindLanguageType();
  co_yield engine::NextFrame{};
  std::string content;
  // The numeric value of the language is the column number, so the order of LanguageType and the
  // columns of the file must match.
  if (ReadDataFile("/Txt/Local.txt", content)) TxtArray = ParseLocalText(content, static_cast<int>(NowLanguage));
  IsLodingLocalTxt = true;
}

engine::Routine LocalLanguage::ReadNotifyText() {
  BindLanguageType();
  co_yield engine::NextFrame{};
  std::string content;
  if (ReadDataFile("/Txt/LocalNotify.txt", content)) NotifyArray = ParseNotifyText(content);
  IsLodingNotify = true;
}

std::string LocalLanguage::GetStringById(int id) {
  if (id < 0 || id >= static_cast<int>(TxtArray.size())) return "";
  return TxtArray[id];
}

std::string LocalLanguage::GetNotifyContent(int id) {
  // Blocks follow each other in the file: id 3 of block 2 is entry 3 + 2 * 17 = 37.
  const long index = static_cast<long>(id) + static_cast<long>(NotifyRow) * NotifyCount;
  if (index < 0 || index >= static_cast<long>(NotifyArray.size())) return "";
  return NotifyArray[index];
}
