#pragma once
// Materials are a closed set that the renderers can draw: the default, grey
// (a desaturated copy of the texture) and the hollow-out overlay drawn as
// geometry from its float properties. Named float properties are free-form.
#include <map>
#include <memory>
#include <string>

namespace engine {

class Material {
 public:
  enum class Kind { Default, Grey, HollowOut };
  explicit Material(std::string name = "Default", Kind kind = Kind::Default) : name_(std::move(name)), kind_(kind) {}
  const std::string& name() const { return name_; }
  Kind kind() const { return kind_; }
  void SetFloat(const std::string& prop, float v) { floats_[prop] = v; }
  float GetFloat(const std::string& prop, float def = 0) const {
    auto it = floats_.find(prop);
    return it == floats_.end() ? def : it->second;
  }
  bool HasProperty(const std::string& prop) const { return floats_.count(prop) != 0; }
  const std::map<std::string, float>& floats() const { return floats_; }
  // The shared grey material.
  static std::shared_ptr<Material> GreyMaterial();

 private:
  std::string name_;
  Kind kind_;
  std::map<std::string, float> floats_;
};

}  // namespace engine
