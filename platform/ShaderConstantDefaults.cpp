/*
 * Splits preprocessed shader text into identifier, number, string and single-character symbol
 * tokens, skipping whitespace and any line whose first non-space character is '#'. DefaultsReader
 * then walks the tokens, tracking bracket depth, and treats each identifier at depth zero that is
 * followed by "=", ":", "[", "<", "," or ";" as a declared name. When that name's initialiser
 * holds only numbers, unary signs, true, false, calls and brackets, its numbers are stored as
 * floats under the name. A later declaration of the same name overwrites the earlier one.
 */
#include "platform/ShaderConstantDefaults.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace platform {

namespace {

enum class TokenKind { Identifier, Number, String, Symbol };

// The text is a view into the string given to Tokenize, so a token is valid only while that string
// lives; ReadConstantDefaults uses the tokens only within its own call.
struct Token {
    TokenKind kind;
    std::string_view text;

    bool Is(std::string_view symbol) const { return kind == TokenKind::Symbol && text == symbol; }
};

bool IsIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Consumes letters, digits and dots, and takes a sign along with an 'e' or 'E' right before it:
// "1.5e-3f" is read whole, while "2-1" stops before the '-'.
size_t ScanNumber(std::string_view text, size_t i)
{
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '.')) {
        const bool exponentSign = (text[i] == 'e' || text[i] == 'E') && i + 1 < text.size()
                                  && (text[i + 1] == '+' || text[i + 1] == '-');
        i += exponentSign ? 2 : 1;
    }
    return i;
}

// Line directives the preprocessor leaves behind carry no declarations.
std::vector<Token> Tokenize(std::string_view text)
{
    std::vector<Token> tokens;
    // Stays true only until the first token on a line, so a '#' later on the same line becomes a
    // symbol token and is not taken as a directive.
    bool lineStart = true;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#' && lineStart) {
            // Stops on the newline without consuming it, so the next pass sees it and sets
            // lineStart again; a directive with no newline after it ends the scan.
            i = text.find('\n', i);
            if (i == std::string_view::npos)
                break;
            continue;
        }
        lineStart = false;
        size_t end = i + 1;
        TokenKind kind = TokenKind::Symbol;
        if (IsIdentifierStart(c)) {
            while (end < text.size() && IsIdentifierChar(text[end]))
                ++end;
            kind = TokenKind::Identifier;
        } else if (IsDigit(c) || (c == '.' && i + 1 < text.size() && IsDigit(text[i + 1]))) {
            end = ScanNumber(text, i);
            kind = TokenKind::Number;
        } else if (c == '"') {
            // Escapes are not handled, and a string with no closing quote runs to the end of the
            // text.
            end = text.find('"', i + 1);
            end = end == std::string_view::npos ? text.size() : end + 1;
            kind = TokenKind::String;
        }
        // Any other character becomes a symbol of length one, so "==" turns into two "=" tokens.
        tokens.push_back({kind, text.substr(i, end - i)});
        i = end;
    }
    return tokens;
}

// Strips the trailing suffix letters and requires from_chars to consume everything left: "0.5f"
// gives 0.5, while "1.2.3" or "0x10" gives nullopt, and the declaration that holds it is dropped.
std::optional<float> ParseNumber(std::string_view text)
{
    size_t end = text.size();
    while (end > 0 && std::string_view("fFhHlLuU").find(text[end - 1]) != std::string_view::npos)
        --end;
    float value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + end, value);
    if (error != std::errc() || stop != text.data() + end)
        return std::nullopt;
    return value;
}

class DefaultsReader {
public:
    explicit DefaultsReader(std::vector<Token> tokens) : mTokens(std::move(tokens)) {}

    std::map<std::string, std::vector<float>> Read()
    {
        // One counter covers all three bracket kinds, so any declaration inside a brace,
        // parenthesis or bracket group is ignored and only top-level ones are read.
        int depth = 0;
        for (size_t i = 0; i < mTokens.size(); ++i) {
            if (IsOpening(mTokens[i]))
                ++depth;
            else if (IsClosing(mTokens[i]))
                --depth;
            else if (depth == 0 && IsDeclaredName(i))
                i = ReadDeclarator(i);
        }
        // The map is moved out, so only the first call returns the collected values.
        return std::move(mDefaults);
    }

private:
    static bool IsOpening(const Token& t) { return t.Is("{") || t.Is("(") || t.Is("["); }
    static bool IsClosing(const Token& t) { return t.Is("}") || t.Is(")") || t.Is("]"); }

    // Index checks are built in, so looking past the last token simply yields false.
    bool At(size_t i, std::string_view symbol) const { return i < mTokens.size() && mTokens[i].Is(symbol); }

