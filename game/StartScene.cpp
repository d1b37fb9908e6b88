/*
 * Builds the opening scene from plain files. Load registers the game's types, reads scene.json,
 * packs the PNG files of the scene folder into a bundle in memory, and only then parses the
 * template with that bundle's name and instantiates it. Every file goes through ReadFile, which
 * caps its size. A bad picture costs only that picture, while a bad scene file ends the load with
 * nullptr.
 */
#include "game/StartScene.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/Log.h"
#include "engine/assets/Template.h"
#include "engine/platform/Folders.h"
#include "engine/platform/ReadWholeFile.h"
#include "game/RegisterGameTypes.h"

namespace fs = std::filesystem;

namespace {

// Only a file over the limit is logged here, with the reader's own text; for other failures the
// caller logs, so false alone does not tell why.
bool ReadFile(const fs::path& path, std::vector<uint8_t>& out, size_t maxBytes) {
  engine::FileRead read = engine::ReadWholeFile(path.string(), maxBytes);
  if (!read.ok()) {
    if (read.status == engine::FileRead::Status::TooLarge) engine::Log::Error("StartScene: " + read.error);
    return false;
  }
  out.assign(read.bytes.begin(), read.bytes.end());
  return true;
}

// Width and height from a PNG's header; false when it is not a PNG.
bool PngSize(const std::vector<uint8_t>& png, int& width, int& height) {
  static const uint8_t kMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 24 bytes cover the signature (8), the first chunk's length and type (8), and the width and
  // height (4 each), so both reads below stay inside the buffer.
  if (png.size() < 24 || !std::equal(std::begin(kMagic), std::end(kMagic), png.begin())) return false;
  auto be32 = [&](size_t at) {
    return static_cast<int>((uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) | (uint32_t(png[at + 2]) << 8) |
                            uint32_t(png[at + 3]));
  };
  width = be32(16);
  height = be32(20);
  return width > 0 && height > 0;
}

// The scene's art as an in-memory bundle, so that the scene references it as
// templates reference bundle art.
void RegisterArt(const fs::path& artDir) {
  std::vector<engine::bundle::PayloadEntry> entries;
  std::error_code ec;
  std::vector<fs::path> files;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& f : fs::directory_iterator(artDir, ec))
    if (f.path().extension() == ".png") files.push_back(f.path());
  // Directory order is unspecified; sorting gives the bundle the same entry order on each run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    engine::bundle::PayloadEntry e;
    int w = 0, h = 0;
    if (!ReadFile(file, e.data, engine::FileLimits::kSceneArt) || !PngSize(e.data, w, h)) {
      engine::Log::Error("StartScene: '" + file.string() + "' is not a readable PNG; left out");
      continue;
    }
    // "logo.png" becomes texture "logo" with one sprite "logo" that covers the whole picture.
    e.entry.name = file.stem().string();
    e.entry.type = "texture";
    engine::bundle::SpriteInfo sprite;
    sprite.name = e.entry.name;
    sprite.rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    e.entry.sprites.push_back(sprite);
    entries.push_back(std::move(e));
  }
  std::string error;
  if (!engine::AssetBundle::LoadFromMemory(engine::bundle::Write(entries), StartScene::kBundleName, &error))
    engine::Log::Error("StartScene: the scene art could not be registered: " + error);
}

}  // namespace

namespace StartScene {

engine::Object* Load(const std::string& dataDir) {
  RegisterGameTypes();
  const fs::path dir = dataDir.empty() ? fs::path(engine::Folders::DataPath()) : fs::path(dataDir);
  std::vector<uint8_t> bytes;
  // Read before the art, so a missing scene file registers no bundle.
  if (!ReadFile(dir / "scene.json", bytes, engine::FileLimits::kScene)) {
    engine::Log::Error("StartScene: no start scene at '" + (dir / "scene.json").string() + "'");
    return nullptr;
  }
  RegisterArt(dir / "scene");
  std::string error;
  auto scene = engine::Template::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                       "scene", kBundleName, &error);
  if (!scene) {
    engine::Log::Error("StartScene: '" + (dir / "scene.json").string() + "' is not a scene: " + error);
    return nullptr;
  }
  return scene->Instantiate(nullptr);
}

}  // namespace StartScene
