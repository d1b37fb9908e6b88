#pragma once
// The dependency manifest of all bundles, and the checks the packer runs on
// the bundle graph before it writes anything.
//
// A bundle's full name is group + "/" + bundle + ".ab" ("preload/preload.ab").
// The manifest lists, for every bundle, every bundle it depends on, directly
// or not, deepest first: a bundle comes after everything it depends on.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::bundle {

// A bundle or group name that stays inside the bundle folder: not empty, no
// "..", no backslash, no leading "/", no empty part, no control characters.
bool IsSafeName(std::string_view name);

// group + "/" + bundle + ".ab"
std::string FullName(std::string_view group, std::string_view bundle);

class Manifest {
 public:
  // Reads {"bundles": {name: [dependency, ...]}}. Names that are not safe are
  // dropped, each with a warning line; a broken file gives nothing.
  static std::optional<Manifest> Parse(std::string_view json, std::string* error = nullptr);
  std::string ToJson() const;

  bool Has(const std::string& name) const { return deps_.count(name) != 0; }
  // Every dependency of name, deepest first; nothing when the name is unknown.
  std::optional<std::vector<std::string>> AllDependencies(const std::string& name) const;
  std::vector<std::string> AllBundles() const;
  void Set(const std::string& name, std::vector<std::string> deps) { deps_[name] = std::move(deps); }

 private:
  std::map<std::string, std::vector<std::string>> deps_;
};

// What the packer knows about one bundle before it writes it.
struct BundlePlanInput {
  std::string name;                       // full name
  std::vector<std::string> assetNames;    // every name inside, sprites included
  std::vector<std::string> dependencies;  // direct ones, full names
};

// Checks the graph and builds the manifest. Refused, with the reason: a
// duplicate name inside a bundle, an unsafe bundle name, an unknown or
// cyclic dependency, or a start-up order that would stall. The start-up queue
// is loaded one bundle after another, each from the previous one's callback;
// a bundle of the queue that depends on one loaded later (or not in the queue
// at all) loads it as its own dependency, and the later request for it by
// name never calls back. So a start-up bundle may depend only on bundles
// earlier in the queue.
struct PlanResult {
  std::optional<Manifest> manifest;
  std::string error;
};
PlanResult PlanBundles(const std::vector<BundlePlanInput>& bundles,
                       const std::vector<std::string>& startupQueue);

}  // namespace engine::bundle
