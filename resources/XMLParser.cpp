/*
 * Reads XML one item at a time: NextElement starts each item with the current section and feeds it
 * characters until the comment, instruction or markup reader reports it complete or failed. The
 * markup reader settles the item's type as it goes and routes each character into the tag name,
 * the attribute being read (held in a ReadState made new per item) or the folded text. Closing a
 * start tag enters its name into mSection, and closing an end tag leaves it after checking the
 * names match. A self-closing tag puts a matching end tag back into the input. Comments are read
 * and dropped.
 */
#include "resources/XMLParser.h"

#include <cwctype>

#include "app/StringUtils.h"

// inQuote flips at each '"'. quoteClosed records that a quote closed since the last '=', so an
// empty quoted value still counts. pendingSpace holds folded whitespace until the next character.
struct XMLParser::ReadState {
    bool inQuote = false;
    bool quoteClosed = false;
    bool pendingSpace = false;
    bool inAttributes = false;
    bool afterEquals = false;
    std::wstring attributeName;
    std::wstring attributeValue;
    std::wstring lastAttributeName;
};

namespace {

char LowByte(wchar_t c)
{
    return static_cast<char>(c & 0xFF);
}

bool IsWhitespace(wchar_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

void XMLParser::Reset()
{
    EncodingParser::Reset();
    mSection = XMLSection();
}

bool XMLParser::NextElement(XMLElement& element)
{
    for (;;) {
        // Whitespace between items never makes an element: it is skipped while the type is still
        // kNone.
        element = XMLElement{};
        element.section = mSection;
        ReadState state;
        Step step = Step::kGoOn;
        while (step == Step::kGoOn) {
            wchar_t c = 0;
            if (!GetNextChar(c)) {
                if (!IsFailed() && element.type != XMLElement::kNone)
                    SetError("Unexpected End of File");
                return false;
            }
            if (element.type == XMLElement::kComment)
                step = TakeCommentChar(element, c);
            else if (element.type == XMLElement::kProcessingInstruction)
                step = TakeInstructionChar(element, c);
            else
                step = TakeMarkupChar(element, state, c);
        }
        if (step == Step::kFail)
            return false;
        if (!state.attributeName.empty())
            StoreAttribute(element, state);
        // Only the value is decoded, and only here. By now CloseStartTag has already entered the
        // tag's name as read into mSection, so the section and end-tag matching use undecoded
        // names.
        element.value = XmlDecodeString(element.value);
        if (element.type != XMLElement::kComment)
            return true;
    }
}

XMLParser::Step XMLParser::TakeCommentChar(XMLElement& element, wchar_t c)
{
    element.extraText.push_back(LowByte(c));
    // For "<!-- a -->" the whitespace after "!--" is not kept, so extraText is "a " once "-->" is
    // cut off.
    if (c == '>' && EndsWith(element.extraText, "-->")) {
        element.extraText.resize(element.extraText.size() - 3);
        return Step::kComplete;
    }
    return Step::kGoOn;
}

XMLParser::Step XMLParser::TakeInstructionChar(XMLElement& element, wchar_t c)
{
    // The target goes into value up to the first whitespace, which starts extraText. "<?xml
    // version="1.0"?>" gives value "xml" and extraText " version="1.0"" once "?>" is cut from
    // whichever text holds it.
    bool inTarget = element.extraText.empty() && !std::iswspace(static_cast<wint_t>(c));
    std::string& text = inTarget ? element.value : element.extraText;
    text.push_back(LowByte(c));
    if (c == '>' && text.size() >= 2 && text[text.size() - 2] == '?') {
        text.resize(text.size() - 2);
        return Step::kComplete;
    }
    return Step::kGoOn;
}

XMLParser::Step XMLParser::TakeMarkupChar(XMLElement& element, ReadState& state, wchar_t c)
{
    bool inTag = element.type == XMLElement::kStartTag || element.type == XMLElement::kEndTag;
    // In a tag, quotes themselves are dropped; in text they are kept. Inside quotes every
    // character is taken as it is, including whitespace, '<', '>' and control characters.
    if (c == '"') {
        state.inQuote = !state.inQuote;
        if (!state.inQuote)
            state.quoteClosed = true;
        if (!inTag)
            Append(element, state, c);
        return Step::kGoOn;
    }
    if (state.inQuote) {
        Append(element, state, c);
        return Step::kGoOn;
    }
    switch (c) {
    case '<':
        if (element.type == XMLElement::kText) {
            PutBack(c);
            return Step::kComplete;
        }
        if (inTag) {
            SetError("Unexpected '<'");
            return Step::kFail;
        }
        element.type = XMLElement::kStartTag;
        return Step::kGoOn;
    case '>':
        return CloseTag(element, state);
    case '/':
    case '?':
        // '/' or '?' chooses the item type only right after '<'. Elsewhere it is content, such as
        // the trailing '/' of "<a/>".
        if (element.type == XMLElement::kStartTag && element.value.empty()) {
            element.type = c == '/' ? XMLElement::kEndTag : XMLElement::kProcessingInstruction;
            return Step::kGoOn;
        }
        Append(element, state, c);
        return Step::kGoOn;
    default:
        break;
    }
    // Leading whitespace is dropped, a run between characters becomes one space, and trailing
    // whitespace is never written. A start tag named exactly "!--" at its first whitespace becomes
    // a comment.
    if (IsWhitespace(c)) {
        if (!element.value.empty())
            state.pendingSpace = true;
        if (element.type == XMLElement::kStartTag && element.value == "!--")
            element.type = XMLElement::kComment;
        return Step::kGoOn;
    }
    if (c < 32) {
        SetError("Illegal Character");
        return Step::kFail;
    }
    Append(element, state, c);
    return Step::kGoOn;
}

void XMLParser::Append(XMLElement& element, ReadState& state, wchar_t c)
{
    if (element.type == XMLElement::kNone)
        element.type = XMLElement::kText;
    if (element.type == XMLElement::kStartTag) {
        AppendToStartTag(element, state, c);
        return;
    }
    if (state.pendingSpace) {
        element.value.push_back(' ');
        state.pendingSpace = false;
    }
    element.value.push_back(LowByte(c));
}

void XMLParser::AppendToStartTag(XMLElement& element, ReadState& state, wchar_t c)
{
    // Whitespace ends the name, or the attribute read so far; whitespace
    // around "=" is skipped.
    if (state.pendingSpace) {
        // In `a = "x"` the space before '=' stores nothing, and a is stored at the next space or
        // at the close. quoteClosed lets `a="" b` store its empty value when 'b' arrives.
        if (!state.inAttributes)
            state.inAttributes = true;
        else if (!state.afterEquals && c != '=')
            StoreAttribute(element, state);
        else if (state.afterEquals && (!state.attributeValue.empty() || state.quoteClosed))
            StoreAttribute(element, state);
        state.pendingSpace = false;
    }
    if (!state.inAttributes) {
        element.value.push_back(LowByte(c));
    } else if (c == '=') {
        state.afterEquals = true;
        state.quoteClosed = false;
    } else if (state.afterEquals) {
        state.attributeValue.push_back(c);
    } else {
        state.attributeName.push_back(c);
    }
}

XMLParser::Step XMLParser::CloseTag(XMLElement& element, ReadState& state)
{
    switch (element.type) {
    case XMLElement::kStartTag:
        CloseStartTag(element, state);
        return Step::kComplete;
    case XMLElement::kEndTag:
        return CloseEndTag(element);
    default:
        SetError("Unexpected '>'");
        return Step::kFail;
    }
}

void XMLParser::CloseStartTag(XMLElement& element, ReadState& state)
{
    bool selfClosing = false;
    // A lone "/" left as the attribute name, as in "<a />" or "<a x="1" />", marks the tag
    // self-closing.
    if (state.attributeName == L"/") {
        selfClosing = true;
    } else if (!state.attributeName.empty()) {
        std::wstring name = state.attributeName;
        StoreAttribute(element, state);
        state.lastAttributeName = name;
    }
    if (!selfClosing && !state.lastAttributeName.empty()) {
        std::string& value = element.attributes[WStringToString(XmlDecodeWideString(state.lastAttributeName))];
        // In "<a x="1"/>" the '/' after the quote joins the value, which is stored as "1/" and cut
        // back to "1" here.
        if (EndsWith(value, "/")) {
            value = XmlDecodeString(value.substr(0, value.size() - 1));
            selfClosing = true;
        }
    } else if (!selfClosing && EndsWith(element.value, "/")) {
        element.value.pop_back();
        selfClosing = true;
    }
    if (selfClosing) {
        // The put-back "</a>" is read as the next item and leaves the section entered below. The
        // "/" name is cleared so NextElement does not store it.
        PutBackEndTag(element.value);
        state.attributeName.clear();
    }
    mSection = mSection.Enter(element.value);
}

XMLParser::Step XMLParser::CloseEndTag(XMLElement& element)
{
    if (mSection.IsEmpty()) {
        SetError("Unexpected End");
        return Step::kFail;
    }
    const std::string& open = mSection.Innermost();
    if (open != element.value) {
        SetError("End '" + element.value + "' Doesn't Match Start '" + open + "'");
        return Step::kFail;
    }
    mSection = mSection.Leave();
    return Step::kComplete;
}

void XMLParser::StoreAttribute(XMLElement& element, ReadState& state)
{
    std::string name = WStringToString(XmlDecodeWideString(state.attributeName));
    // A repeated name overwrites the value in the map but is listed again in attributeOrder; "/"
    // goes into the map only.
    element.attributes[name] = WStringToString(XmlDecodeWideString(state.attributeValue));
    if (name != "/")
        element.attributeOrder.push_back(name);
    state.attributeName.clear();
    state.attributeValue.clear();
    state.lastAttributeName.clear();
    state.afterEquals = false;
}

void XMLParser::PutBackEndTag(const std::string& name)
{
    std::string endTag = "</" + name + ">";
    // Put back last character first, so reading them back last-in first-out yields "</name>" in
    // order.
    for (auto c = endTag.rbegin(); c != endTag.rend(); ++c)
        PutBack(static_cast<wchar_t>(static_cast<unsigned char>(*c)));
}
