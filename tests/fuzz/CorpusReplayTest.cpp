// Replays a fuzz target's seeds and the inputs that once broke it through the target, so the
// ordinary build keeps every reader honest on them. The target traps on a broken promise.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/fuzz/ReplayTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Inputs(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (fs::is_directory(dir, ec))
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Every seed and regression input goes through the target.
class CorpusReplay : public testing::Test {
  void TestBody() override;
};

void CorpusReplay::TestBody() {
  std::vector<fs::path> corpus = Inputs(kReplayTarget.corpus);
  EXPECT_FALSE(corpus.empty()) << "no seeds in " << kReplayTarget.corpus;
  std::vector<fs::path> all = corpus;
  for (const fs::path& p : Inputs(kReplayTarget.regressions)) all.push_back(p);
  for (const fs::path& file : all) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0);
  }
}

// Named after the target ("FuzzCorpus.save_record").
const bool kRegistered = (testing::RegisterTest("FuzzCorpus", kReplayTarget.name, nullptr, nullptr, __FILE__,
                                                __LINE__, []() -> testing::Test* { return new CorpusReplay; }),
                          true);

}  // namespace
}  // namespace fuzz::test
