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

AudioClip::AudioClip(std::string name, int frequency, std::vector<int16_t> samples)
    : name_(std::move(name)), frequency_(frequency), samples_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path, std::string name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Errorf("audio clip \"{}\" not loaded: cannot open {}", name, path.string());
    return nullptr;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  WavData wav;
  std::string error;
  if (!WavReader::Read(bytes.str(), wav, error)) {
    Log::Errorf("audio clip \"{}\" not loaded from {}: {}", name, path.string(), error);
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(name), wav.frequency, std::move(wav.samples));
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
    previous = &f.name;
    if (auto clip = LoadWav(f.path, f.name)) clips.push_back(std::move(clip));
  }
  return clips;
}

}  // namespace engine
