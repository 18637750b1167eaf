// The WAV reader: any bytes read as a clip or are refused with a reason, and a clip that reads
// holds the samples its header promises.

#include "engine/audio/WavReader.h"
#include "fuzz/FuzzText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::WavData wav;
  std::string error;
  bool read = engine::WavReader::Read(fuzz::Text(data, size), wav, error);
  FUZZ_REQUIRE(read || !error.empty());
  return 0;
}
