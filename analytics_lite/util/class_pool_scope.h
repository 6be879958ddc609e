#pragma once

#include <memory>
#include <vector>

namespace Zendrik::AnalyticsLite::Util {

// Lends an instance of T from T's pool for the scope's lifetime. The pool is a last-in-first-out
// stack, one per T, created empty on first use, with no upper bound; it never shrinks. A new T
// is made (with its parameterless constructor) only when the stack is empty, and an instance
// keeps its field values from one use to the next. Dispose gives the instance back once; the
// scope's destructor does it too, so an error between Spawn and Dispose still returns it.
// Main thread only. Internal to the package.
template <class T>
class ClassPoolScope {
 public:
  static ClassPoolScope Spawn() {
    auto& stack = Stack();
    if (stack.empty()) return ClassPoolScope(std::make_unique<T>());
    std::unique_ptr<T> top = std::move(stack.back());
    stack.pop_back();
    return ClassPoolScope(std::move(top));
  }

  ClassPoolScope(ClassPoolScope&& other) noexcept = default;
  ClassPoolScope& operator=(ClassPoolScope&&) = delete;
  ClassPoolScope(const ClassPoolScope&) = delete;
  ClassPoolScope& operator=(const ClassPoolScope&) = delete;
  ~ClassPoolScope() { Dispose(); }

  // The lent instance; valid until Dispose.
  T& Value() const { return *value_; }

  void Dispose() {
    if (value_) Stack().push_back(std::move(value_));
  }

  // The free instances of T; the top is the back.
  static std::vector<std::unique_ptr<T>>& Stack() {
    static std::vector<std::unique_ptr<T>> stack;
    return stack;
  }

 private:
  explicit ClassPoolScope(std::unique_ptr<T> value) : value_(std::move(value)) {}

  std::unique_ptr<T> value_;
};

}  // namespace Zendrik::AnalyticsLite::Util
