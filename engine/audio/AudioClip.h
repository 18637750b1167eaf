#pragma once
// AudioClip: a named sound, kept as 16-bit mono samples. Clips are shared: every source that
// plays one holds the same data.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int frequency, std::vector<int16_t> samples);

  const std::string& name() const { return name_; }
  /// Samples per second.
  int frequency() const { return frequency_; }
  const std::vector<int16_t>& data() const { return samples_; }
  size_t samples() const { return samples_.size(); }
  /// Seconds the clip lasts when played once.
  float length() const { return frequency_ > 0 ? static_cast<float>(double(samples_.size()) / frequency_) : 0.0f; }

  /// Loads a WAV file under `name`. A missing or malformed file is logged and gives null.
  static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& path, std::string name);
  /// Loads the clip at resource path `path` ("AudioClip/Car"), named after its file. Logs and
  /// gives null when there is none.
  static std::shared_ptr<AudioClip> Load(std::string_view path);
  /// Every WAV clip directly in resource folder `folder` ("AudioClip"), in name order. Where the
  /// content folder and the generated one both have a clip of a name, the content one wins.
  /// Faulty files are logged and left out.
  static std::vector<std::shared_ptr<AudioClip>> LoadAll(std::string_view folder);

 private:
  std::string name_;
  int frequency_;
  std::vector<int16_t> samples_;
};

}  // namespace engine
