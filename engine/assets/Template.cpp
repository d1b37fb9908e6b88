/*
 * Turns JSON text into a tree of objects with components. Parse checks the node structure once,
 * and Build relies on that when it reads names and children without testing them. Instantiate has
 * Build create every object first, then runs the registered factory for each component, handing it
 * a ComponentProps to read values and resolve references. A ComponentProps only points at the
 * JSON, the object and the template, so it must not outlive any of them.
 */
#include "engine/assets/Template.h"

#include <nlohmann/json.hpp>

#include <map>

#include "engine/assets/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/ui/Material.h"

namespace engine {

using nlohmann::json;

namespace {

// The header passes nodes as const void* so that it needs no JSON library. Each such pointer must
// be the address of a json value, since nothing checks the cast.
const json& J(const void* p) { return *static_cast<const json*>(p); }

bool ReadVec(const json& j, const char* key, Vec2& out) {
  // An absent key counts as success and leaves out untouched; false means a value is there but has
  // the wrong form.
  if (!j.contains(key)) return true;
  const auto& v = j[key];
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

bool ParseColor(const json& v, Color& out) {
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" runs the loop three
    // times and yields 255, 128, 0, 255.
    unsigned vals[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
      try {
        vals[i] = static_cast<unsigned>(std::stoul(s.substr(1 + 2 * i, 2), nullptr, 16));
      } catch (...) {
        return false;
      }
    }
    out = Color::FromBytes(int(vals[0]), int(vals[1]), int(vals[2]), int(vals[3]));
    return true;
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    // Three numbers leave alpha at 1. The numbers are taken as they are, with no clamping to 0..1.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) return false;
      c[i] = v[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return false;
}

// Checks the parts of a node that the builder relies on.
bool CheckNode(const json& n, const std::string& path, std::string* error) {
  // The path grows by one name per level, so the message shows where in the tree the bad node
  // sits.
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return false;
  };
  if (!n.is_object()) return fail("not an object");
  if (!n.contains("name") || !n["name"].is_string()) return fail("no name");
  // Only a target for the test; Build reads the values again.
  Vec2 v;
  for (const char* key : {"anchorMin", "anchorMax", "pivot", "pos", "size"})
    if (!ReadVec(n, key, v)) return fail(std::string("'") + key + "' is not two numbers");
  if (n.contains("components")) {
    if (!n["components"].is_array()) return fail("'components' is not a list");
    for (const auto& c : n["components"])
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) return fail("a component has no type");
  }
  if (n.contains("children")) {
    if (!n["children"].is_array()) return fail("'children' is not a list");
    for (const auto& c : n["children"])
      if (!CheckNode(c, path + "/" + (c.is_object() ? c.value("name", "?") : "?"), error)) return false;
  }
  return true;
}

}  // namespace

// Owns the JSON for as long as the template lives. The node pointers used during Instantiate point
// into it, so root must not change after Parse.
struct Template::Impl {
  json root;
};

// --- ComponentProps

const std::string& ComponentProps::type() const {
  // Read on first use and kept, which lets this return a reference. CheckNode has already made
  // sure that the type is a string.
  if (type_.empty()) type_ = J(json_).value("type", "");
  return type_;
}

bool ComponentProps::Has(const std::string& key) const { return J(json_).contains(key); }

// A value of the wrong type gives the default without a warning, as in Int, Bool and String;
// GetVec2 and GetColor do warn.
float ComponentProps::Float(const std::string& key, float def) const {
  const auto& j = J(json_);
  return j.contains(key) && j[key].is_number() ? j[key].get<float>() : def;
}

int ComponentProps::Int(const std::string& key, int def) const {
  const auto& j = J(json_);
  // Reading through double accepts fractions and cuts them towards zero: 2.9 gives 2 and -2.9
  // gives -2.
  return j.contains(key) && j[key].is_number() ? static_cast<int>(j[key].get<double>()) : def;
}

bool ComponentProps::Bool(const std::string& key, bool def) const {
  const auto& j = J(json_);
  return j.contains(key) && j[key].is_boolean() ? j[key].get<bool>() : def;
}

std::string ComponentProps::String(const std::string& key, const std::string& def) const {
  const auto& j = J(json_);
  return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : def;
}

Vec2 ComponentProps::GetVec2(const std::string& key, Vec2 def) const {
  // ReadVec leaves v alone when the key is absent, so the default comes back without a warning.
  Vec2 v = def;
  if (!ReadVec(J(json_), key.c_str(), v)) {
    Warn("'" + key + "' is not two numbers");
    return def;
  }
  return v;
}

Color ComponentProps::GetColor(const std::string& key, Color def) const {
  const auto& j = J(json_);
  if (!j.contains(key)) return def;
  Color c;
  if (ParseColor(j[key], c)) return c;
  Warn("'" + key + "' is not a colour: " + j[key].dump());
  return def;
}

std::string ComponentProps::Json(const std::string& key) const {
  const auto& j = J(json_);
  // This is JSON text, so a string value keeps its quotes and escapes; use String for the plain
  // text.
  return j.contains(key) ? j[key].dump() : "";
}

std::string ComponentProps::Json() const { return J(json_).dump(); }

void ComponentProps::Warn(const std::string& what) const {
  Log::Warning("Template '" + owner_->name() + "', object '" + object_->Path() + "', " + type() + ": " + what);
}

// body: "[bundle:]asset[#sub]" without the "@"; the bundle part is taken off.
std::shared_ptr<AssetBundle> ComponentProps::BundleOf(std::string& body) const {
  // Starts from the template's own bundle. With "ui/main.ab:icons#star" the name becomes
  // "ui/main.ab" and body is cut to "icons#star" for the caller to go on with.
  std::string bundleName = owner_->bundleName();
  if (auto colon = body.find(':'); colon != std::string::npos) {
    bundleName = body.substr(0, colon);
    body = body.substr(colon + 1);
  }
  auto bundle = AssetBundle::Find(bundleName);
  // The warning is given here, so Resolve can return on null without adding its own.
  if (!bundle) Warn("the bundle '" + bundleName + "' is not loaded");
  return bundle;
}

AssetHandle ComponentProps::Resolve(const std::string& ref, std::type_index type) const {
  // The length test refuses both an empty string and a lone "@".
  if (ref.size() < 2 || ref[0] != '@') {
    Warn("'" + ref + "' is not an asset reference");
    return {};
  }
  std::string body = ref.substr(1);
  auto bundle = BundleOf(body);
  if (!bundle) return {};
  std::string asset = body, sub;
  if (auto hash = body.find('#'); hash != std::string::npos) {
    asset = body.substr(0, hash);
    sub = body.substr(hash + 1);
  }
  // Without a part after "#", or with nothing behind it, the bundle is asked for the asset itself.
  // Otherwise the sub-assets are searched for one that matches in both name and type, so another
  // type under the same name is passed over.
  if (sub.empty()) {
    if (auto h = bundle->LoadAsset(asset, type)) return h;
  } else {
    for (auto& h : bundle->LoadAssetWithSubAssets(asset))
      if (h.name == sub && h.type == type) return h;
  }
  Warn("'" + ref + "' was not found");
  return {};
}

AssetHandle ComponentProps::GetAsset(const std::string& key, std::type_index type) const {
  const auto& j = J(json_);
  if (!j.contains(key)) return {};
  if (!j[key].is_string()) {
    Warn("'" + key + "' is not an asset reference");
    return {};
  }
  return Resolve(j[key].get<std::string>(), type);
}

std::vector<AssetHandle> ComponentProps::GetAssetList(const std::string& key, std::type_index type) const {
  std::vector<AssetHandle> out;
  const auto& j = J(json_);
  if (!j.contains(key)) return out;
  if (!j[key].is_array()) {
    Warn("'" + key + "' is not a list of asset references");
    return out;
  }
  // Entries that do not resolve are left out, so the result can be shorter than the JSON list and
  // positions need not match.
  for (const auto& v : j[key])
    if (auto h = v.is_string() ? Resolve(v.get<std::string>(), type) : AssetHandle{}) out.push_back(std::move(h));
  return out;
}

std::vector<std::shared_ptr<Sprite>> ComponentProps::GetSheet(const std::string& key) const {
  std::vector<std::shared_ptr<Sprite>> out;
  // An absent key reads as an empty string and therefore warns, unlike GetAsset, which stays
  // silent.
  std::string ref = String(key);
  if (ref.size() < 2 || ref[0] != '@') {
    Warn("'" + key + "' is not a sheet reference");
    return out;
  }
  std::string body = ref.substr(1);
  // The rest of the reference is used whole as the asset name; a "#" is not split off here.
  // Sub-assets that are not sprites are skipped.
  if (auto bundle = BundleOf(body))
    for (auto& h : bundle->LoadAssetWithSubAssets(body))
      if (auto s = h.As<Sprite>()) out.push_back(std::move(s));
  if (out.empty()) Warn("'" + ref + "' holds no sprites");
  return out;
}

std::shared_ptr<Sprite> ComponentProps::GetSprite(const std::string& key) const {
  return GetAsset(key, typeid(Sprite)).As<Sprite>();
}
std::shared_ptr<Font> ComponentProps::GetFont(const std::string& key) const {
  return GetAsset(key, typeid(Font)).As<Font>();
}
std::shared_ptr<Material> ComponentProps::GetMaterial(const std::string& key) const {
  return GetAsset(key, typeid(Material)).As<Material>();
}

Object* ComponentProps::GetObject(const std::string& key) const {
  std::string path = String(key);
  // An absent key also gives the component's own object, because String then returns an empty
  // path.
  Object* o = path.empty() ? object_ : object_->Find(path);
  if (!o) Warn("no object at '" + path + "'");
  return o;
}

// --- Template

Template::Template(std::unique_ptr<Impl> impl, std::string name, std::string bundleName)
    : impl_(std::move(impl)), name_(std::move(name)), bundleName_(std::move(bundleName)) {}

Template::~Template() = default;

std::shared_ptr<Template> Template::Parse(std::string_view text, std::string name, std::string bundleName,
                                          std::string* error) {
  auto impl = std::make_unique<Impl>();
  impl->root = json::parse(text, nullptr, false);
  if (impl->root.is_discarded()) {
    if (error) *error = "not valid JSON";
    return nullptr;
  }
  if (!CheckNode(impl->root, impl->root.is_object() ? impl->root.value("name", "?") : "?", error)) return nullptr;
  // The constructor is private, so make_shared cannot reach it.
  return std::shared_ptr<Template>(new Template(std::move(impl), std::move(name), std::move(bundleName)));
}

Object* Template::Build(const void* node, Object* parent, std::vector<std::pair<const void*, Object*>>& built) const {
  const json& n = J(node);
  Object* o = Object::Create(n["name"].get<std::string>(), parent);
  Transform& t = o->transform();
  Vec2 v;
  // ReadVec also returns true for an absent key, so the contains test is what keeps a value left
  // in v by an earlier key from being applied here.
  if (ReadVec(n, "anchorMin", v) && n.contains("anchorMin")) t.SetAnchorMin(v);
  if (ReadVec(n, "anchorMax", v) && n.contains("anchorMax")) t.SetAnchorMax(v);
  if (ReadVec(n, "pivot", v) && n.contains("pivot")) t.SetPivot(v);
  if (ReadVec(n, "pos", v) && n.contains("pos")) t.SetAnchoredPosition(v);
  if (ReadVec(n, "size", v) && n.contains("size")) t.SetSizeDelta(v);
  // CheckNode does not look at the scale, so any other form is ignored here. One number sets all
  // three axes, and [2, 3] gives 2, 3 and 1 for z.
  if (n.contains("scale")) {
    const auto& s = n["scale"];
    if (s.is_number())
      t.SetLocalScale({s.get<float>(), s.get<float>(), s.get<float>()});
    else if (s.is_array() && s.size() >= 2 && s[0].is_number() && s[1].is_number())
      t.SetLocalScale({s[0].get<float>(), s[1].get<float>(), s.size() > 2 && s[2].is_number() ? s[2].get<float>() : 1});
  }
  if (n.contains("rotation") && n["rotation"].is_number()) t.SetLocalRotationZ(n["rotation"].get<float>());
  if (n.contains("active") && n["active"].is_boolean()) o->SetActive(n["active"].get<bool>());
  // Recorded before the children, which puts the list in tree order with each parent ahead of its
  // children. Instantiate adds components in that order.
  built.emplace_back(node, o);
  if (n.contains("children"))
    for (const auto& c : n["children"]) Build(&c, o, built);
  return o;
}

Object* Template::Instantiate(Object* parent) const {
  // Must come before the first TypeRegistry::Find below, or the engine's own component names could
  // be unknown.
  RegisterEngineTypes();
  // Taken before any object exists, so that no Awake runs while the tree or its components are
  // incomplete.
  AwakeHold hold;
  std::vector<std::pair<const void*, Object*>> built;
  Object* root = Build(&impl_->root, parent, built);
  // Starts only when every object exists, so a factory can use GetObject to reach objects that
  // stand later in the JSON.
  for (auto& entry : built) {
    const json& n = J(entry.first);
    Object* obj = entry.second;  // a plain name: lambdas below capture it
    if (!n.contains("components")) continue;
    for (const auto& c : n["components"]) {
      ComponentProps props(&c, obj, this);
      const ComponentFactory* factory = TypeRegistry::Find(props.type());
      if (!factory) {
        props.Warn("no component of this name is registered; skipped");
        continue;
      }
      CallGuarded("template component", [&] {
        // A factory that reports failure costs only its own component; the object stays and the
        // loop goes on.
        if (!(*factory)(*obj, props)) props.Warn("the component could not be made");
      });
    }
  }
  return root;
}

}  // namespace engine
