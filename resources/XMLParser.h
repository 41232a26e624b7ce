#pragma once

#include <string>

#include "resources/EncodingParser.h"
#include "resources/XMLElement.h"

// Cuts a file's characters into a flat sequence of elements and keeps the
// path of the open ones. The dialect is lenient and the data files rely on
// its ways: whitespace is folded, a quote keeps text as it is, a trailing
// "/" on the last attribute value closes the tag, and so on.
class XMLParser : public EncodingParser {
public:
    void Reset() override;

    // True when one element was read; false at the end of the file or after
    // an error (IsFailed tells which).
    bool NextElement(XMLElement& element);

    const XMLSection& Section() const { return mSection; }

private:
    struct ReadState;

    enum class Step { kGoOn, kComplete, kFail };

    Step TakeCommentChar(XMLElement& element, wchar_t c);
    Step TakeInstructionChar(XMLElement& element, wchar_t c);
    Step TakeMarkupChar(XMLElement& element, ReadState& state, wchar_t c);
    void Append(XMLElement& element, ReadState& state, wchar_t c);
    void AppendToStartTag(XMLElement& element, ReadState& state, wchar_t c);
    Step CloseTag(XMLElement& element, ReadState& state);
    void CloseStartTag(XMLElement& element, ReadState& state);
    Step CloseEndTag(XMLElement& element);
    void StoreAttribute(XMLElement& element, ReadState& state);
    void PutBackEndTag(const std::string& name);

    XMLSection mSection;
};
