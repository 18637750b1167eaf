// audiosynth: writes the game's audio clips from their recipes. Run by the build.

#include <CLI/CLI.hpp>

#include <iostream>

#include "tools/audiosynth/AudioSynth.h"

int main(int argc, char** argv) {
  CLI::App app{"Synthesises one WAV per clip recipe"};
  std::string recipes;
  std::string out;
  app.add_option("--recipes", recipes, "folder of JSON recipe files")->required();
  app.add_option("--out", out, "folder the WAV files are written to")->required();
  CLI11_PARSE(app, argc, argv);
  return tools::RunAudioSynth(recipes, out, std::cout, std::cerr);
}
