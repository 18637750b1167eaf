/*
 * Makes audio clips, either from samples in memory or from WAV files of which only the headers are
 * read at load time. A non-empty file_ means the samples are still on disk; the first data() call
 * clears it and tries to fill samples_. Load and LoadAll both go through LoadWav, which logs a
 * faulty file and gives null.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <sstream>

#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

constexpr const char* kWavExtension = ".wav";

}  // namespace

// frames_ is declared before samples_ in the class, so it takes the size before the vector is
// moved away; keep that order.
AudioClip::AudioClip(std::string name, int frequency, std::vector<int16_t> samples)
    : name_(std::move(name)), frequency_(frequency), frames_(samples.size()), samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, std::filesystem::path file, int frequency, size_t frames)
    : name_(std::move(name)), frequency_(frequency), frames_(frames), file_(std::move(file)) {}

const std::vector<int16_t>& AudioClip::data() const {
  if (file_.empty()) return samples_;
  std::filesystem::path file;
  // Emptied before the read, so a failed decode is not tried or logged again; later calls return
  // the empty samples_ above.
  file.swap(file_);
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  WavData wav;
  std::string error;
  // The decoded count must match the header's, since samples() and length() have been reporting it
  // since the load.
  if (!in || !WavReader::Read(bytes.str(), wav, error) || wav.samples.size() != frames_) {
    Log::Errorf("audio clip \"{}\" cannot be decoded from {}: {}", name_, file.string(),
                error.empty() ? "the file changed since it was loaded" : error);
    frames_ = 0;
    return samples_;
  }
  samples_ = std::move(wav.samples);
  return samples_;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path, std::string name) {
  WavInfo info;
  std::string error;
  if (!WavReader::ReadInfo(path, info, error)) {
    Log::Errorf("audio clip \"{}\" not loaded from {}: {}", name, path.string(), error);
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(name), path, info.frequency, info.frames);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
  std::filesystem::path file = Resources::Resolve(path);
  if (file.empty()) {
    Log::Errorf("audio clip \"{}\" not found", path);
    return nullptr;
  }
  return LoadWav(file, file.stem().string());
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadAll(std::string_view folder) {
  std::vector<std::shared_ptr<AudioClip>> clips;
  const std::vector<ResourceFile> files = Resources::List(folder);
  const std::string* previous = nullptr;
  for (const ResourceFile& f : files) {
    if (f.path.extension() != kWavExtension) continue;
    // The list is in name order with the content folder's file first for each name.
    if (previous && *previous == f.name) continue;
    // Set before loading, so a faulty content file still hides a generated one of the same name.
    previous = &f.name;
    if (auto clip = LoadWav(f.path, f.name)) clips.push_back(std::move(clip));
  }
  return clips;
}

}  // namespace engine
