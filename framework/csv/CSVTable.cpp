/*
 * Parses comma-separated text into rows kept in file order, looks rows up by key and writes them
 * back as text. CreateTable cuts the text into lines, SplitLine cuts a line into fields with
 * FindOddQuotation reading the quoted ones, and AddDataObject admits each row after checking it.
 * The column keys are one shared immutable list: the table owns it together with the rows it
 * creates, and its signature decides whether a row fits.
 */
#include "framework/csv/CSVTable.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace ZQGameFramework::CSV {

namespace {

std::string Trim(const std::string& s) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  auto first = std::find_if(s.begin(), s.end(), notSpace);
  // The reverse search gives the end of the last non-space character. For an all-blank string it
  // gives the beginning while first is the end, so the comparison below yields "".
  auto last = std::find_if(s.rbegin(), s.rend(), notSpace).base();
  return first < last ? std::string(first, last) : std::string();
}

bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// A quoted field from the opening quote at start. Returns the field's text and
// the index of its closing quote; an unclosed field gives "" and the line's length.
std::pair<std::string, size_t> FindOddQuotation(const std::string& line, size_t start) {
  std::string text;
  bool opening = true;
  // run counts adjacent quotes, and its parity decides their meaning: an even run inside a field
  // is doubled quotes, an odd run closes it. For "a""b" in quotes as written, the run of 2 adds
  // one quote mark and the final run of 1 ends the field, giving a"b.
  size_t run = 0;
  for (size_t i = start; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      ++run;
      continue;
    }
    if (opening) {
      if (run % 2 == 1) {
        opening = false;
        text.append((run - 1) / 2, '"');
        run = 0;
        text += c;
      } else {
        engine::Log::Error("csv字符串开始引号不为奇数");
      }
      continue;
    }
    if (run % 2 == 0) {
      text.append(run / 2, '"');
      run = 0;
      text += c;
      continue;
    }
    text.append((run - 1) / 2, '"');
    return {text, i - 1};
  }
  // Handles a field that closes at the very end of the line, where no further character arrives to
  // trigger the return inside the loop.
  if (!opening && run % 2 == 1) {
    text.append((run - 1) / 2, '"');
    return {text, line.size() - 1};
  }
  engine::Log::Error(run == 0 || (opening && run % 2 == 1) ? "FindOddQuotation csv 字符串没有引号结束"
                                                           : "FindOddQuotation csv字符串结束引号不为奇数");
  engine::Log::Error("FindOddQuotation Error");
  return {"", line.size()};
}

}  // namespace

std::string Signature(const KeyList& keys) {
  std::string out;
  for (auto& key : keys) out += key + "-";
  return out;
}

// A null key list is replaced by an empty one, because AllKeys and GetFormat dereference the
// pointer without a test.
CSVDataObject::CSVDataObject(std::string major, Attributes atrributeDic, std::shared_ptr<const KeyList> allKeys)
    : ID_(std::move(major)),
      AllKeys_(allKeys ? std::move(allKeys) : std::make_shared<const KeyList>()),
      atrributeDic_(std::move(atrributeDic)) {}

std::string CSVDataObject::ToString() const {
  std::string out;
  for (auto& [key, value] : atrributeDic_) out += key + ":" + value;
  return out;
}

CSVTable::CSVTable(std::string tableName, KeyList attributeKeys)
    : tableName_(std::move(tableName)), attributeKeys_(std::make_shared<const KeyList>(std::move(attributeKeys))) {}

std::shared_ptr<CSVDataObject> CSVTable::Find(const std::string& dataMajorKey) const {
  auto it = index_.find(dataMajorKey);
  return it == index_.end() ? nullptr : dataObjects_[it->second].second;
}

void CSVTable::AddDataObject(const std::string& dataMajorKey, std::shared_ptr<CSVDataObject> value) {
  if (!value) {
    engine::Log::Error(tableName_ + " AddDataObject: no row for the key " + dataMajorKey);
    return;
  }
  if (dataMajorKey != value->ID()) {
    engine::Log::Error(tableName_ + " AddDataObject 所设对象的主键值与给定主键值不同！设置失败！" + dataMajorKey + " " +
                       value->ID());
    return;
  }
  if (value->GetFormat() != GetFormat()) {
    engine::Log::Error(tableName_ + " AddDataObject 所设对象的的签名与表的签名不同！设置失败！" + value->ID() + " " +
                       value->GetFormat() + " " + GetFormat());
    return;
  }
  if (index_.count(dataMajorKey)) {
    engine::Log::Error(tableName_ + " AddDataObject 表中已经存在主键为 '" + dataMajorKey + "' 的对象！设置失败！");
    return;
  }
  // The index stores the row's position, so it must be taken before the row is appended. Positions
  // stay valid because rows are only ever added at the end; removing or reordering rows would
  // require rebuilding index_.
  index_.emplace(dataMajorKey, dataObjects_.size());
  dataObjects_.emplace_back(dataMajorKey, std::move(value));
}

