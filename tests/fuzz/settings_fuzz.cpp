// The --settings overlay over the shipped settings.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/Folders.h"
#include "engine/platform/Settings.h"
#include "tests/fuzz/FuzzSupport.h"

// Loads the input from a file on top of the shipped settings and discards what the reads return,
// so a run can show crashes and escaping exceptions but not wrong values.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::Init();
  const std::string overlay = fuzz_support::PersistentDir() + "/overlay.json";
  fuzz_support::WriteFile(overlay, fuzz_support::AsText(data, size));
  engine::Settings::Load(engine::Folders::DataPath() + "/settings.json", overlay);
  // Each key goes through all four getters, so a value of one JSON type is also read as the
  // others.
  for (const char* key : {"bundleMaskKey", "userFileKey", "a"}) {
    (void)engine::Settings::GetString(key);
    (void)engine::Settings::GetInt(key);
    (void)engine::Settings::GetBool(key);
    (void)engine::Settings::GetStringList(key);
  }
  // Settings are reached through static calls and outlive this run, so they are reset before the
  // next input.
  engine::Settings::Reset();
  return 0;
}
