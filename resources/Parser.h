#pragma once

#include <string>

#include "resources/XMLElement.h"

class XMLParser;

// Base of every XML data reader: derived readers override the handlers and
// read the current element's attributes through the typed getters. A missing
// file reads as empty; an XML error is reported once and ends that file only.
class Parser {
public:
    Parser() = default;
    virtual ~Parser() = default;
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // Reads "properties/" + fileName. Both answer true when the whole file
    // was read: false when it could not be opened or held an XML error.
    bool LoadPropertiesFile(const std::string& fileName);
    bool ParseXMLFile(const std::string& path);

protected:
    virtual void OnElement(const std::string& tag);
    virtual void OnElementEnd(const std::string& tag);
    virtual void OnText(const std::string& text);

    // A reader that only looks ahead leaves the file's XML errors to the
    // reader that reads it for real.
    void LeaveErrorsUnreported() { mReportErrors = false; }

    const XMLElement& CurrentElement() const { return mElement; }
    // The line of the file the reader had reached with the current element
    // (the end of a tag that spans lines).
    int CurrentLine() const { return mLine; }
    std::string GetAttribute(const std::string& name) const;
    bool HasAttribute(const std::string& name) const;
    // Only "true" and "1" are true.
    bool GetBoolAttribute(const std::string& name) const;
    int GetIntAttribute(const std::string& name) const;
    // The default only when the attribute is absent; an empty value gives 0.
    int GetIntAttributeOr(const std::string& name, int defaultValue) const;
    float GetFloatAttribute(const std::string& name) const;
    float GetFloatAttributeOr(const std::string& name, float defaultValue) const;

private:
    bool ParseElements(XMLParser& parser);

    XMLElement mElement;
    int mLine = 0;
    bool mReportErrors = true;
};

// Leading integer ("12abc" is 12, "0x1F" is 31); 0 when there is none.
int ParseIntText(const std::string& text);
// A plain decimal ("-1.5", ".5"); 0 for anything else ("1e2", "+1", " 1").
float ParseFloatText(const std::string& text);
