#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "resources/EncodingParser.h"
#include "text/DataElement.h"

// Reader of the font descriptor language: commands end with ";", "#" starts
// a comment line, parameters are words, quoted strings and parenthesised
// lists. Names defined by the file resolve in later commands. The commands
// themselves belong to the derived class.
//
// Damaged files stay harmless: lists nest at most kMaxListDepth deep and a
// resolved list holds at most kMaxResolvedElements elements, so definitions
// built from definitions cannot grow without bound.
class DescParser : public EncodingParser {
public:
    static constexpr int kMaxListDepth = 32;
    static constexpr size_t kMaxResolvedElements = 65536;

    DescParser() = default;
    ~DescParser() override;

    // False when the file cannot be opened or a command failed; the commands
    // before a failed one keep their effect.
    bool LoadDescriptor(const std::string& fileName);
    bool ParseDescriptorLine(const std::string& commandText);
    // Appends the tokens and lists of the text from the position on (0 when
    // null), which it advances.
    bool ParseToList(const std::string& text, ListDataElement* target, bool inList, size_t* position);

    // The definition stored under the name, matched without regard to case.
    virtual const DataElement* GetDefine(const std::string& name) const;

    static bool IsImmediate(const std::string& token);
    // Drops the enclosing quotes; a doubled quote inside stands for one.
    static std::string Unquote(const std::string& token);
    static std::string DataElementToString(const DataElement& element);

    // A copy of the list with names replaced by their definitions and
    // quoted tokens unquoted.
    bool Dereference(const ListDataElement& source, ListDataElement& result);

    bool DataToString(const DataElement& element, std::string& text);
    bool DataToStringVector(const DataElement& element, std::vector<std::string>& texts);
    bool DataToList(const DataElement& element, ListDataElement& list);
    bool DataToIntVector(const DataElement& element, std::vector<int>& numbers);
    bool DataToDoubleVector(const DataElement& element, std::vector<double>& numbers);

protected:
    virtual bool HandleCommand(ListDataElement& command) = 0;

    void SetDefine(const std::string& name, std::unique_ptr<DataElement> value);
    void RemoveDefine(const std::string& name);
    const std::string& CommandText() const { return mCommandText; }
    void ClearCommandText() { mCommandText.clear(); }

private:
    bool ParseListLevel(const std::string& text, ListDataElement& target, bool inList, size_t& position, int depth);
    bool DereferenceLevel(const ListDataElement& source, ListDataElement& result, int depth, size_t& count);
    bool RunCommand();

    std::string mCommandText;
    std::map<std::string, std::unique_ptr<DataElement>> mDefinitions;
};

// An integer written in full: decimal, or hexadecimal after "0x", with an
// optional leading "-". Stray characters make it false.
bool ParseWholeNumber(const std::string& text, int& value);
