// The consent string: any text stored by the native consent tool, read and
// decoded to bits, and the button it names reported. The decoder's documented
// refusals (not Base64, too few bits) are the only exceptions allowed out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "native_sim/NativeSim.h"
#include "services/GDPRTcfTools.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::InitGame();
  const std::string text(fuzz_support::AsText(data, size));
  try {
    const std::string bits = GDPRTcfTools::String2Unicode(text);
    if (bits.size() % 8 != 0 || bits.find_first_not_of("01") != std::string::npos) std::abort();
  } catch (const std::invalid_argument&) {
  }
  auto script = native_sim::CurrentScript();
  script.consentString = text;
  native_sim::SetScript(std::move(script));
  try {
    GDPRTcfTools::GetInstance().HandleGDPRAbout();
  } catch (const std::invalid_argument&) {
  } catch (const std::out_of_range&) {
  }
  // The simulator appends every analytics call to a file there.
  fuzz_support::EmptyFolder(fuzz_support::PersistentDir());
  return 0;
}
