// soundsynth <recipe> <out.wav>   plays a sound recipe into a WAV file
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/soundsynth/SoundRecipe.h"
#include "tools/soundsynth/SoundSynth.h"
#include "tools/soundsynth/WavWriter.h"

int main(int argc, char** argv)
{
    // Exit code 2 is for wrong usage; 1 is for a recipe that can't be read or parsed, or an output
    // that can't be written.
    if (argc != 3) {
        std::fputs("usage: soundsynth <recipe> <out.wav>\n", stderr);
        return 2;
    }
    const std::string recipePath = argv[1];
    std::ifstream file(recipePath, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "%s: cannot be read\n", recipePath.c_str());
        return 1;
    }
    std::ostringstream text;
    // Reads the whole file as text; binary mode hands the parser the line endings unchanged.
    text << file.rdbuf();

    SoundRecipe recipe;
    RecipeError error;
    if (!ParseSoundRecipe(text.str(), recipe, error)) {
        // Parse errors print as path:line: message, using the line the parser stored in the error.
        std::fprintf(stderr, "%s:%d: %s\n", recipePath.c_str(), error.line, error.message.c_str());
        return 1;
    }
    // The rendered sound is a temporary that lives until the write returns.
    if (!WriteWavFile(argv[2], RenderSoundRecipe(recipe))) {
        std::fprintf(stderr, "soundsynth: %s cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
