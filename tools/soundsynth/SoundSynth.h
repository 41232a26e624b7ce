#pragma once

#include <cstddef>
#include <vector>

#include "tools/soundsynth/SoundRecipe.h"

// A recipe played into samples: interleaved floats of at most 1 in size, at
// the rate the program's audio runs at.
struct RenderedSound {
    static constexpr int kSampleRate = 44100;

    int channels = 1;
    std::vector<float> samples;

    size_t Frames() const { return samples.size() / size_t(channels); }
};

// Every note rendered and mixed, then scaled so the loudest sample sits at
// the recipe's peak. A loop is exactly its length: what rings on past the end
// continues from the start, so the sound repeats without a seam.
RenderedSound RenderSoundRecipe(const SoundRecipe& recipe);
