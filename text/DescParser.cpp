/*
 * Turns a descriptor file into commands and resolves their parameters. LoadDescriptor reads
 * characters, drops comment lines and carriage returns, and gathers text until an unquoted ';'.
 * RunCommand then hands that text to ParseDescriptorLine, which splits it with ParseListLevel into
 * tokens and nested lists and passes the result to the derived class's HandleCommand. The derived
 * class calls Dereference and the DataTo helpers, which look names up in the case-blind definition
 * map that SetDefine fills. A name therefore resolves only after the command that defines it has
 * run.
 */
#include "text/DescParser.h"

#include <algorithm>
#include <cctype>

#include "app/StringUtils.h"

namespace {

bool IsTokenSeparator(char c)
{
    // Commas and whitespace are interchangeable between tokens, so "(1, 2)" and "(1 2)" parse
    // alike.
    return c == ' ' || c == '\t' || c == '\n' || c == ',';
}

bool IsQuote(char c)
{
    return c == '\'' || c == '"';
}

bool IsLineStartBlank(char c)
{
    // Carriage returns never reach this check, because LoadDescriptor drops them first.
    return c == ' ' || c == '\t' || c == '\n';
}

std::string DereferenceError(const std::string& token)
{
    return "Unable to Dereference \"" + token + "\"";
}

// Nesting depth (1 for a flat list, 0 for a token) and element count.
void Measure(const DataElement& element, int& depth, size_t& count)
{
    // Example: for (a, (b, c)) the inner list gives depth 1 and count 3, and the outer gives depth
    // 2 and count 1 + 1 + 3 = 5.
    depth = 0;
    count = 1;
    if (!element.mIsList)
        return;
    for (const auto& item : static_cast<const ListDataElement&>(element).mItems) {
        int itemDepth = 0;
        size_t itemCount = 0;
        Measure(*item, itemDepth, itemCount);
        depth = std::max(depth, itemDepth);
        count += itemCount;
    }
    ++depth;
}

bool AllOf(const std::string& text, size_t from, int (*accepts)(int))
{
    // With nothing after the prefix the text is not a number, so a lone "-" has no digit from
    // index 1 on and is refused.
    if (from >= text.size())
        return false;
    for (size_t i = from; i < text.size(); ++i)
        if (!accepts(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

// What a command's text is while the file is read character by character.
struct ReadState {
    // True at the start of the file, after each newline and after each ';', so leading blanks
    // there are skipped and a '#' there starts a comment.
    bool atLineStart = true;
    bool inComment = false;
    bool inSingleQuotes = false;
    bool inDoubleQuotes = false;
    // Set after a backslash inside quotes, so the next character is taken as is, even a quote or
    // ';'.
    bool backslashHeld = false;

    bool InQuotes() const { return inSingleQuotes || inDoubleQuotes; }
};

} // namespace

bool ParseWholeNumber(const std::string& text, int& value)
{
    // Hex needs at least one digit after "0x"; "-0x10" is not hex and fails the decimal check on
    // its 'x'.
    bool hexadecimal = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    bool wellFormed = hexadecimal ? AllOf(text, 2, isxdigit) : AllOf(text, text.rfind('-', 0) == 0 ? 1 : 0, isdigit);
    // The character check runs first, so StringToInt only sees text already known to be digits.
    return wellFormed && StringToInt(text, value);
}

DescParser::~DescParser() = default;

bool DescParser::LoadDescriptor(const std::string& fileName)
{
    if (!OpenEncodedFile(fileName))
        return false;
    ReadState state;
    // Text left over from an earlier failed command would otherwise prefix the first command.
    mCommandText.clear();
    wchar_t wide = 0;
    while (GetNextChar(wide)) {
        if (wide == L'\r')
            continue;
        // Only the low byte of each decoded character is kept.
        const char c = static_cast<char>(wide & 0xFF);
        // A comment runs to the end of its line, and its newline is not kept either.
        if (state.inComment) {
            if (c == '\n') {
                state.inComment = false;
                state.atLineStart = true;
            }
            continue;
        }
        if (state.atLineStart) {
            if (IsLineStartBlank(c))
                continue;
            state.atLineStart = false;
            if (c == '#') {
                state.inComment = true;
                continue;
            }
        }
        // The escaped character is kept after the backslash, which ParseListLevel drops later;
        // here the escape only stops a quote or ';' from changing the state.
        if (state.backslashHeld) {
            state.backslashHeld = false;
            mCommandText += c;
            continue;
        }
        // Newlines stay in the text, so a command can span lines; they separate tokens later.
        if (c == '\n') {
            mCommandText += c;
            state.atLineStart = true;
        } else if (c == '\'' && !state.inDoubleQuotes) {
            state.inSingleQuotes = !state.inSingleQuotes;
            mCommandText += c;
        } else if (c == '"' && !state.inSingleQuotes) {
            state.inDoubleQuotes = !state.inDoubleQuotes;
            mCommandText += c;
        } else if (c == '\\' && state.InQuotes()) {
            state.backslashHeld = true;
            mCommandText += c;
        } else if (c == ';' && !state.InQuotes()) {
            if (!RunCommand())
                return false;
            state = ReadState();
        } else {
            mCommandText += c;
        }
    }
    // Text after the last ';' runs as a final command; a tail of only blanks or comments leaves
    // the text empty and does nothing.
    return RunCommand();
}

bool DescParser::RunCommand()
{
    // An empty command, as between the semicolons of ";;", is not an error.
    if (mCommandText.empty())
        return true;
    if (!ParseDescriptorLine(mCommandText))
        return false;
    // The text is cleared only on success, so after a failure it remains readable through
    // CommandText, as FontData::Error does.
    mCommandText.clear();
    return true;
}

bool DescParser::ParseDescriptorLine(const std::string& commandText)
{
    ListDataElement command;
    if (!ParseToList(commandText, &command, false, nullptr))
        return false;
    // A command made only of separators parses to no items and is skipped.
    if (command.mItems.empty())
        return true;
    // The first item must be a token naming the command, and HandleCommand relies on that.
    if (command.mItems.front()->mIsList) {
        SetError("Missing Command");
        return false;
    }
    return HandleCommand(command);
}

bool DescParser::ParseToList(const std::string& text, ListDataElement* target, bool inList, size_t* position)
{
    size_t start = 0;
    // When the caller gives no position, parsing starts at 0 in a local counter.
    size_t& at = position ? *position : start;
    // A caller already inside a list starts at depth 1, the depth its nested lists would have had.
    return ParseListLevel(text, *target, inList, at, inList ? 1 : 0);
}

bool DescParser::ParseListLevel(const std::string& text, ListDataElement& target, bool inList, size_t& position,
                                int depth)
{
    // Points at the token being built; null means the next kept character starts a new token.
    SingleDataElement* token = nullptr;
    auto append = [&](char c) {
        if (!token) {
            target.mItems.push_back(std::make_unique<SingleDataElement>());
            token = static_cast<SingleDataElement*>(target.mItems.back().get());
        }
        token->mText += c;
    };
    bool inSingleQuotes = false;
    bool inDoubleQuotes = false;
    while (position < text.size()) {
        const char c = text[position++];
        // A backslash adds the following character literally, even outside quotes, and is itself
        // dropped; a backslash at the very end is simply dropped.
        if (c == '\\') {
            if (position < text.size())
                append(text[position++]);
        } else if (c == '\'' && !inDoubleQuotes) {
            inSingleQuotes = !inSingleQuotes;
            append(c);
        } else if (c == '"' && !inSingleQuotes) {
            inDoubleQuotes = !inDoubleQuotes;
            append(c);
        } else if (inSingleQuotes || inDoubleQuotes) {
            append(c);
        } else if (c == ')') {
            if (inList)
                return true;
            SetError("Unexpected List End");
            return false;
        } else if (c == '(') {
            // A '(' directly after token characters, as in "a(1)", is refused; a separator must
            // come first.
            if (token) {
                SetError("Unexpected List Start");
                return false;
            }
            // The depth is checked before the list is opened, so a top-level command holds at most
            // kMaxListDepth levels of nesting.
            if (depth >= kMaxListDepth) {
                SetError("List Too Deep");
                return false;
            }
            auto list = std::make_unique<ListDataElement>();
            if (!ParseListLevel(text, *list, true, position, depth + 1))
                return false;
            target.mItems.push_back(std::move(list));
        } else if (IsTokenSeparator(c)) {
            token = nullptr;
        } else {
            append(c);
        }
    }
    // Reaching the end of the text is fine only outside quotes and at the top level; the innermost
    // open quote or list is the one reported.
    if (inSingleQuotes)
        SetError("Unterminated Single Quotes");
    else if (inDoubleQuotes)
        SetError("Unterminated Double Quotes");
    else if (inList)
        SetError("Unterminated List");
    else
        return true;
    return false;
}

const DataElement* DescParser::GetDefine(const std::string& name) const
{
    // Names are stored and looked up upper-cased, so "Width" and "WIDTH" are one definition.
    auto found = mDefinitions.find(StringToUpper(name));
    return found == mDefinitions.end() ? nullptr : found->second.get();
}

void DescParser::SetDefine(const std::string& name, std::unique_ptr<DataElement> value)
{
    // Assigning replaces and frees any earlier definition under the name.
    mDefinitions[StringToUpper(name)] = std::move(value);
}

void DescParser::RemoveDefine(const std::string& name)
{
    mDefinitions.erase(StringToUpper(name));
}

bool DescParser::IsImmediate(const std::string& token)
{
    if (token.empty())
        return false;
    const char first = token[0];
    // A leading sign counts even without digits, so "-x" is immediate and is never looked up as a
    // name.
    return (first >= '0' && first <= '9') || first == '-' || first == '+' || IsQuote(first);
}

std::string DescParser::Unquote(const std::string& token)
{
    if (token.empty() || !IsQuote(token[0]))
        return token;
    const char quote = token[0];
    std::string text;
    // Each character equal to the opening quote is dropped unless the one before it is also that
    // quote, so 'ab''c' becomes ab'c; other quote kinds are kept.
    for (size_t i = 0; i < token.size(); ++i)
        if (token[i] != quote || (i > 0 && token[i - 1] == quote))
            text += token[i];
    return text;
}

std::string DescParser::DataElementToString(const DataElement& element)
{
    if (!element.mIsList)
        return static_cast<const SingleDataElement&>(element).mText;
    // Lists come out parenthesised and comma-separated, so (1 2 (3)) prints as (1, 2, (3)).
    std::string text = "(";
    const auto& items = static_cast<const ListDataElement&>(element).mItems;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += DataElementToString(*items[i]);
    }
    return text + ")";
}

bool DescParser::Dereference(const ListDataElement& source, ListDataElement& result)
{
    result.mItems.clear();
    // The count starts at 1 for the result list itself, matching Measure's count for a list.
    size_t count = 1;
    return DereferenceLevel(source, result, 1, count);
}

bool DescParser::DereferenceLevel(const ListDataElement& source, ListDataElement& result, int depth, size_t& count)
{
    for (const auto& item : source.mItems) {
        std::unique_ptr<DataElement> resolved;
        int itemDepth = 0;
        // These defaults are for a literal token, which adds one element and no depth.
        size_t itemCount = 1;
        if (item->mIsList) {
            auto list = std::make_unique<ListDataElement>();
            // The depth is checked before recursing, so a source nested past the limit fails at
            // this level.
            if (depth >= kMaxListDepth) {
                SetError("List Too Deep");
                return false;
            }
            // A nested list counts once here and its items are counted inside the recursive call;
            // itemCount is then zeroed so the list is not counted twice.
            ++count;
            if (!DereferenceLevel(static_cast<const ListDataElement&>(*item), *list, depth + 1, count))
                return false;
            itemCount = 0;
            resolved = std::move(list);
        } else {
            const std::string& token = static_cast<const SingleDataElement&>(*item).mText;
            // Quoted tokens are stored unquoted, so the result no longer tells strings from names.
            if (!token.empty() && IsQuote(token[0])) {
                resolved = std::make_unique<SingleDataElement>(Unquote(token));
            } else if (IsImmediate(token)) {
                // Numbers and signed tokens are copied as written.
                resolved = item->Duplicate();
            } else {
                const DataElement* definition = GetDefine(token);
                if (!definition) {
                    SetError(DereferenceError(token));
                    return false;
                }
                // A definition is inserted whole, and Measure gives its depth and element count;
                // for example, a definition (1, 2) adds depth 1 and count 3.
                Measure(*definition, itemDepth, itemCount);
                resolved = definition->Duplicate();
            }
        }
        count += itemCount;
        // A definition's depth adds to the current depth: at depth 31, a definition of depth 2
        // would reach 33 and is refused.
        if (depth + itemDepth > kMaxListDepth) {
            SetError("List Too Deep");
            return false;
        }
        // One count is shared by the whole resolution, so definitions that repeat each other many
        // times fail here instead of growing the result.
        if (count > kMaxResolvedElements) {
            SetError("List Too Long");
            return false;
        }
        result.mItems.push_back(std::move(resolved));
    }
    return true;
}

bool DescParser::DataToString(const DataElement& element, std::string& text)
{
    // A list is refused without setting an error.
    if (element.mIsList)
        return false;
    const std::string& token = static_cast<const SingleDataElement&>(element).mText;
    // A token that names a single definition gives that definition's text; any other token gives
    // its own text, unquoted.
    const DataElement* definition = GetDefine(token);
    if (!definition) {
        text = Unquote(token);
        return true;
    }
    if (definition->mIsList)
        return false;
    text = Unquote(static_cast<const SingleDataElement&>(*definition).mText);
    return true;
}

bool DescParser::DataToStringVector(const DataElement& element, std::vector<std::string>& texts)
{
    texts.clear();
    ListDataElement resolved;
    // A list parameter is resolved into the local list, while a name uses the stored definition in
    // place, without copying it.
    const ListDataElement* list = &resolved;
    if (element.mIsList) {
        if (!Dereference(static_cast<const ListDataElement&>(element), resolved))
            return false;
    } else {
        const std::string& token = static_cast<const SingleDataElement&>(element).mText;
        const DataElement* definition = GetDefine(token);
        if (!definition) {
            SetError(DereferenceError(token));
            return false;
        }
        // A name of a single value is refused without an error message, unlike an unknown name.
        if (!definition->mIsList)
            return false;
        list = static_cast<const ListDataElement*>(definition);
    }
    for (const auto& item : list->mItems) {
        if (item->mIsList) {
            // Any nested item makes the whole result empty and false, so callers never see a
            // partial vector.
            texts.clear();
            return false;
        }
        texts.push_back(static_cast<const SingleDataElement&>(*item).mText);
    }
    return true;
}

bool DescParser::DataToList(const DataElement& element, ListDataElement& list)
{
    // A literal list is resolved, while a name copies its stored list through the deep-copying
    // assignment.
    if (element.mIsList)
        return Dereference(static_cast<const ListDataElement&>(element), list);
    const DataElement* definition = GetDefine(static_cast<const SingleDataElement&>(element).mText);
    if (!definition || !definition->mIsList)
        return false;
    list = static_cast<const ListDataElement&>(*definition);
    return true;
}

bool DescParser::DataToIntVector(const DataElement& element, std::vector<int>& numbers)
{
    numbers.clear();
    std::vector<std::string> texts;
    if (!DataToStringVector(element, texts))
        return false;
    for (const std::string& text : texts) {
        int value = 0;
        // The first text that is not a complete integer stops the loop with false, and the numbers
        // before it stay in the vector.
        if (!ParseWholeNumber(text, value))
            return false;
        numbers.push_back(value);
    }
    return true;
}

bool DescParser::DataToDoubleVector(const DataElement& element, std::vector<double>& numbers)
{
    numbers.clear();
    std::vector<std::string> texts;
    if (!DataToStringVector(element, texts))
        return false;
    for (const std::string& text : texts) {
        double value = 0;
        // Unlike integers, reals go straight to StringToDouble with no character check first.
        if (!StringToDouble(text, value))
            return false;
        numbers.push_back(value);
    }
    return true;
}
