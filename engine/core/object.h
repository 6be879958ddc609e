#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class Object;
class TypeInfo;

// Shared between an object and every handle to it; `object` turns none when the object is gone.
struct ObjectLife {
  Object* object = nullptr;
};

// Base of everything a handle can point at: scene objects, components and data assets.
// Objects are owned by their scene (or the asset database); everyone else holds a Ref.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  static const TypeInfo& StaticType();
  virtual const TypeInfo& Type() const;

  const std::shared_ptr<ObjectLife>& Life() const { return life_; }

  // True from the moment destruction is requested; the object itself goes at the end of the
  // frame, and until then it still exists.
  bool IsDestroyRequested() const { return destroyRequested_; }

 private:
  friend class Lifecycle;
  void MarkDestroyRequested() { destroyRequested_ = true; }

  std::shared_ptr<ObjectLife> life_;
  bool destroyRequested_ = false;
};

// A weak handle: answers none once its object has been removed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* object) : life_(object ? object->Life() : nullptr) {}  // NOLINT
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT

  T* Get() const { return life_ && life_->object ? static_cast<T*>(life_->object) : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Exists() const { return Get() != nullptr; }
  // True for a handle that was set to an object, even one that no longer exists.
  bool WasSet() const { return life_ != nullptr; }
  void Reset() { life_.reset(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