std::string CSVTable::GetContent() const {
  std::string out;
  out.reserve(2048);
  const KeyList& keys = *attributeKeys_;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i) out += ",";
    out += keys[i];
  }
  if (dataObjects_.empty()) {
    engine::Log::Warning(" GetContent The table " + tableName_ + " is empty, retrun key's list.");
    return out;
  }
  for (auto& [key, row] : dataObjects_) {
    out += "\n";
    size_t position = 0;
    for (auto& [column, value] : *row) {
      out += value;
      // The comma is left out only after the last column key, so a row with two values in a
      // three-column table is written as "a,b,". SplitLine reads that back as the same two fields.
      if (++position != row->AllKeys().size()) out += ",";
    }
  }
  return out;
}

std::string CSVTable::ToString() const {
  std::string out;
  for (auto& [key, row] : dataObjects_) out += row->ToString() + "\n";
  return out;
}

std::vector<std::string> CSVTable::SplitLine(const std::string& tmpLine) {
  std::vector<std::string> fields;
  std::string buffer;
  for (size_t i = 0; i < tmpLine.size();) {
    char c = tmpLine[i];
    if (c == ',') {
      fields.push_back(buffer);
      buffer.clear();
      ++i;
    } else if (c == '"') {
      auto [text, closing] = FindOddQuotation(tmpLine, i);
      fields.push_back(text);
      buffer.clear();
      // For "a,b",c the closing quote is at index 4, so reading goes on at index 6 with c. An
      // unclosed field reports the line's length, which ends the loop.
      i = closing + 2;  // past the closing quote and the character after it
    } else {
      buffer += c;
      ++i;
    }
  }
  // An empty last field is not stored: "a,,b" gives three fields, but "a,b," gives two.
  if (!buffer.empty()) fields.push_back(buffer);
  return fields;
}

std::shared_ptr<CSVTable> CSVTable::CreateTable(const std::string& tableName, const std::string& tableContent) {
  std::vector<std::string> lines;
  std::string current;
  for (char c : tableContent) {
    // Lines are cut before quotes are looked at, so a quoted field cannot contain a line break.
    // Carriage returns are dropped everywhere and empty lines disappear, so the line number in the
    // parse error counts non-empty lines only.
    if (c == '\r') continue;
    if (c == '\n') {
      if (!current.empty()) lines.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) lines.push_back(current);
  if (lines.size() < 3) {
    engine::Log::Error("CreateTable err lines.Length < 3 " + tableName);
    return nullptr;
  }
  auto table = std::make_shared<CSVTable>(tableName, SplitLine(lines[0]));
  const auto& keys = table->attributeKeys_;
  // Each line after the first becomes a row, a line of type names included: "id,name",
  // "int,string", "1,a" gives rows keyed int and 1.
  for (size_t n = 1; n < lines.size(); ++n) {
    std::vector<std::string> fields = SplitLine(lines[n]);
    // Also true for an empty list, so fields[0] exists for the rows that get past this line.
    if (std::all_of(fields.begin(), fields.end(), IsBlank)) continue;
    if (fields.size() > keys->size()) {
      throw CSVParseError("CreateTable " + tableName + " line " + std::to_string(n + 1) + " has " +
                          std::to_string(fields.size()) + " fields for " + std::to_string(keys->size()) +
                          " column keys");
    }
    Attributes attributes;
    for (size_t k = 0; k < fields.size(); ++k) {
      std::string column = Trim((*keys)[k]);
      bool taken = std::any_of(attributes.begin(), attributes.end(), [&](auto& a) { return a.first == column; });
      // When two columns have the same trimmed name, the first value is kept and the later one is
      // logged and dropped.
      if (taken) {
        engine::Log::Error("CreateTable " + tableName + " Add key " + column);
        continue;
      }
      attributes.emplace_back(column, Trim(fields[k]));
    }
    std::string id = Trim(fields[0]);
    table->AddDataObject(id, std::make_shared<CSVDataObject>(id, std::move(attributes), keys));
  }
  return table;
}

}  // namespace ZQGameFramework::CSV
