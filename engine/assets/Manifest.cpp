/*
 * Holds the map from each bundle to its dependencies, carries it through JSON and builds it from
 * the packer's input. PlanBundles starts from direct dependencies, expands them into full
 * deepest-first lists, and stops at the first problem it meets. Parse does not repeat that work:
 * it filters names but keeps the lists and their order as the text gives them.
 */
#include "engine/assets/Manifest.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <set>

#include "engine/core/Log.h"

namespace engine::bundle {

bool IsSafeName(std::string_view name) {
  // Refusing a slash at either end also means the loop over the parts below meets no empty first
  // or last part.
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find("//") != std::string_view::npos) return false;
  // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
  // refused as control characters. A colon is refused too; asset references in templates use the
  // first colon to end the bundle name.
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ':') return false;
  size_t start = 0;
  while (start <= name.size()) {
    // Whole parts are compared, so "a/../b" is refused at its second part while "a..b/c" passes.
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string FullName(std::string_view group, std::string_view bundle) {
  return std::string(group) + "/" + std::string(bundle) + ".ab";
}

std::optional<Manifest> Manifest::Parse(std::string_view json, std::string* error) {
  // With exceptions turned off, bad text gives a discarded value, which the next line tests before
  // anything else.
  auto j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("bundles") || !j["bundles"].is_object()) {
    if (error) *error = "the manifest is not valid JSON with a bundle map";
    return std::nullopt;
  }
  Manifest m;
  for (const auto& [name, list] : j["bundles"].items()) {
    if (!IsSafeName(name)) {
      Log::Warning("Bundle manifest: refused the bundle name '" + name + "'");
      continue;
    }
    std::vector<std::string> deps;
    // A value that is not a list still leaves the bundle known, with no dependencies.
    if (list.is_array()) {
      for (const auto& d : list) {
        if (d.is_string() && IsSafeName(d.get<std::string>()))
          deps.push_back(d.get<std::string>());
        else
          Log::Warning("Bundle manifest: refused a dependency name of '" + name + "': " + d.dump());
      }
    }
    m.deps_[name] = std::move(deps);
  }
  return m;
}

std::string Manifest::ToJson() const {
  nlohmann::json bundles = nlohmann::json::object();
  for (const auto& [name, deps] : deps_) bundles[name] = deps;
  return nlohmann::json{{"bundles", std::move(bundles)}}.dump(1);
}

// An unknown bundle gives nullopt and a known bundle without dependencies gives an empty list;
// callers must keep the two apart.
std::optional<std::vector<std::string>> Manifest::AllDependencies(const std::string& name) const {
  auto it = deps_.find(name);
  if (it == deps_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> Manifest::AllBundles() const {
  std::vector<std::string> out;
  for (const auto& kv : deps_) out.push_back(kv.first);
  return out;
}

PlanResult PlanBundles(const std::vector<BundlePlanInput>& bundles, const std::vector<std::string>& startupQueue) {
  PlanResult r;
  // The pointers refer to elements of the caller's vector, so they hold only during this call.
  std::map<std::string, const BundlePlanInput*> byName;
  for (const auto& b : bundles) {
    if (!IsSafeName(b.name)) return {std::nullopt, "bad bundle name '" + b.name + "'"};
    if (!byName.emplace(b.name, &b).second) return {std::nullopt, "bundle '" + b.name + "' is defined twice"};
    std::set<std::string> seen;
    for (const auto& n : b.assetNames)
      if (!seen.insert(n).second) return {std::nullopt, "bundle '" + b.name + "' holds the name '" + n + "' twice"};
  }
  // This needs a second pass, because a bundle may name a dependency that stands later in the
  // input.
  for (const auto& b : bundles)
    for (const auto& d : b.dependencies) {
      if (!IsSafeName(d)) return {std::nullopt, "bundle '" + b.name + "' names the bad dependency '" + d + "'"};
      if (!byName.count(d)) return {std::nullopt, "bundle '" + b.name + "' depends on the unknown bundle '" + d + "'"};
      if (d == b.name) return {std::nullopt, "bundle '" + b.name + "' depends on itself"};
    }

  // Depth-first walk; a bundle on the current path seen again is a cycle.
  Manifest manifest;
  std::map<std::string, std::vector<std::string>> closed;  // name -> all deps, deepest first
  std::vector<std::string> path;
  std::string error;
  // The finished list is tested first, so a bundle shared by several others is walked once. If a
  // needs b and b needs a, the path is a, b when a comes up again, and the error reads "dependency
  // cycle: a -> b -> a".
  std::function<bool(const std::string&)> visit = [&](const std::string& name) -> bool {
    if (closed.count(name)) return true;
    for (size_t i = 0; i < path.size(); ++i)
      if (path[i] == name) {
        error = "dependency cycle:";
        for (size_t k = i; k < path.size(); ++k) error += " " + path[k] + " ->";
        error += " " + name;
        return false;
      }
    path.push_back(name);
    std::vector<std::string> all;
    // Keeps the first position of a name. If a needs b and c, and both need d, the list for a
    // becomes d, b, c.
    auto add = [&all](const std::string& n) {
      for (const auto& a : all)
        if (a == n) return;
      all.push_back(n);
    };
    for (const auto& d : byName.at(name)->dependencies) {
      // A failed visit leaves the path as it is, which does no harm because PlanBundles then
      // returns at once.
      if (!visit(d)) return false;
      for (const auto& dd : closed.at(d)) add(dd);
      add(d);
    }
    path.pop_back();
    closed[name] = std::move(all);
    return true;
  };
  for (const auto& b : bundles)
    if (!visit(b.name)) return {std::nullopt, error};

  for (size_t i = 0; i < startupQueue.size(); ++i) {
    const std::string& name = startupQueue[i];
    if (!byName.count(name)) return {std::nullopt, "the start-up bundle '" + name + "' does not exist"};
    // These lists hold indirect dependencies as well, so one deep in the graph must also stand
    // earlier in the queue.
    for (const auto& d : closed.at(name)) {
      bool earlier = false;
      for (size_t k = 0; k < i; ++k) earlier = earlier || startupQueue[k] == d;
      if (!earlier)
        return {std::nullopt, "the start-up bundle '" + name + "' depends on '" + d +
                                  "', which the start-up does not load before it; loading would stall"};
    }
  }
  for (auto& [name, deps] : closed) manifest.Set(name, deps);
  r.manifest = std::move(manifest);
  return r;
}

}  // namespace engine::bundle
