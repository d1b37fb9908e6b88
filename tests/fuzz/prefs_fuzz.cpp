// prefs.json: any bytes read as preferences and typed reads of what came
// back. The input is split at the first "@@@@": the part before is the file,
// the part after (when there is one) the previous copy the store falls back
// to when the file does not read. (Writes are the stores' own tests; their
// flush to disk would make every run slow.)
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/Prefs.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::Init();
  engine::Prefs::ForgetMemory();
  const std::string_view input = fuzz_support::AsText(data, size);
  const size_t cut = input.find("@@@@");
  fuzz_support::WriteFile(engine::Prefs::FilePath(), input.substr(0, cut));
  if (cut != std::string_view::npos) fuzz_support::WriteFile(engine::Prefs::FilePath() + ".1", input.substr(cut + 4));
  for (const char* key : {"openappcount", "bestNumber", "a", ""}) {
    (void)engine::Prefs::GetInt(key);
    (void)engine::Prefs::GetFloat(key);
    (void)engine::Prefs::GetString(key);
  }
  (void)engine::Prefs::LastLoad();
  engine::Prefs::SetInt("openappcount", 1);
  engine::Prefs::ForgetMemory();
  // A file that does not read is kept aside under a new name; those would pile up.
  fuzz_support::EmptyFolder(fuzz_support::PersistentDir());
  return 0;
}
