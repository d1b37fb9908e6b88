#pragma once
// Generation-checked weak handles. Every Object and Component carries a life
// token; a Ref reads as absent once its target is destroyed, and using an
// absent Ref throws MissingObject naming the object path it pointed to.
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

struct LifeToken {
  bool alive = true;
  std::string path;  // filled in when the owner dies, for error messages
};

// A lifetime token held by callbacks (tweens, queues, delegates) instead of a raw this.
using Lifetime = std::weak_ptr<LifeToken>;
inline bool IsAlive(const Lifetime& life) {
  auto t = life.lock();
  return t && t->alive;
}

class MissingObject : public std::runtime_error {
 public:
  explicit MissingObject(const std::string& what) : std::runtime_error("missing object: " + what) {}
};

class Trackable {
 public:
  Trackable() : token_(std::make_shared<LifeToken>()) {}
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() { token_->alive = false; }
  Lifetime lifetime() const { return token_; }
  const std::shared_ptr<LifeToken>& token() const { return token_; }

 protected:
  void MarkDead(const std::string& path) {
    token_->alive = false;
    token_->path = path;
  }

 private:
  std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) token_ = p->token();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.get()), token_(o.token_) {
    if (!ptr_) token_.reset();
  }

  T* get() const {
    return ptr_ && token_ && token_->alive ? ptr_ : nullptr;
  }
  T* operator->() const { return Require(); }
  T& operator*() const { return *Require(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() {
    ptr_ = nullptr;
    token_.reset();
  }
  // True when the Ref once pointed at something (even if it is gone now).
  bool wasSet() const { return ptr_ != nullptr; }

  T* Require() const {
    T* p = get();
    if (!p) {
      throw MissingObject(token_ && !token_->path.empty() ? token_->path
                                                          : (ptr_ ? "<destroyed object>" : "<unset reference>"));
    }
    return p;
  }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  // Shared, so that an absent handle can still name what it pointed to.
  std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
