#pragma once
// Loads tables from files, streams, text assets, the data folder and asset
// bundles, and saves them as files.
//
//   auto table = CSVDataHelper::GetInstance()->Load("levels", dir);          // dir/levels.csv
//   auto t2 = CSVDataHelper::GetInstance()->LoadFromAssetBundle("config", "tables", "levels");
//   CSVDataHelper::GetInstance()->Save(table, "levels", dir);
//
// The file, stream and text-asset loaders give nullptr for a table that does
// not parse; the data-folder and bundle loaders let errors reach the caller.
#include <istream>
#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "framework/core/MonoSingleton.h"
#include "framework/csv/CSVTable.h"

namespace ZQGameFrameworkHelper::CSV {

using ZQGameFramework::CSV::CSVTable;

class CSVDataHelper : public ZQGameFramework::Core::MonoSingleton<CSVDataHelper> {
 public:
  static inline const std::string suffixCSV = ".csv";

  // fullDirPath joined with name + suffix. decrypt unmasks the whole file
  // with the bundle mask key first. A missing file logs "Load err" + path.
  std::shared_ptr<CSVTable> Load(const std::string& name, const std::string& fullDirPath, bool decrypt = false,
                                 const std::string& suffix = suffixCSV);
  std::shared_ptr<CSVTable> Load(const std::string& fullPath, bool decrypt = false);
  // Reads the stream to its end (and closes it when it is a file stream).
  std::shared_ptr<CSVTable> Load(const std::string& tableName, std::istream* dataStream);
  std::shared_ptr<CSVTable> Load(const std::string& tableName, const std::shared_ptr<engine::TextAsset>& textAsset);
  // The built-in resource <data folder>/<fileName>/<tableName>.csv; throws
  // when it is missing or does not parse.
  std::shared_ptr<CSVTable> LoadFromResources(const std::string& fileName, const std::string& tableName);
  // The text asset objectName (".csv") of bundle bundleName in group fileName;
  // throws when it is missing or does not parse.
  std::shared_ptr<CSVTable> LoadFromAssetBundle(const std::string& fileName, const std::string& bundleName,
                                                const std::string& objectName, bool ifCache = false);
  // Writes fullDirPath/name.csv (UTF-8, no byte-order mark), replacing the file whole.
  void Save(const std::shared_ptr<CSVTable>& table, const std::string& name, const std::string& fullDirPath);

 private:
  std::shared_ptr<CSVTable> LoadFile(const std::string& path, bool decrypt, bool logParseError);
};

}  // namespace ZQGameFrameworkHelper::CSV
