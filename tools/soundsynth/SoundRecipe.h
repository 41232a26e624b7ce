#pragma once

#include <string>
#include <vector>

// A sound described as instruments playing notes: a short effect is one or
// two notes, a music loop is patterns of notes placed on a beat grid.
//
// The recipe text is line based; a word starting with "#" starts a comment. Times of notes are in
// beats (60 beats a minute unless "tempo" says otherwise, so an effect can
// think in seconds); times inside an instrument are in seconds.
//
//   tempo 112                 beats per minute
//   loop 64                   a seamless loop this many beats long
//   peak -6                   the loudest sample, in dB below full scale
//   channels 2                1 (default) or 2; "pan" needs 2
//   instrument lead           a named sound source, up to "end":
//     wave triangle             sine, triangle, square, saw or noise
//     envelope 0.01 0.2 0.6 0.15   attack, decay, sustain level, release
//     gain -6                   level in dB, relative to the others
//     pan -0.3                  -1 left .. 1 right
//     detune 7                  a second voice this many cents higher
//     vibrato 5 12              rate in Hz, depth in cents
//     bend 0.5 0.04             the pitch glides to this ratio within the time
//     filter lowpass 3000 to 800 q 0.7   lowpass, highpass or bandpass,
//                               swept over the note when "to" is given
//     echo 0.27 0.35            each note comes back after this many seconds,
//                               this much softer each time
//   end
//   pattern verse             notes relative to the pattern's start, up to "end":
//     lead 0 E5 1/2 0.8         instrument, beat, pitch, length in beats, velocity
//   end
//   play verse 16 +5          the pattern at beat 16, 5 semitones higher
//   play verse 32 0 on bell   the pattern again, every note on another instrument
//   note lead 0 440hz 1       one note outside any pattern
//
// A pitch is a note name (C4, F#5, Bb3; A4 is 440 Hz), a frequency such as
// "1200hz", or "-" for unpitched sources. Numbers may be fractions ("1/3").

enum class Waveform { Sine, Triangle, Square, Saw, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };

struct Envelope {
    double attack = 0.002;   // seconds; never 0, so notes never click in
    double decay = 0;
    double sustain = 1;      // level held after the decay, 0..1
    double release = 0.01;   // seconds after the note ends
};

struct Instrument {
    std::string name;
    Waveform wave = Waveform::Sine;
    Envelope envelope;
    double gainDb = 0;
    double pan = 0;
    double detuneCents = 0;
    double vibratoHz = 0;
    double vibratoCents = 0;
    double bendRatio = 1;
    double bendSeconds = 0;
    FilterKind filter = FilterKind::None;
    double cutoffHz = 0;
    double cutoffEndHz = 0;   // the cutoff reached at the note's end
    double resonance = 0.707; // the filter's q
    double echoSeconds = 0;
    double echoFeedback = 0;  // each repeat's level relative to the one before; 0: no echo
};

struct NoteEvent {
    int instrument = 0;      // index into the recipe's instruments
    double beat = 0;
    double pitch = 69;       // in semitones, 69 being A4 (440 Hz)
    double beats = 0;
    double velocity = 1;
};

struct SoundRecipe {
    double tempo = 60;
    double loopBeats = 0;    // 0: a one-shot sound
    double peakDb = -6;
    int channels = 1;
    std::vector<Instrument> instruments;
    std::vector<NoteEvent> notes;   // patterns already placed
};

struct RecipeError {
    int line = 0;
    std::string message;
};

// False with the first error (its line counts from 1) when the text is not a
// recipe that can be played.
bool ParseSoundRecipe(const std::string& text, SoundRecipe& recipe, RecipeError& error);

double PitchToFrequency(double pitch);
