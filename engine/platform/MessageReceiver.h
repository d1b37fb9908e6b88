#pragma once
// Components that take by-name deliveries (JavaBridge::SendMessage) implement
// this beside their component base:
//   class Receiver : public engine::Behaviour, public engine::MessageReceiver { ... };
#include <string>

namespace engine {

class MessageReceiver {
 public:
  virtual ~MessageReceiver() = default;
  // Called on the main thread. True when the method is one this component has.
  virtual bool ReceiveMessage(const std::string& method, const std::string& value) = 0;
};

}  // namespace engine
