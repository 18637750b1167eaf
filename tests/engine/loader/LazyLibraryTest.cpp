/*
 * Checks that calling a C function through its stub maps the library holding it on first use, then
 * hands over the arguments and the result unchanged. The functions are declared and called like
 * ordinary ones.
 */
#include "engine/loader/LazyLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

extern "C" {
int probe_add(int a, int b);
// Ten doubles are more than the eight floating-point argument registers of x86-64 and AArch64
// Linux, so the last ones travel on the stack.
double probe_many(int i1, int i2, int i3, int i4, int i5, int i6, int i7, int i8, double d1, double d2, double d3,
                  double d4, double d5, double d6, double d7, double d8, double d9, double d10);
double probe_sum(int count, ...);
int missing_answer(void);
extern engine::LazyLibrary tiptoe_lazy_lazy_probe_stub;
}

namespace {

bool Mapped(const char* path) {
  // RTLD_NOLOAD yields a handle only if the library is already mapped, but that handle counts as a
  // reference, so it is closed again.
  void* handle = dlopen(path, RTLD_LAZY | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

// One test, in order: the library must still be unmapped when it starts.
TEST(LazyLibrary, MapsTheLibraryAtTheFirstCallAndPassesEveryArgument) {
  ASSERT_FALSE(Mapped(TIPTOE_LAZY_PROBE));
  EXPECT_FALSE(tiptoe_lazy_lazy_probe_stub.IsLoaded());

  EXPECT_EQ(probe_add(40, 2), 42);
  EXPECT_TRUE(Mapped(TIPTOE_LAZY_PROBE));
  EXPECT_TRUE(tiptoe_lazy_lazy_probe_stub.IsLoaded());

  // 1..8 weighted 1..8 is 204; 0.5..9.5 weighted 1..10 is 357.5.
  EXPECT_DOUBLE_EQ(probe_many(1, 2, 3, 4, 5, 6, 7, 8, 0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5), 561.5);
  EXPECT_DOUBLE_EQ(probe_sum(3, 0.25, 0.5, 2.0), 2.75);
  // Resolved once, the same calls go straight through.
  EXPECT_EQ(probe_add(-7, 7), 0);
}

TEST(LazyLibrary, FirstCallsFromManyThreadsAllArrive) {
  std::vector<std::thread> threads;
  // Sized beforehand, so each thread writes its own element and no lock is needed.
  std::vector<double> sums(8);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t, &sums] { sums[t] = probe_sum(2, 1.0 * t, 0.5); });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 8; ++t) EXPECT_DOUBLE_EQ(sums[t], t + 0.5);
}

TEST(LazyLibraryDeathTest, ALibraryThatCannotBeMappedNamesItselfAndStops) {
  // The call runs in a child process, which leaves the test program alive.
  EXPECT_DEATH(missing_answer(), "tiptoe: cannot call missing_answer in /nonexistent/liblazy_missing.so");
}

}  // namespace
