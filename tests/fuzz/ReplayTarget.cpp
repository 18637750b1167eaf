// The replayed target's names, given by fuzz/CMakeLists.txt for each replay program.

#include "tests/fuzz/ReplayTarget.h"

#define TIPTOE_STRING(x) TIPTOE_STRING_OF(x)
#define TIPTOE_STRING_OF(x) #x

namespace fuzz::test {

const ReplayTarget kReplayTarget{TIPTOE_STRING(TIPTOE_FUZZ_NAME), TIPTOE_FUZZ_CORPUS, TIPTOE_FUZZ_REGRESSIONS};

}  // namespace fuzz::test
