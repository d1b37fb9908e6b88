#pragma once
// Object templates: a JSON object tree that is instantiated under a parent.
//
//   {"name": "GameArea", "active": true,
//    "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//    "pos": [0, 0],        anchored position
//    "size": [0, 0],       size delta (the size itself when both anchors meet)
//    "scale": [1, 1, 1],   or one number
//    "rotation": 0,        degrees about Z
//    "components": [{"type": "Image", ...}, ...],
//    "children": [ ... ]}
//
// Every key but "name" may be left out (defaults: active, centred anchors and
// pivot, zero position and size, scale 1). Components are made by name
// through the type registry (engine/core/TypeRegistry.h); the engine
// registers its own (listed in EngineComponents.cpp with their keys) and the
// game registers its behaviours. A component name nobody registered is logged and skipped, the rest
// of the template still builds.
//
// Colours are "#RRGGBB" or "#RRGGBBAA", or [r, g, b, a] in 0..1. A string
// that begins with "@" names an asset: "@asset", "@sheet#sprite", or in
// another bundle "@group/bundle.ab:asset#sprite"; it is looked up in the
// loaded bundles when the template is instantiated, and a missing one is
// logged and left unset. Object paths in components are relative to the
// component's object ("" is the object itself).
//
// Instantiation builds the whole tree first, then adds the components in
// tree order, and only then runs Awake, so every Awake sees the whole tree.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Font;
class Material;
struct Sprite;

// A read-only view of one component's JSON, for factories.
class ComponentProps {
 public:
  const std::string& type() const;
  bool Has(const std::string& key) const;
  float Float(const std::string& key, float def = 0) const;
  int Int(const std::string& key, int def = 0) const;
  bool Bool(const std::string& key, bool def = false) const;
  std::string String(const std::string& key, const std::string& def = "") const;
  Vec2 GetVec2(const std::string& key, Vec2 def = {}) const;
  Color GetColor(const std::string& key, Color def = Color::White()) const;
  // The JSON text of one value ("" when absent), or of the whole component:
  // for components that read a format of their own.
  std::string Json(const std::string& key) const;
  std::string Json() const;

  // Asset references, resolved through the loaded bundles; nullptr (logged)
  // when the reference is missing or broken, nullptr (silent) when the key is absent.
  std::shared_ptr<Sprite> GetSprite(const std::string& key) const;
  std::shared_ptr<Font> GetFont(const std::string& key) const;
  std::shared_ptr<Material> GetMaterial(const std::string& key) const;
  AssetHandle GetAsset(const std::string& key, std::type_index type) const;
  // A list of references (["@a", "@b"]).
  std::vector<AssetHandle> GetAssetList(const std::string& key, std::type_index type) const;
  // The sprites of a sheet reference ("@sheet" or "@group/bundle.ab:sheet");
  // empty (logged) when it is missing.
  std::vector<std::shared_ptr<Sprite>> GetSheet(const std::string& key) const;
  // An object by path from the component's object; nullptr (logged) when absent.
  Object* GetObject(const std::string& key) const;

  Object& object() const { return *object_; }
  // A warning that names the template and the object.
  void Warn(const std::string& what) const;

 private:
  friend class Template;
  ComponentProps(const void* json, Object* object, const class Template* owner)
      : json_(json), object_(object), owner_(owner) {}
  AssetHandle Resolve(const std::string& ref, std::type_index type) const;
  std::shared_ptr<AssetBundle> BundleOf(std::string& body) const;
  const void* json_;
  Object* object_;
  const class Template* owner_;
  mutable std::string type_;
};

class Template {
 public:
  // Nothing (and the reason in *error) when the text is not a template.
  static std::shared_ptr<Template> Parse(std::string_view json, std::string name, std::string bundleName,
                                         std::string* error = nullptr);
  ~Template();
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  const std::string& name() const { return name_; }
  // The bundle it came from: references without a bundle name look there.
  const std::string& bundleName() const { return bundleName_; }

  // Builds the tree under parent (nullptr = scene root) and returns its root.
  Object* Instantiate(Object* parent = nullptr) const;

 private:
  friend class ComponentProps;
  struct Impl;
  Template(std::unique_ptr<Impl> impl, std::string name, std::string bundleName);
  Object* Build(const void* node, Object* parent, std::vector<std::pair<const void*, Object*>>& built) const;
  std::unique_ptr<Impl> impl_;
  std::string name_, bundleName_;
};

}  // namespace engine
