#pragma once
// The one registry of component types that templates and the start scene name.
// The engine registers its own components (images, texts, buttons, ...) and
// the game registers its behaviours, all by the name a template writes in a
// component's "type". A name nobody registered is logged and skipped by the
// template that names it.
//
//   engine::RegisterType<TouchController>("TouchController");
//   engine::RegisterType<BtnClickEffect>("BtnClickEffect", [](BtnClickEffect& e, const engine::ComponentProps& p) {
//     e.mDownScale = p.Float("mDownScale", e.mDownScale);
//   });
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class ComponentProps;  // a component's template keys (engine/assets/Template.h)

// Makes the component on target from its template keys; nullptr when it cannot.
using ComponentFactory = std::function<Component*(Object& target, const ComponentProps& props)>;

namespace TypeRegistry {
// A later registration under the same name replaces the earlier one.
void Register(const std::string& typeName, ComponentFactory factory);
void Unregister(const std::string& typeName);
bool Has(const std::string& typeName);
// The factory, or nullptr when nobody registered the name. Main thread.
const ComponentFactory* Find(const std::string& typeName);
// Every registered name, sorted.
std::vector<std::string> Names();
}  // namespace TypeRegistry

// Registers T under name: the factory adds a T to the object and lets
// configure (when given) read the template's keys into it.
template <class T>
void RegisterType(const std::string& name, std::function<void(T&, const ComponentProps&)> configure = {}) {
  TypeRegistry::Register(name, [configure = std::move(configure)](Object& target, const ComponentProps& props) {
    T* component = target.AddComponent<T>();
    if (component && configure) configure(*component, props);
    return static_cast<Component*>(component);
  });
}

}  // namespace engine