    // A name being declared is followed by what may follow a declarator, where
    // a type name is followed by another name and a function by "(".
    bool IsDeclaredName(size_t i) const
    {
        if (mTokens[i].kind != TokenKind::Identifier)
            return false;
        // In "static const float k = 2;", only k qualifies, because static, const and float are
        // each followed by another identifier.
        for (std::string_view follower : {"=", ":", "[", "<", ",", ";"})
            if (At(i + 1, follower))
                return true;
        return false;
    }

    // Index of the token that closes the group opened at `i`.
    size_t SkipGroup(size_t i, std::string_view open, std::string_view close) const
    {
        // Counts only the given pair. When no closing token is found it returns the token count,
        // so a caller's +1 lands past the end, where At is false.
        int depth = 0;
        for (; i < mTokens.size(); ++i) {
            if (mTokens[i].Is(open))
                ++depth;
            else if (mTokens[i].Is(close) && --depth == 0)
                return i;
        }
        return mTokens.size();
    }

    // Skips array sizes, ": SEMANTIC", ": register(c0)" and annotations.
    size_t SkipDeclaratorSuffixes(size_t i) const
    {
        // For "x[4] : POSITION = ...", the loop skips "[4]" and then ": POSITION", and stops on
        // '='. For ": register(c0)", the '(' two tokens after ':' leads to a skip up to the
        // matching ')'.
        while (i < mTokens.size()) {
            if (At(i, "["))
                i = SkipGroup(i, "[", "]") + 1;
            else if (At(i, "<"))
                i = SkipGroup(i, "<", ">") + 1;
            else if (At(i, ":"))
                i = At(i + 2, "(") ? SkipGroup(i + 2, "(", ")") + 1 : i + 2;
            else
                break;
        }
        return i;
    }

    // Returns the index of the "," or ";" that ends the declarator.
    size_t ReadDeclarator(size_t nameIndex)
    {
        size_t i = SkipDeclaratorSuffixes(nameIndex + 1);
        if (!At(i, "="))
            return i;
        // Commas inside braces or constructor arguments sit at depth above zero, so only a
        // top-level ',' or ';' ends the initialiser; with neither, end is the token count.
        const size_t first = i + 1;
        size_t end = first;
        int depth = 0;
        for (; end < mTokens.size(); ++end) {
            if (IsOpening(mTokens[end]))
                ++depth;
            else if (IsClosing(mTokens[end]))
                --depth;
            else if (depth == 0 && (mTokens[end].Is(",") || mTokens[end].Is(";")))
                break;
        }
        // Only a fully literal initialiser is stored; otherwise the name keeps any earlier entry
        // or stays absent.
        if (std::optional<std::vector<float>> values = LiteralValues(first, end))
            mDefaults[std::string(mTokens[nameIndex].text)] = std::move(*values);
        return end;
    }

    std::optional<std::vector<float>> LiteralValues(size_t first, size_t end) const
    {
        std::vector<float> values;
        float sign = 1;
        for (size_t i = first; i < end; ++i) {
            const Token& t = mTokens[i];
            // A sign is unary only at the start or after "(", "{", "," or another sign. In "1 -
            // 2", the '-' follows a number, falls to the last branch and rejects the declaration.
            const bool operandExpected = i == first || At(i - 1, "(") || At(i - 1, "{") || At(i - 1, ",")
                                         || At(i - 1, "-") || At(i - 1, "+");
            if (t.kind == TokenKind::Number) {
                const std::optional<float> value = ParseNumber(t.text);
                if (!value)
                    return std::nullopt;
                values.push_back(sign * *value);
                sign = 1;
            } else if ((t.Is("-") || t.Is("+")) && operandExpected) {
                // Signs accumulate until the next number. "{-0.5, +-2}" gives -0.5 and -2.
                sign = t.Is("-") ? -sign : sign;
            } else if (t.kind == TokenKind::Identifier && (t.text == "true" || t.text == "false")) {
                values.push_back(t.text == "true" ? 1.0f : 0.0f);
            } else if (t.kind == TokenKind::Identifier && At(i + 1, "(")) {
                // Any identifier directly followed by "(" is passed over, and the literals among
                // its arguments are kept; any other identifier rejects the initialiser.
                continue;  // a type constructor such as float4(...)
            } else if (!(IsOpening(t) || IsClosing(t) || t.Is(","))) {
                return std::nullopt;
            }
        }
        return values;
    }

    std::vector<Token> mTokens;
    std::map<std::string, std::vector<float>> mDefaults;
};

} // namespace

std::map<std::string, std::vector<float>> ReadConstantDefaults(std::string_view preprocessedSource)
{
    return DefaultsReader(Tokenize(preprocessedSource)).Read();
}

} // namespace platform
