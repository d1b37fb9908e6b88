// Local.txt: the first byte picks the language column (0..12), the rest is the file.
#include <cstddef>
#include <cstdint>

#include "screens/LocalLanguage.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  (void)LocalLanguage::ParseLocalText(fuzz_support::AsText(data + 1, size - 1), data[0] % 13);
  return 0;
}
