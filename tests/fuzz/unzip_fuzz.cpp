// Zip archives given to the download's unzip step: any bytes as the archive,
// extracted into a fresh folder as a download does (the folder emptied first,
// the archive spared). Refusals are std::runtime_error. Whatever the archive
// holds, nothing may land outside the folder and no link may be made: the
// scratch folder around it must afterwards hold only the archive, a marker
// file left untouched, and the extraction folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "framework/net/DownloadFileMac.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fs = std::filesystem;
using ZQGameFramework::Download::DownloadFileMac;

namespace {

constexpr const char* kMarker = "marker";
constexpr const char* kMarkerText = "left alone";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Aborts when anything outside out/ changed, or a link exists anywhere.
void CheckScratch(const fs::path& scratch, const fs::path& archive, const fs::path& out) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(scratch, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) std::abort();
    const fs::path& p = it->path();
    if (fs::is_symlink(it->symlink_status())) std::abort();
    if (p == archive || p == out || p == scratch / kMarker) continue;
    const fs::path rel = p.lexically_relative(out);
    if (rel.empty() || *rel.begin() == "..") std::abort();
  }
  if (ReadAll(scratch / kMarker) != kMarkerText) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::Init();
  const fs::path scratch = fs::path(fuzz_support::InternalDir()) / "unzip";
  const fs::path archive = scratch / "download.zip";
  const fs::path out = scratch / "out";
  std::error_code ec;
  fs::remove_all(scratch, ec);
  fs::create_directories(out);
  fuzz_support::WriteFile((scratch / kMarker).string(), kMarkerText);
  fuzz_support::WriteFile(archive.string(), fuzz_support::AsText(data, size));
  try {
    ZQGameFramework::Download::ExtractZip(archive.string(), out.string(),
                                          [&] { DownloadFileMac::DelectDir(out.string(), archive.string()); });
  } catch (const std::runtime_error&) {
    // Not an archive, a damaged one, or an entry that would leave the folder.
  }
  CheckScratch(scratch, archive, out);
  return 0;
}
