#pragma once
// How a lower folder reaches a higher one: it owns a small interface I and its null
// implementation Null (what the game does while that part is missing); the higher folder
// implements I and the composition root installs it. One implementation at a time: installing
// replaces the current one, and removing takes it out only if it is still the one installed, so a
// stale removal never drops a newer one.
template <class I, class Null>
class Link {
 public:
  static I& Get() { return installed_ ? *installed_ : null_; }
  static bool IsInstalled() { return installed_ != nullptr; }
  static void Install(I& impl) { installed_ = &impl; }
  static void Remove(const I& impl) {
    if (installed_ == &impl) installed_ = nullptr;
  }

  // Installs `impl` for the guard's lifetime.
  class Scoped {
   public:
    explicit Scoped(I& impl) : impl_(impl) { Install(impl); }
    ~Scoped() { Remove(impl_); }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

   private:
    I& impl_;
  };

 private:
  static inline I* installed_ = nullptr;
  static inline Null null_;
};
