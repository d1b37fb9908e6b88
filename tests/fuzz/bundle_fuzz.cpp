// The bundle container. The checksum is put right before parsing (and the
// head left unmasked), so the inputs reach the header, index and bounds checks
// instead of stopping at the CRC; a second pass parses the bytes as they came.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/assets/BundleFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace bundle = engine::bundle;
  std::vector<uint8_t> bytes(data, data + size);
  (void)bundle::Parse(bytes);
  if (bytes.size() >= bundle::kHeaderSize) {
    const uint32_t crc = bundle::Crc32(std::span<const uint8_t>(bytes).subspan(bundle::kHeaderSize));
    for (int i = 0; i < 4; ++i) bytes[12 + i] = static_cast<uint8_t>(crc >> (8 * i));
  }
  if (auto contents = bundle::Parse(std::move(bytes))) {
    for (const auto& entry : contents->entries()) (void)contents->Payload(entry).size();
  }
  return 0;
}
