// audiosynth --recipes DIR --out DIR: writes the game's audio clips from their recipes. Run by the
// build, its one caller: the two options are read here by hand, since a command-line library
// would cost this file more compile time than the whole tool.

#include <iostream>
#include <string>
#include <string_view>

#include "tools/audiosynth/AudioSynth.h"

int main(int argc, char** argv) {
  std::string recipes;
  std::string out;
  bool understood = argc == 5;
  for (int i = 1; understood && i + 1 < argc; i += 2) {
    std::string_view option = argv[i];
    if (option == "--recipes") {
      recipes = argv[i + 1];
    } else if (option == "--out") {
      out = argv[i + 1];
    } else {
      understood = false;
    }
  }
  if (!understood || recipes.empty() || out.empty()) {
    std::cerr << "usage: audiosynth --recipes DIR (folder of JSON recipe files) --out DIR (folder the WAV files are "
                 "written to)\n";
    return 2;
  }
  return tools::RunAudioSynth(recipes, out, std::cout, std::cerr);
}
