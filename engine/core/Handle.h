#pragma once
// Weak references to engine objects. Whoever keeps a handle can ask whether its object still
// exists; a destroyed object reads as null instead of dangling.
#include <memory>

namespace engine {

// Base of everything a handle can point at: owns the liveness token that handles observe.
class Object {
 public:
  Object() : alive_(std::make_shared<char>(0)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

 protected:
  // Called once the object is really gone (end of frame); handles read null from then on.
  void ExpireHandles() { alive_.reset(); }

 private:
  template <class T> friend class Handle;
  std::shared_ptr<char> alive_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: a null handle reads like a null pointer
  Handle(T* object) {        // NOLINT: handing out a handle to an object is the common case
    if (object && object->alive_) {
      ptr_ = object;
      alive_ = object->alive_;
    }
  }
  template <class U>
  Handle(const Handle<U>& other) : ptr_(other.Get()) {  // NOLINT: upcast like a pointer
    if (ptr_) alive_ = static_cast<const Object*>(ptr_)->alive_;
  }

  T* Get() const { return alive_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }
  void Reset() { ptr_ = nullptr; alive_.reset(); }

 private:
  template <class U> friend class Handle;
  T* ptr_ = nullptr;
  std::weak_ptr<char> alive_;
};

// The engine's test for a destroyed or missing object.
template <class T>
bool IsAlive(const Handle<T>& h) { return static_cast<bool>(h); }

}  // namespace engine
