/*
 * Fixes the table format in both directions: how text becomes rows, which lines and rows are
 * refused, and how a table is written out again. CreateTable reads the first line as column keys
 * and keeps the others as rows keyed by their first field, with SplitLine breaking up a single
 * line. Many faults are only logged, so most cases compare the result together with the captured
 * error lines. Expected messages are part of the contract here and have to match the text exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "framework/csv/CSVTable.h"

using engine::LogLevel;
using namespace ZQGameFramework::CSV;

namespace {

// "id:1|name:a;" per row: the rows in order with their attributes.
std::string Dump(const CSVTable& table) {
  std::string out;
  for (auto& [key, row] : table) {
    out += key + "=";
    bool first = true;
    // Only attributes present in the row are printed, so a column that was never filled is missing
    // from the dump and not shown as empty.
    for (auto& [column, value] : *row) {
      out += (first ? "" : "|") + column + ":" + value;
      first = false;
    }
    out += ";";
  }
  return out;
}

TEST(CsvParse, Table) {
  struct Case {
    std::string text;
    std::string rows;      // Dump of the table; "null" when none
    std::string errorLine; // one error line that must be written ("" = no error lines)
  };
  // Blank lines and lines whose fields are all blank are skipped, and spaces around fields are
  // trimmed. A short line leaves its last columns unset: "1,a" under id,name,count has no count.
  // Of two rows with the same key the first stays, and an empty key is accepted.
  const Case cases[] = {
      {"id,name\n1,a", "null", "CreateTable err lines.Length < 3 t"},
      {"id,name\nint,string\n1,a", "int=id:int|name:string;1=id:1|name:a;", ""},
      {"id,name\r\nint,string\r\n\r\n1,a\r\n", "int=id:int|name:string;1=id:1|name:a;", ""},
      {"id,name\n\n\nint,string\n  ,  \n1,a\n\n", "int=id:int|name:string;1=id:1|name:a;", ""},
      {" id , name \n x , y \n 1 , a ", "x=id:x|name:y;1=id:1|name:a;", ""},
      {"id,name,count\nx,y,z\n1,a", "x=id:x|name:y|count:z;1=id:1|name:a;", ""},
      {"id,name\nx,y\n1,a\n1,b", "x=id:x|name:y;1=id:1|name:a;",
       "t AddDataObject 表中已经存在主键为 '1' 的对象！设置失败！"},
      {"id,id\nx\n1,a", "x=id:x;1=id:1;", "CreateTable t Add key id"},
      {"id,note\nx,y\n7,\"say \"\"hi\"\", you\"", "x=id:x|note:y;7=id:7|note:say \"hi\", you;", ""},
      {"id,name\nx,y\n,a", "x=id:x|name:y;=id:|name:a;", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh capture for each case, so the error counts do not add up across the loop.
    engine::LogCapture log;
    auto table = CSVTable::CreateTable("t", c.text);
    EXPECT_EQ(table ? Dump(*table) : "null", c.rows);
    if (c.errorLine.empty()) {
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
    } else {
      EXPECT_EQ(log.CountContaining(LogLevel::Error, c.errorLine), 1);
    }
  }
}

// Too many fields throw, while too few are accepted. In the second text the quoted field still
// counts as one, which makes three fields for a single key.
TEST(CsvParse, ALineLongerThanTheKeyLineIsAnError) {
  EXPECT_THROW(CSVTable::CreateTable("t", "id,name\nx,y\n1,a,extra"), CSVParseError);
  EXPECT_THROW(CSVTable::CreateTable("t", "id\nx\n1,\"a\",b"), CSVParseError);
}

TEST(CsvParse, SplitLine) {
  struct Case {
    std::string line;
    std::vector<std::string> fields;
    std::vector<std::string> errors;
  };
  // An empty field between commas is kept, but one after the last comma is not: "a,b," gives two
  // fields and "," gives one. Within quotes a comma is plain text and a doubled quote stands for
  // one. A quote that is never closed leaves an empty field and two errors.
  const Case cases[] = {
      {"7,\"say \"\"hi\"\", you\",x", {"7", "say \"hi\", you", "x"}, {}},
      {"a,b,", {"a", "b"}, {}},
      {"a,,b", {"a", "", "b"}, {}},
      {",", {""}, {}},
      {"\"a\"", {"a"}, {}},
      {"\"\"\"q\"\"\"", {"\"q\""}, {}},
      {"x\"y\",z", {"y", "z"}, {}},  // text gathered before a quote is dropped
      {"a,\"bc", {"a", ""}, {"FindOddQuotation csv 字符串没有引号结束", "FindOddQuotation Error"}},
      {"a,\"bc\"\"", {"a", ""}, {"FindOddQuotation csv字符串结束引号不为奇数", "FindOddQuotation Error"}},
      {"a,\"\",b",
       {"a", ""},
       {"csv字符串开始引号不为奇数", "csv字符串开始引号不为奇数", "FindOddQuotation csv字符串结束引号不为奇数",
        "FindOddQuotation Error"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    engine::LogCapture log;
    EXPECT_EQ(CSVTable::SplitLine(c.line), c.fields);
    // Compares the complete list, so additional, missing or reordered messages fail as well.
    EXPECT_EQ(log.Texts(LogLevel::Error), c.errors);
  }
}

TEST(CsvWrite, LayoutAndRoundTrip) {
  engine::LogCapture log;
  CSVTable empty("empty", {"id", "name", "count"});
  // Without rows only the key line is written, accompanied by a warning and not an error.
  EXPECT_EQ(empty.GetContent(), "id,name,count");
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, " GetContent The table empty is empty, retrun key's list."), 1);
  // A dash follows each key, the last one included; this string is the signature used to compare a
  // row with its table.
  EXPECT_EQ(empty.GetFormat(), "id-name-count-");

  auto table = CSVTable::CreateTable("t", "id,name,count\nint,string,int\n1,a,3\n2,b");
  ASSERT_TRUE(table);
  // The last row has no count, so it is written as an empty field and the line ends in a comma.
  EXPECT_EQ(table->GetContent(), "id,name,count\nint,string,int\n1,a,3\n2,b,");
  EXPECT_EQ(table->ToString(), "id:intname:stringcount:int\nid:1name:acount:3\nid:2name:b\n");
  // Reading drops the empty field after that last comma, so the unset column is unset again and
  // both dumps agree.
  auto again = CSVTable::CreateTable("t", table->GetContent());
  ASSERT_TRUE(again);
  EXPECT_EQ(Dump(*again), Dump(*table));
}

TEST(CsvWrite, AddDataObjectRefusals) {
  CSVTable table("t", {"id", "name"});
  // Two key lists with the signatures id-name- and id-. A row carries its list with it, so it can
  // be checked against the table.
  auto keys = std::make_shared<const KeyList>(KeyList{"id", "name"});
  auto other = std::make_shared<const KeyList>(KeyList{"id"});
  struct Case {
    std::string key;
    std::shared_ptr<CSVDataObject> row;
    std::string error;
  };
  // The order matters: the first row is accepted, and the last case needs it in place to be
  // refused as a duplicate. The third row has the same kind of attributes as the first, so only
  // its key list causes the refusal.
  const Case cases[] = {
      {"1", std::make_shared<CSVDataObject>("1", Attributes{{"id", "1"}}, keys), ""},
      {"2", std::make_shared<CSVDataObject>("3", Attributes{{"id", "3"}}, keys),
       "t AddDataObject 所设对象的主键值与给定主键值不同！设置失败！2 3"},
      {"4", std::make_shared<CSVDataObject>("4", Attributes{{"id", "4"}}, other),
       "t AddDataObject 所设对象的的签名与表的签名不同！设置失败！4 id- id-name-"},
      {"1", std::make_shared<CSVDataObject>("1", Attributes{{"id", "x"}}, keys),
       "t AddDataObject 表中已经存在主键为 '1' 的对象！设置失败！"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    table.Set(c.key, c.row);
    EXPECT_EQ(log.Texts(LogLevel::Error), c.error.empty() ? std::vector<std::string>{}
                                                           : std::vector<std::string>{c.error});
  }
  // Refused rows leave no trace: one row remains, and key 1 still has the value 1 and not the x of
  // the later attempt.
  ASSERT_EQ(table.dataObjects().size(), 1u);
  EXPECT_EQ(table.Find("1")->ToString(), "id:1");
}

}  // namespace
