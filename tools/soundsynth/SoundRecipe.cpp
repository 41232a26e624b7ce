/*
 * Turns recipe text into a SoundRecipe. Each line is split into words; top-level keywords either
 * set a value or open an instrument or pattern block that runs to "end". Notes inside a pattern
 * stay in the parser, and each "play" copies them into the recipe's note list, shifted, transposed
 * and optionally moved to another instrument, so the recipe only ever holds placed notes. Every
 * value is range-checked as it is read, and the first problem stops parsing with its line and
 * message. Checks that need the whole recipe run last.
 */
#include "tools/soundsynth/SoundRecipe.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>

namespace {

using Words = std::vector<std::string>;

// Lower bound for "hz" pitches and for filter cutoffs; 20000 is the upper bound for cutoffs only.
constexpr double kLowestAudibleHz = 10;
constexpr double kHighestFilterHz = 20000;

// A word that starts with "#" begins a comment; inside a word it is a sharp.
Words SplitWords(const std::string& line)
{
    Words words;
    std::istringstream stream(line);
    for (std::string word; stream >> word && word[0] != '#';)
        words.push_back(word);
    return words;
}

// A plain decimal, or a fraction of two of them.
std::optional<double> ParseNumber(const std::string& text)
{
    // Splits at the first slash and recurses on the right part, so "1/2/4" is 1 / (2/4) = 2; a
    // zero denominator is rejected.
    const size_t slash = text.find('/');
    if (slash != std::string::npos) {
        const auto top = ParseNumber(text.substr(0, slash));
        const auto bottom = ParseNumber(text.substr(slash + 1));
        if (!top || !bottom || *bottom == 0)
            return std::nullopt;
        return *top / *bottom;
    }
    // Catches an empty side of a fraction such as "1/" or "/2" before strtod would read it as 0.
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be consumed, and infinities or NaN (from "inf", "nan" or "1e400") are
    // refused.
    if (*end != '\0' || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "C4", "F#5", "Bb3" as semitones from C-1; A4 is 69.
std::optional<double> ParseNoteName(const std::string& text)
{
    static const std::map<char, int> kSteps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                               {'G', 7}, {'A', 9}, {'B', 11}};
    // Only the upper-case letters C to B start a name, and at least one more character (the
    // octave) must follow.
    if (text.size() < 2 || !kSteps.count(text[0]))
        return std::nullopt;
    int semitone = kSteps.at(text[0]);
    size_t next = 1;
    // At most one sharp or flat, so "Cb4" gives 47, the same number as B3.
    if (text[next] == '#' || text[next] == 'b') {
        semitone += text[next] == '#' ? 1 : -1;
        ++next;
    }
    const std::string octaveText = text.substr(next);
    // Only digits and minus signs may form the octave, so "C-1" is 0 while "C4.5" and "C1e1" are
    // rejected.
    if (octaveText.empty() || octaveText.find_first_not_of("-0123456789") != std::string::npos)
        return std::nullopt;
    const auto octave = ParseNumber(octaveText);
    if (!octave)
        return std::nullopt;
    // "F#5": step 5 + 1 = 6, (5 + 1) * 12 + 6 = 78; "Bb3": 11 - 1 = 10, 4 * 12 + 10 = 58.
    return (*octave + 1) * 12 + semitone;
}

std::optional<double> ParsePitch(const std::string& text)
{
    // An unpitched "-" gets the same pitch as A4.
    if (text == "-")
        return 69.0;
    const std::string suffix = "hz";
    // The suffix must be lower-case, and text that is only "hz" falls through to the note-name
    // parser, which rejects it.
    if (text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0) {
        const auto hz = ParseNumber(text.substr(0, text.size() - suffix.size()));
        if (!hz || *hz < kLowestAudibleHz)
            return std::nullopt;
        // 880hz gives 69 + 12 * 1 = 81 and 220hz gives 57; other frequencies give fractional
        // pitches.
        return 69 + 12 * std::log2(*hz / 440.0);
    }
    return ParseNoteName(text);
}

std::optional<Waveform> ParseWaveform(const std::string& text)
{
    static const std::map<std::string, Waveform> kWaves = {{"sine", Waveform::Sine},
                                                           {"triangle", Waveform::Triangle},
                                                           {"square", Waveform::Square},
                                                           {"saw", Waveform::Saw},
                                                           {"noise", Waveform::Noise}};
    const auto found = kWaves.find(text);
    // Lookup is exact and case-sensitive; unknown names come back empty so the caller can report
    // them.
    return found == kWaves.end() ? std::nullopt : std::optional(found->second);
}

std::optional<FilterKind> ParseFilterKind(const std::string& text)
{
    static const std::map<std::string, FilterKind> kKinds = {
        {"lowpass", FilterKind::LowPass}, {"highpass", FilterKind::HighPass}, {"bandpass", FilterKind::BandPass}};
    const auto found = kKinds.find(text);
    return found == kKinds.end() ? std::nullopt : std::optional(found->second);
}

// Reads one recipe line by line; the first problem stops it.
class RecipeParser {
public:
    // The parser writes straight into the recipe it is given; ParseSoundRecipe resets that recipe
    // first.
    explicit RecipeParser(SoundRecipe& recipe) : mRecipe(recipe) {}

    // mLine counts every line, blank and comment-only ones too, so reported lines match the text
    // from 1; lines with no words are skipped.
    bool Parse(const std::string& text, RecipeError& error)
    {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            ++mLine;
            const Words words = SplitWords(line);
            if (!words.empty() && !TakeLine(words))
                return Report(error);
        }
        // An unclosed block is reported at the last line read, after the whole text has been
        // consumed.
        if (mBlock != Block::None) {
            mError = "\"" + mBlockName + "\" has no \"end\"";
            return Report(error);
        }
        if (!CheckWhole())
            return Report(error);
        return true;
    }

private:
    // Which handler the next line goes to; it returns to None only at "end".
    enum class Block { None, Instrument, Pattern };

    // Beats are relative to the pattern's start, and instrument indices are resolved when the
    // pattern line is read.
    struct Pattern {
        std::vector<NoteEvent> notes;
    };

    // What only the whole recipe shows.
    bool CheckWhole()
    {
        // Empty text fails here, and so does a recipe whose patterns are defined but never played.
        if (mRecipe.notes.empty())
            return Fail("the recipe plays no notes");
        // Checked at the end because "channels" may come after the instruments.
        for (const Instrument& instrument : mRecipe.instruments)
            if (instrument.pan != 0 && mRecipe.channels == 1)
                return Fail("\"" + instrument.name + "\" pans, but the sound has one channel");
        // Only a note's start must lie inside the loop; a note that runs past the loop's end is
        // accepted.
        for (const NoteEvent& note : mRecipe.notes)
            if (mRecipe.loopBeats > 0 && note.beat >= mRecipe.loopBeats)
                return Fail("a note starts after the loop's end");
        return true;
    }

    // Always returns false, so callers can write "return Report(error)" with the message that the
    // last Fail left.
    bool Report(RecipeError& error) const
    {
        error.line = mLine;
        error.message = mError;
        return false;
    }

    // Returns false so checks can be chained with && and stop at the first message.
    bool Fail(const std::string& message)
    {
        mError = message;
        return false;
    }

    bool TakeLine(const Words& words)
    {
        // "end" closes either kind of block. Inside a block every other line goes to that block's
        // handler, so a top-level keyword there is read as an instrument setting or a note and
        // rejected.
        if (words[0] == "end") {
            if (mBlock == Block::None || words.size() != 1)
                return Fail("\"end\" closes nothing");
            mBlock = Block::None;
            return true;
        }
        switch (mBlock) {
        case Block::Instrument:
            // back() is the instrument OpenInstrument just appended, since a block is closed
            // before another can open.
            return TakeInstrumentLine(words, mRecipe.instruments.back());
        case Block::Pattern:
            // Pattern lines have no "note" keyword, so their words start at 0; OpenPattern has
            // already created this entry.
            return TakeNote(words, 0, mPatterns[mBlockName].notes);
        case Block::None:
            break;
        }
        return TakeTopLine(words);
    }

    bool TakeTopLine(const Words& words)
    {
        const std::string& keyword = words[0];
        if (keyword == "tempo")
            return TakeSetting(words, mRecipe.tempo, 1, 1000);
        // The shortest loop is 1/64 of a beat.
        if (keyword == "loop")
            return TakeSetting(words, mRecipe.loopBeats, 1.0 / 64, 100000);
        if (keyword == "peak")
            return TakeSetting(words, mRecipe.peakDb, -60, 0);
        // Unlike the TakeSetting keywords, "channels" is accepted after notes.
        if (keyword == "channels")
            return TakeChannels(words);
        if (keyword == "instrument")
            return OpenInstrument(words);
        if (keyword == "pattern")
            return OpenPattern(words);
        if (keyword == "play")
            return TakePlay(words);
        if (keyword == "note")
            return TakeNote(words, 1, mRecipe.notes);
        return Fail("unknown keyword \"" + keyword + "\"");
    }

    // Both bounds are inclusive, and fractions are accepted; value is written only when the number
    // is valid.
    bool Number(const std::string& text, double& value, double lowest, double highest)
    {
        const auto number = ParseNumber(text);
        if (!number)
            return Fail("\"" + text + "\" is not a number");
        if (*number < lowest || *number > highest) {
            std::ostringstream message;
            message << "\"" << text << "\" is outside " << lowest << " .. " << highest;
            return Fail(message.str());
        }
        value = *number;
        return true;
    }

    bool Count(const Words& words, size_t expected)
    {
        if (words.size() == expected)
            return true;
        std::ostringstream message;
        // expected includes the keyword itself, so Count(words, 3) on "vibrato 5" reports
        // "\"vibrato\" takes 2 values".
        message << "\"" << words[0] << "\" takes " << expected - 1 << " value" << (expected == 2 ? "" : "s");
        return Fail(message.str());
    }

    bool TakeSetting(const Words& words, double& value, double lowest, double highest)
    {
        // Once any "note" or "play" has been read, tempo, loop and peak can no longer change.
        if (mNotesStarted)
            return Fail("\"" + words[0] + "\" must come before the notes");
        return Count(words, 2) && Number(words[1], value, lowest, highest);
    }

    bool TakeChannels(const Words& words)
    {
        double channels = 1;
        if (!Count(words, 2) || !Number(words[1], channels, 1, 2))
            return false;
        // The range check lets "3/2" through, so non-integers are rejected here.
        if (channels != 1 && channels != 2)
            return Fail("\"channels\" is 1 or 2");
        mRecipe.channels = int(channels);
        return true;
    }

    bool OpenBlock(const Words& words, Block block)
    {
        if (!Count(words, 2))
            return false;
        // Instruments and patterns share one set of names, so a pattern cannot reuse an
        // instrument's name.
        if (mInstrumentIndex.count(words[1]) || mPatterns.count(words[1]))
            return Fail("\"" + words[1] + "\" is defined twice");
        mBlock = block;
        mBlockName = words[1];
        return true;
    }

    bool OpenInstrument(const Words& words)
    {
        if (!OpenBlock(words, Block::Instrument))
            return false;
        // The size taken before the push is the new instrument's position, which notes store
        // instead of the name.
        mInstrumentIndex[words[1]] = int(mRecipe.instruments.size());
        mRecipe.instruments.push_back({});
        mRecipe.instruments.back().name = words[1];
        return true;
    }

    bool OpenPattern(const Words& words)
    {
        if (!OpenBlock(words, Block::Pattern))
            return false;
        // A pattern starts with no notes; one left empty is accepted and plays nothing.
        mPatterns[words[1]] = {};
        return true;
    }

    bool TakeInstrumentLine(const Words& words, Instrument& instrument)
    {
        const std::string& keyword = words[0];
        if (keyword == "wave") {
            if (!Count(words, 2))
                return false;
            const auto wave = ParseWaveform(words[1]);
            if (!wave)
                return Fail("\"wave\" is sine, triangle, square, saw or noise");
            instrument.wave = *wave;
            return true;
        }
        if (keyword == "envelope")
            return TakeEnvelope(words, instrument.envelope);
        if (keyword == "gain")
            return Count(words, 2) && Number(words[1], instrument.gainDb, -60, 24);
        if (keyword == "pan")
            return Count(words, 2) && Number(words[1], instrument.pan, -1, 1);
        if (keyword == "detune")
            return Count(words, 2) && Number(words[1], instrument.detuneCents, -1200, 1200);
        if (keyword == "vibrato")
            return Count(words, 3) && Number(words[1], instrument.vibratoHz, 0, 50) &&
                   Number(words[2], instrument.vibratoCents, 0, 1200);
        if (keyword == "bend")
            return Count(words, 3) && Number(words[1], instrument.bendRatio, 1.0 / 16, 16) &&
                   Number(words[2], instrument.bendSeconds, 0, 60);
        if (keyword == "filter")
            return TakeFilter(words, instrument);
        if (keyword == "echo")
            return Count(words, 3) && Number(words[1], instrument.echoSeconds, 0.001, 10) &&
                   Number(words[2], instrument.echoFeedback, 0, 0.9);
        return Fail("unknown instrument setting \"" + keyword + "\"");
    }

    bool TakeEnvelope(const Words& words, Envelope& envelope)
    {
        // Attack and release have a 0.001 s floor because HeldLevel divides by attack and
        // EnvelopeLevel divides by release.
        return Count(words, 5) && Number(words[1], envelope.attack, 0.001, 60) &&
               Number(words[2], envelope.decay, 0, 60) && Number(words[3], envelope.sustain, 0, 1) &&
               Number(words[4], envelope.release, 0.001, 60);
    }

    // filter <kind> <hz> [to <hz>] [q <value>]
    bool TakeFilter(const Words& words, Instrument& instrument)
    {
        // The size test guarantees that words[2] exists for the cutoff below.
        const auto kind = words.size() >= 3 ? ParseFilterKind(words[1]) : std::nullopt;
        if (!kind)
            return Fail("\"filter\" is lowpass, highpass or bandpass with a frequency");
        instrument.filter = *kind;
        if (!Number(words[2], instrument.cutoffHz, kLowestAudibleHz, kHighestFilterHz))
            return false;
        // Without "to", the end cutoff equals the start cutoff, so there is no sweep.
        instrument.cutoffEndHz = instrument.cutoffHz;
        // Options come in name/value pairs in any order; a repeated option overwrites the earlier
        // one.
        for (size_t i = 3; i < words.size(); i += 2) {
            if (i + 1 >= words.size())
                return Fail("\"" + words[i] + "\" needs a value");
            if (words[i] == "to") {
                if (!Number(words[i + 1], instrument.cutoffEndHz, kLowestAudibleHz, kHighestFilterHz))
                    return false;
            } else if (words[i] == "q") {
                // The 0.1 floor bounds Filter's damping, which is 1 / resonance, at 10.
                if (!Number(words[i + 1], instrument.resonance, 0.1, 30))
                    return false;
            } else {
                return Fail("unknown filter setting \"" + words[i] + "\"");
            }
        }
        return true;
    }

    // [note] <instrument> <beat> <pitch> <beats> [<velocity>]
    bool TakeNote(const Words& words, size_t first, std::vector<NoteEvent>& notes)
    {
        // first is 1 for a "note" line and 0 for a pattern line; lines without words never reach
        // here, so the subtraction cannot wrap.
        const size_t count = words.size() - first;
        if (count != 4 && count != 5)
            return Fail("a note is: instrument, beat, pitch, length [, velocity]");
        // An instrument must be defined before any note names it.
        const auto instrument = mInstrumentIndex.find(words[first]);
        if (instrument == mInstrumentIndex.end())
            return Fail("no instrument \"" + words[first] + "\"");
        NoteEvent note;
        note.instrument = instrument->second;
        const auto pitch = ParsePitch(words[first + 2]);
        if (!pitch)
            return Fail("\"" + words[first + 2] + "\" is not a pitch");
        note.pitch = *pitch;
        // Velocity stays at 1 unless a fifth value is given.
        if (!Number(words[first + 1], note.beat, 0, 1e6) || !Number(words[first + 3], note.beats, 1.0 / 1024, 1e4))
            return false;
        if (count == 5 && !Number(words[first + 4], note.velocity, 0, 1))
            return false;
        notes.push_back(note);
        mNotesStarted = true;
        return true;
    }

    // play <pattern> <beat> [<transpose> [on <instrument>]]
    bool TakePlay(const Words& words)
    {
        // Accepts 3 words, 4 with a transposition, or 6 with "on"; "on" needs an explicit
        // transposition, as in "play verse 32 0 on bell".
        if (words.size() != 3 && words.size() != 4 && !(words.size() == 6 && words[4] == "on"))
            return Fail("\"play\" takes a pattern, a beat, an optional transposition and \"on\" an instrument");
        const auto pattern = mPatterns.find(words[1]);
        if (pattern == mPatterns.end())
            return Fail("no pattern \"" + words[1] + "\"");
        double beat = 0;
        double transpose = 0;
        // strtod accepts a leading "+", so "+5" is a valid transposition of 5 semitones.
        if (!Number(words[2], beat, 0, 1e6) || (words.size() >= 4 && !Number(words[3], transpose, -96, 96)))
            return false;
        std::optional<int> instrument;
        if (words.size() == 6) {
            const auto found = mInstrumentIndex.find(words[5]);
            if (found == mInstrumentIndex.end())
                return Fail("no instrument \"" + words[5] + "\"");
            instrument = found->second;
        }
        // Each note is copied, so the stored pattern is unchanged and can be played again: a note
        // at beat 1/2 on E5 (76), played at 16 with +5, lands at beat 16.5 with pitch 81.
        for (NoteEvent note : pattern->second.notes) {
            note.beat += beat;
            note.pitch += transpose;
            note.instrument = instrument.value_or(note.instrument);
            mRecipe.notes.push_back(note);
        }
        // Set even when the pattern is empty, so later settings are still refused.
        mNotesStarted = true;
        return true;
    }

    SoundRecipe& mRecipe;
    int mLine = 0;
    std::string mError;
    Block mBlock = Block::None;
    std::string mBlockName;
    bool mNotesStarted = false;
    std::map<std::string, int> mInstrumentIndex;
    // Patterns live only in the parser; the recipe receives just their placed copies.
    std::map<std::string, Pattern> mPatterns;
};

} // namespace

// Resets the recipe first; on failure it keeps whatever was parsed before the error.
bool ParseSoundRecipe(const std::string& text, SoundRecipe& recipe, RecipeError& error)
{
    recipe = SoundRecipe{};
    return RecipeParser(recipe).Parse(text, error);
}

double PitchToFrequency(double pitch)
{
    // Inverse of the Hz-to-pitch conversion in ParsePitch: 69 gives 440, 81 gives 880, 57 gives
    // 220.
    return 440.0 * std::pow(2.0, (pitch - 69) / 12);
}
