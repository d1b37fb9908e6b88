#pragma once
// Dependency bookkeeping of one bundle inside a group (nothing reads it back).
#include <algorithm>
#include <string>
#include <vector>

namespace ZQGameFramework::AssetHelper {

class ABRelation {
 public:
  explicit ABRelation(std::string abName) : _ABName(std::move(abName)) {}
  // Each name is kept once.
  void AddDependence(const std::string& abName) { AddOnce(_DependenceList, abName); }
  void AddReference(const std::string& abName) { AddOnce(_ReferenceList, abName); }
  const std::string& abName() const { return _ABName; }
  const std::vector<std::string>& GetAllDependence() const { return _DependenceList; }
  const std::vector<std::string>& GetAllReference() const { return _ReferenceList; }

 private:
  static void AddOnce(std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
  }
  std::string _ABName;
  std::vector<std::string> _DependenceList;
  std::vector<std::string> _ReferenceList;
};

}  // namespace ZQGameFramework::AssetHelper
