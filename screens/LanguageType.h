#pragma once
// Languages of the text table; the value is also the column of Local.txt
// that holds the language's texts. Columns 0 and 1 are never read as texts.

enum class LanguageType : int {
  English = 2,
  ChineseCN = 3,
  ChineseZN = 4,
  Portuguese = 5,
  Japanese = 6,
  Russian = 7,
  Korea = 8,
  Germany = 9,
  French = 10,
  Spain = 11,
};
