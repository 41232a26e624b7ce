// The Animator's variables and the readers of the current command's
// arguments.
#include "animation/Animator.h"
#include "animation/ScriptNumbers.h"
#include "app/StringUtils.h"
#include "graphics/Color.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "resources/Parser.h"
#include "resources/SoundTables.h"

namespace {

// Only the space character is trimmed, not tabs; text made only of spaces gives the empty string.
// Example: "  a b " gives "a b".
std::string TrimSpaces(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

void Animator::SetVariable(const std::string& name, const std::string& value)
{
    mVariables[name] = value;
}

void Animator::SetVariable(const std::string& name, int value)
{
    mVariables[name] = StrFormat("%d", value);
}

void Animator::SetVariable(const std::string& name, float value)
{
    // %f writes six decimals, so 0.5 is stored as "0.500000".
    mVariables[name] = StrFormat("%f", static_cast<double>(value));
}

void Animator::SetVariable(const std::string& name, double value)
{
    mVariables[name] = StrFormat("%f", value);
}

const std::string& Animator::GetVariable(const std::string& name)
{
    // operator[] inserts an empty entry for an unknown name, so reading a missing variable creates
    // it. The reference points into the map.
    return mVariables[name];
}

// A text that names a variable is judged by that variable's value; any other text is true only as
// "true" or "1". A value is false when empty, "false", or starting with '0' and parsing as zero:
// "0" and "0.0" are false, "0.5" and "no" are true.
bool Animator::IsTrue(const std::string& text) const
{
    auto variable = mVariables.find(text);
    if (variable == mVariables.end())
        return text == "true" || text == "1";
    const std::string& value = variable->second;
    if (value.empty() || value == "false")
        return false;
    return !(value[0] == '0' && ParseFloatText(value) == 0.0f);
}

// Only the whole text is looked up: "x" becomes the value of variable x, while "x+1" stays as
// written. Empty text is never looked up.
std::string Animator::Substitute(const std::string& text) const
{
    if (!text.empty()) {
        auto variable = mVariables.find(text);
        if (variable != mVariables.end())
            return variable->second;
    }
    return text;
}

bool Animator::HasParam(const std::string& name) const
{
    const AnimationCommand* command = GetCurrentCommand();
    return command && command->mArguments.count(name) != 0;
}

std::string Animator::GetParam(const std::string& name) const
{
    const AnimationCommand* command = GetCurrentCommand();
    if (!command)
        return {};
    auto argument = command->mArguments.find(name);
    return argument == command->mArguments.end() ? std::string() : argument->second;
}

// The raw argument with one substitution; an absent argument reads as the empty text.
std::string Animator::GetParamString(const std::string& name) const
{
    return Substitute(GetParam(name));
}

std::string Animator::GetParamStringOr(const std::string& name, const std::string& defaultValue) const
{
    // The default is used only when the argument is absent; a present but empty argument is still
    // read. The same holds for the int, float and bool forms below.
    return HasParam(name) ? GetParamString(name) : defaultValue;
}

int Animator::GetParamInt(const std::string& name) const
{
    return ReadScriptInt(GetParamString(name));
}

int Animator::GetParamInt(const std::string& name, int defaultValue) const
{
    return HasParam(name) ? GetParamInt(name) : defaultValue;
}

float Animator::GetParamFloat(const std::string& name) const
{
    return ReadScriptFloat(*this, GetParamString(name));
}

float Animator::GetParamFloat(const std::string& name, float defaultValue) const
{
    return HasParam(name) ? GetParamFloat(name) : defaultValue;
}

bool Animator::IsParamTrue(const std::string& name) const
{
    // An absent or empty argument is false without consulting any variable.
    const std::string raw = GetParam(name);
    return !raw.empty() && IsTrue(raw);
}

bool Animator::GetParamBool(const std::string& name, bool defaultValue) const
{
    return HasParam(name) ? IsParamTrue(name) : defaultValue;
}

// Splits the raw text at each comma and trims each piece. Empty pieces between commas stay, but an
// empty last piece is dropped: "a, ,b," gives "a", "", "b". Unless raw is set, each piece is
// substituted on its own.
std::vector<std::string> Animator::GetParamList(const std::string& name, bool raw) const
{
    std::vector<std::string> items;
    if (!HasParam(name))
        return items;
    const std::string text = GetParam(name);
    std::string::size_type start = 0;
    for (auto comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        items.push_back(TrimSpaces(text.substr(start, comma - start)));
        start = comma + 1;
    }
    std::string rest = TrimSpaces(text.substr(start));
    if (!rest.empty())
        items.push_back(std::move(rest));
    if (!raw) {
        for (std::string& item : items)
            item = Substitute(item);
    }
    return items;
}

// Each argument of the current command, substituted in this animator, becomes a variable of the
// same name in target, except the listed names. Nothing happens without a current command.
void Animator::PassArguments(Animator& target, std::initializer_list<const char*> except) const
{
    const AnimationCommand* command = GetCurrentCommand();
    if (!command)
        return;
    for (const auto& [name, value] : command->mArguments) {
        bool excepted = false;
        for (const char* exceptedName : except)
            excepted = excepted || name == exceptedName;
        if (!excepted)
            target.SetVariable(name, GetParamString(name));
    }
}

std::shared_ptr<Image> Animator::GetParamImage(const std::string& name) const
{
    return LookupImage(GetParamString(name));
}

int Animator::GetParamSound(const std::string& name) const
{
    return LookupSound(GetParamString(name));
}

int Animator::GetParamMusic(const std::string& name) const
{
    return LookupMusic(GetParamString(name));
}

int Animator::GetParamVoice(const std::string& name) const
{
    return LookupVoice(GetParamString(name));
}

std::shared_ptr<Font> Animator::GetParamFont(const std::string& name) const
{
    return FontTable().Lookup(GetParamString(name));
}

Color Animator::GetParamColor(Color start) const
{
    // Script data may go past 0..1 (or be no number at all); a channel
    // holds a byte.
    const auto channel = [this](const char* name, int& value) {
        if (!HasParam(name))
            return;
        const float scaled = GetParamFloat(name) * 255.0f;
        // Scaled by 255, truncated and clamped: 0.5 gives 127, 1.2 gives 255, -0.3 gives 0. An
        // absent channel keeps the value from start.
        value = scaled >= 255.0f ? 255 : scaled > 0.0f ? static_cast<int>(scaled) : 0;
    };
    channel("red", start.mRed);
    channel("green", start.mGreen);
    channel("blue", start.mBlue);
    channel("alpha", start.mAlpha);
    return start;
}

std::unique_ptr<EasingCurve> Animator::ParseEasing(const std::string& curveName) const
{
    return ParseEasingCurve(curveName, *this);
}

float Animator::GetFloat(const std::string& name, float defaultValue) const
{
    return GetParamFloat(name, defaultValue);
}

int Animator::GetInt(const std::string& name, int defaultValue) const
{
    return GetParamInt(name, defaultValue);
}
