// LocalNotify.txt: lines, "\n" pairs and U+XXXXX escapes.
#include <cstddef>
#include <cstdint>

#include "screens/LocalLanguage.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)LocalLanguage::ParseNotifyText(fuzz_support::AsText(data, size));
  return 0;
}
