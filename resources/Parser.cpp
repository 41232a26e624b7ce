/*
 * Drives a derived reader over one XML file. ParseElements pulls elements from XMLParser one at a
 * time, stores each in mElement with its line, and dispatches start tags, end tags and text to the
 * virtual handlers. Those handlers read attributes through the getters while their element is
 * current. A parser already failed before the first element returns false quietly; a failure
 * partway through is reported once, unless errors are left unreported.
 */
#include "resources/Parser.h"

#include "app/StringUtils.h"
#include "resources/FatalErrorReport.h"
#include "resources/XMLParser.h"

namespace {

// Builds "text on Line N in File 'name'", leaving out the line when it is not positive and the
// file when the name is empty.
std::string ErrorMessage(const XMLParser& parser)
{
    std::string message = parser.ErrorText();
    if (parser.LineNumber() > 0)
        message += StrFormat(" on Line %d", parser.LineNumber());
    if (!parser.FileName().empty())
        message += " in File '" + parser.FileName() + "'";
    return message;
}

} // namespace

bool Parser::LoadPropertiesFile(const std::string& fileName)
{
    return ParseXMLFile("properties/" + fileName);
}

bool Parser::ParseXMLFile(const std::string& path)
{
    XMLParser parser;
    parser.OpenEncodedFile(path);
    return ParseElements(parser);
}

bool Parser::ParseElements(XMLParser& parser)
{
    // If opening has already failed, this returns false without a report.
    if (parser.IsFailed())
        return false;
    while (parser.NextElement(mElement)) {
        // Set before the handler runs, so CurrentLine refers to this element.
        mLine = parser.LineNumber();
        if (mElement.type == XMLElement::kStartTag)
            OnElement(mElement.value);
        else if (mElement.type == XMLElement::kEndTag)
            OnElementEnd(mElement.value);
        else if (mElement.type == XMLElement::kText)
            OnText(mElement.value);
    }
    if (parser.IsFailed()) {
        if (mReportErrors)
            ReportFatalError(ErrorMessage(parser));
        return false;
    }
    return true;
}

void Parser::OnElement(const std::string&) {}

void Parser::OnElementEnd(const std::string&) {}

void Parser::OnText(const std::string&) {}

std::string Parser::GetAttribute(const std::string& name) const
{
    auto found = mElement.attributes.find(name);
    return found == mElement.attributes.end() ? std::string() : found->second;
}

bool Parser::HasAttribute(const std::string& name) const
{
    return mElement.attributes.count(name) != 0;
}

bool Parser::GetBoolAttribute(const std::string& name) const
{
    std::string value = GetAttribute(name);
    return value == "true" || value == "1";
}

int Parser::GetIntAttribute(const std::string& name) const
{
    // ParseIntText's leading-integer rules apply, and a missing attribute reads as empty.
    return ParseIntText(GetAttribute(name));
}

int Parser::GetIntAttributeOr(const std::string& name, int defaultValue) const
{
    return HasAttribute(name) ? GetIntAttribute(name) : defaultValue;
}

float Parser::GetFloatAttribute(const std::string& name) const
{
    return ParseFloatText(GetAttribute(name));
}

float Parser::GetFloatAttributeOr(const std::string& name, float defaultValue) const
{
    return HasAttribute(name) ? GetFloatAttribute(name) : defaultValue;
}

int ParseIntText(const std::string& text)
{
    // Starts at 0 and is returned as StringToInt leaves it; whether the conversion succeeded is
    // not checked.
    int value = 0;
    StringToInt(text, value);
    return value;
}

float ParseFloatText(const std::string& text)
{
    double value = 0.0;
    StringToDouble(text, value);
    return static_cast<float>(value);
}
