/* A library for the lazy stand-in's test: calls that use every kind of argument passing. */
#include <stdarg.h>

int probe_add(int a, int b) { return a + b; }

/* More integers and doubles than there are registers for them: the last ones come on the stack. */
double probe_many(int i1, int i2, int i3, int i4, int i5, int i6, int i7, int i8, double d1, double d2, double d3,
                  double d4, double d5, double d6, double d7, double d8, double d9, double d10) {
  return i1 + 2 * i2 + 3 * i3 + 4 * i4 + 5 * i5 + 6 * i6 + 7 * i7 + 8 * i8 + d1 + 2 * d2 + 3 * d3 + 4 * d4 +
         5 * d5 + 6 * d6 + 7 * d7 + 8 * d8 + 9 * d9 + 10 * d10;
}

/* A variadic call tells the callee in a register how many vector registers it used. */
double probe_sum(int count, ...) {
  va_list args;
  va_start(args, count);
  double sum = 0;
  for (int i = 0; i < count; ++i) sum += va_arg(args, double);
  va_end(args);
  return sum;
}
