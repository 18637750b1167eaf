/*
 * Resolves a library function on demand: maps the library if its handle is still null, looks the
 * name up, stores the address in the slot and returns it, or aborts with a message.
 */
#include "engine/loader/LazyLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const engine::LazyLibrary& library, const char* function) {
  const char* why = dlerror();
  std::fprintf(stderr, "tiptoe: cannot call %s in %s: %s\n", function, library.soname, why ? why : "no such function");
  std::abort();
}

}  // namespace

extern "C" void* tiptoe_lazy_resolve(engine::LazyLibrary* library, std::size_t index) {
  void* handle = library->handle.load(std::memory_order_acquire);
  if (!handle) {
    // Two threads may both open it: dlopen counts and returns the same handle.
    handle = dlopen(library->soname, RTLD_LAZY | RTLD_LOCAL);
    if (!handle) Fail(*library, library->names[index]);
    library->handle.store(handle, std::memory_order_release);
  }
  void* function = dlsym(handle, library->names[index]);
  if (!function) Fail(*library, library->names[index]);
  // Threads racing on one index store the same address, so it does not matter which write lands
  // last.
  std::atomic_ref<void*>(library->slots[index]).store(function, std::memory_order_release);
  return function;
}
