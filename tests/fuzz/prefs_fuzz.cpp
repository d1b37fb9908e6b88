// prefs.json: any bytes read as preferences and typed reads of what came
// back. (Writes are the stores' own tests; their flush to disk would make
// every run slow.)
#include <cstddef>
#include <cstdint>

#include "engine/platform/Prefs.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::Init();
  engine::Prefs::ForgetMemory();
  fuzz_support::WriteFile(engine::Prefs::FilePath(), fuzz_support::AsText(data, size));
  for (const char* key : {"openappcount", "bestNumber", "a", ""}) {
    (void)engine::Prefs::GetInt(key);
    (void)engine::Prefs::GetFloat(key);
    (void)engine::Prefs::GetString(key);
  }
  engine::Prefs::SetInt("openappcount", 1);
  engine::Prefs::ForgetMemory();
  return 0;
}
