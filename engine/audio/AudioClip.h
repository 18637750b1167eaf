#pragma once
// AudioClip: a named sound, kept as 16-bit mono samples. Clips are shared: every source that
// plays one holds the same data. A clip loaded from a file is known from its headers (name,
// rate, length) and decodes its samples the first time they are asked for: a run that never
// sends them to a device (the headless game) never decodes or keeps them.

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
  /// A clip whose samples stay in `file` until first asked for.
  AudioClip(std::string name, std::filesystem::path file, int frequency, size_t frames);

  const std::string& name() const { return name_; }
  /// Samples per second.
  int frequency() const { return frequency_; }
  /// The samples, decoded now if they are still in the file (empty, with a log line, when the
  /// file can no longer be read).
  const std::vector<int16_t>& data() const;
  size_t samples() const { return frames_; }
  /// Whether the samples are in memory.
  bool isDecoded() const { return file_.empty(); }
  /// Seconds the clip lasts when played once.
  float length() const { return frequency_ > 0 ? static_cast<float>(double(frames_) / frequency_) : 0.0f; }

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
  mutable size_t frames_;               ///< 0 once a decode failed
  mutable std::filesystem::path file_;  ///< where the samples still are; empty once decoded
  mutable std::vector<int16_t> samples_;
};

}  // namespace engine
