// Writes the game's sounds as Ogg Vorbis files (mono, 22050 Hz) into the folder given as the
// only argument, "assets/sounds" by default. The output is the same on every run.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/sound_generator/ogg_writer.h"
#include "tools/sound_generator/sounds.h"

int main(int argc, char** argv) {
  using namespace sound_generator;
  const std::filesystem::path folder = argc > 1 ? argv[1] : "assets/sounds";
  std::error_code error;
  std::filesystem::create_directories(folder, error);

  std::vector<Sound> sounds = MakeSoundEffects();
  sounds.push_back(MakeBackgroundMusic());
  for (const Sound& sound : sounds) {
    const std::filesystem::path file = folder / (sound.name + ".ogg");
    if (!WriteMonoOgg(file, sound.samples, kSampleRate)) {
      std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
      return 1;
    }
    std::printf("%-16s %6.2f s\n", sound.name.c_str(),
                static_cast<double>(sound.samples.size()) / kSampleRate);
  }
  return 0;
}
