/*
 * Each loader first gets the complete text of a table and then hands it to CSVTable::CreateTable,
 * with a path or name that becomes the table's name in log lines. The two path overloads of Load
 * meet in LoadFile, while the other loaders call CreateTable directly. CreateTable also returns
 * null for text with fewer than three lines, so a null result is possible even from the loaders
 * that throw on other errors.
 */
#include "framework/csv/CSVDataHelper.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/Folders.h"
#include "engine/platform/ReadWholeFile.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/PathTools.h"

namespace fs = std::filesystem;

namespace ZQGameFrameworkHelper::CSV {

using ZQGameFramework::CSV::CSVParseError;

namespace {
// A table file larger than this is refused rather than read.
constexpr size_t kMaxTableBytes = 16 * 1024 * 1024;
}  // namespace

std::shared_ptr<CSVTable> CSVDataHelper::LoadFile(const std::string& path, bool decrypt, bool logParseError) {
  engine::FileRead read = engine::ReadWholeFile(path, kMaxTableBytes);
  if (read.status == engine::FileRead::Status::Missing) {
    engine::Log::Error("Load err" + path);
    return nullptr;
  }
  // Only a missing file gives null here. A file that is there but cannot be read, or exceeds
  // kMaxTableBytes, throws, so callers of the path overloads need to expect both outcomes.
  if (!read.ok()) throw std::runtime_error("Load " + path + ": " + read.error);
  std::string text = std::move(read.bytes);
  if (decrypt) {
    // DecryptFull works in place on a byte vector, so the text is copied out, unmasked and copied
    // back before parsing.
    std::vector<uint8_t> bytes(text.begin(), text.end());
    ZQGameFramework::AssetHelper::PathTools::DecryptFull(bytes);
    text.assign(bytes.begin(), bytes.end());
  }
  try {
    return CSVTable::CreateTable(path, text);
  } catch (const CSVParseError& e) {
    if (logParseError) engine::Log::Error(e.what());
    return nullptr;
  }
}

std::shared_ptr<CSVTable> CSVDataHelper::Load(const std::string& name, const std::string& fullDirPath, bool decrypt,
                                              const std::string& suffix) {
  return LoadFile((fs::path(fullDirPath) / (name + suffix)).string(), decrypt, true);
}

std::shared_ptr<CSVTable> CSVDataHelper::Load(const std::string& fullPath, bool decrypt) {
  // Passes false for logParseError, so a row with too many fields gives null without a log line,
  // unlike the overload taking a name and a folder.
  return LoadFile(fullPath, decrypt, false);
}

std::shared_ptr<CSVTable> CSVDataHelper::Load(const std::string& tableName, std::istream* dataStream) {
  if (!dataStream) {
    engine::Log::Warning("传入的数据流为null!");
    return nullptr;
  }
  std::string text((std::istreambuf_iterator<char>(*dataStream)), std::istreambuf_iterator<char>());
  // The text is already in memory, so closing the file early loses nothing. Other kinds of stream
  // stay open, and the stream object itself still belongs to the caller.
  if (auto* file = dynamic_cast<std::ifstream*>(dataStream)) file->close();
  try {
    return CSVTable::CreateTable(tableName, text);
  } catch (const CSVParseError&) {
    return nullptr;
  }
}

std::shared_ptr<CSVTable> CSVDataHelper::Load(const std::string& tableName,
                                              const std::shared_ptr<engine::TextAsset>& textAsset) {
  if (!textAsset) {
    engine::Log::Warning("传入的textAsset为null!");
    return nullptr;
  }
  try {
    return CSVTable::CreateTable(tableName, textAsset->text());
  } catch (const CSVParseError&) {
    return nullptr;
  }
}

std::shared_ptr<CSVTable> CSVDataHelper::LoadFromResources(const std::string& fileName, const std::string& tableName) {
  const std::string resource = fileName + "/" + tableName;
  const std::string path = (fs::path(engine::Folders::DataPath()) / (resource + suffixCSV)).string();
  engine::FileRead read = engine::ReadWholeFile(path, kMaxTableBytes);
  // A missing file throws here too, as there is no separate test for the Missing status.
  if (!read.ok()) throw std::runtime_error("LoadFromResources: no text resource " + resource + ": " + read.error);
  return CSVTable::CreateTable(resource, read.bytes);
}

std::shared_ptr<CSVTable> CSVDataHelper::LoadFromAssetBundle(const std::string& fileName,
                                                             const std::string& bundleName,
                                                             const std::string& objectName, bool ifCache) {
  engine::Log::Info("fileName = " + fileName + ", bundleName = " + bundleName + ", objectName = " + objectName +
                    ", ifCache = " + (ifCache ? "True" : "False"));
  // ifCache is passed on to the asset manager; the table itself is built anew on each call.
  auto asset = AssetHelper::AssetManager::GetInstance()->LoadObject<engine::TextAsset>(fileName, bundleName,
                                                                                       objectName, ifCache, ".csv");
  if (!asset) throw std::runtime_error("LoadFromAssetBundle: no text asset " + objectName + " in " + bundleName);
  return CSVTable::CreateTable(fileName + "/" + bundleName + "/" + objectName, asset->text());
}

void CSVDataHelper::Save(const std::shared_ptr<CSVTable>& table, const std::string& name,
                         const std::string& fullDirPath) {
  if (!table) {
    engine::Log::Error("The table is null.");
    return;
  }
  const std::string path = fullDirPath + "/" + name + ".csv";
  std::string error;
  // A failed write is only logged. The method returns nothing, so a caller cannot tell from it
  // whether the file was saved.
  if (!engine::DurableFile::Write(path, table->GetContent(), error))
    engine::Log::Error("Save " + path + ": " + error);
}

}  // namespace ZQGameFrameworkHelper::CSV
