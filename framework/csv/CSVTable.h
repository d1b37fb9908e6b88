#pragma once
// The framework's table format: comma-separated lines, the first naming the
// columns, the others rows keyed by their first field.
//
//   auto table = CSVTable::CreateTable("levels", "id,name\nint,string\n1,a");
//   for (auto& [key, row] : *table) for (auto& [column, value] : *row) ...;
//   std::string text = table->GetContent();
//
// Quoted fields may hold commas and doubled quotes; the writer does not quote.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ZQGameFramework::CSV {

using KeyList = std::vector<std::string>;
using Attributes = std::vector<std::pair<std::string, std::string>>;  // in insertion order

// A line with more fields than the table has column keys.
class CSVParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "id-name-count-" for the keys id, name, count.
std::string Signature(const KeyList& keys);

class CSVDataObject {
 public:
  CSVDataObject(std::string major, Attributes atrributeDic, std::shared_ptr<const KeyList> allKeys);

  const std::string& ID() const { return ID_; }
  const KeyList& AllKeys() const { return *AllKeys_; }
  const Attributes& atrributeDic() const { return atrributeDic_; }
  Attributes::const_iterator begin() const { return atrributeDic_.begin(); }
  Attributes::const_iterator end() const { return atrributeDic_.end(); }
  std::string GetFormat() const { return Signature(*AllKeys_); }
  // key + ":" + value for each attribute, without separators.
  std::string ToString() const;

 private:
  std::string ID_;
  std::shared_ptr<const KeyList> AllKeys_;
  Attributes atrributeDic_;
};

class CSVTable {
 public:
  using Row = std::pair<std::string, std::shared_ptr<CSVDataObject>>;

  CSVTable(std::string tableName, KeyList attributeKeys);

  const std::string& tableName() const { return tableName_; }
  const KeyList& attributeKeys() const { return *attributeKeys_; }
  const std::vector<Row>& dataObjects() const { return dataObjects_; }
  std::vector<Row>::const_iterator begin() const { return dataObjects_.begin(); }
  std::vector<Row>::const_iterator end() const { return dataObjects_.end(); }
  // The row of that key, or nullptr.
  std::shared_ptr<CSVDataObject> Find(const std::string& dataMajorKey) const;

  // The indexer's set: adds the row unless its key or signature does not fit
  // or the key is taken (each refusal is an error line).
  void Set(const std::string& dataMajorKey, std::shared_ptr<CSVDataObject> value) {
    AddDataObject(dataMajorKey, std::move(value));
  }
  void AddDataObject(const std::string& dataMajorKey, std::shared_ptr<CSVDataObject> value);

  std::string GetFormat() const { return Signature(*attributeKeys_); }
  // The table as CSV text, without a final line feed.
  std::string GetContent() const;
  std::string ToString() const;

  // nullptr (with an error line) for fewer than three lines; throws
  // CSVParseError for a line with more fields than column keys.
  static std::shared_ptr<CSVTable> CreateTable(const std::string& tableName, const std::string& tableContent);
  static std::vector<std::string> SplitLine(const std::string& tmpLine);

 private:
  std::string tableName_;
  std::shared_ptr<const KeyList> attributeKeys_;
  std::vector<Row> dataObjects_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace ZQGameFramework::CSV
