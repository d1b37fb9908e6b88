// CSV tables: any text read as a table (rows, quoted fields), every row found
// again by its key, the table printed and the printed text read again.
// CSVParseError is the reader's refusal of a line with too many fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/csv/CSVTable.h"
#include "tests/fuzz/FuzzSupport.h"

using ZQGameFramework::CSV::CSVParseError;
using ZQGameFramework::CSV::CSVTable;

namespace {
volatile size_t gSink = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::Init();
  const std::string text(fuzz_support::AsText(data, size));
  gSink = gSink + CSVTable::SplitLine(text).size();
  try {
    const auto table = CSVTable::CreateTable("fuzz", text);
    if (!table) return 0;
    for (const auto& [key, row] : table->dataObjects()) {
      if (table->Find(key) != row) std::abort();  // the first row of a key is the one kept
      gSink = gSink + row->ToString().size() + row->GetFormat().size();
    }
    gSink = gSink + table->ToString().size();
    const auto again = CSVTable::CreateTable("again", table->GetContent());
    if (again) gSink = gSink + again->dataObjects().size();
  } catch (const CSVParseError&) {
  }
  return 0;
}
