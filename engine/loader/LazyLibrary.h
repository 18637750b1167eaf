#pragma once
// A shared library that the program maps on its first call into it. The build links a stand-in
// (cmake/LazyLibrary.cmake) in place of the real library: its functions jump through slots that
// first point at tiptoe_lazy_resolve, which opens the library and fills the slot. So a headless
// run never maps the window, sound, font and image back ends or curl unless it calls them.

#include <atomic>
#include <cstddef>

namespace engine {

struct LazyLibrary {
  const char* soname;
  const char* const* names;  ///< one per slot, in slot order
  void** slots;
  std::size_t count;
  std::atomic<void*> handle{nullptr};

  LazyLibrary(const char* so, const char* const* functionNames, void** functionSlots, std::size_t n)
      : soname(so), names(functionNames), slots(functionSlots), count(n) {}

  /// True once some call has mapped the library.
  bool IsLoaded() const { return handle.load(std::memory_order_acquire) != nullptr; }
};

}  // namespace engine

/// Maps `library` if it is not yet, points slot `index` at the real function and returns it.
/// A library that cannot be mapped, or lacks the function, ends the program with one line on
/// stderr: the call cannot go anywhere else.
extern "C" void* tiptoe_lazy_resolve(engine::LazyLibrary* library, std::size_t index);
