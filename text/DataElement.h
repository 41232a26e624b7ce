#pragma once

#include <memory>
#include <string>
#include <vector>

// One parameter of a font descriptor command: a single token or a list.
class DataElement {
public:
    explicit DataElement(bool isList) : mIsList(isList) {}
    virtual ~DataElement() = default;

    // A deep copy.
    virtual std::unique_ptr<DataElement> Duplicate() const = 0;

    bool mIsList;
};

// A token as it was written, quote characters included.
class SingleDataElement : public DataElement {
public:
    SingleDataElement() : DataElement(false) {}
    explicit SingleDataElement(std::string text) : DataElement(false), mText(std::move(text)) {}

    std::unique_ptr<DataElement> Duplicate() const override;

    std::string mText;
};

class ListDataElement : public DataElement {
public:
    ListDataElement() : DataElement(true) {}
    ListDataElement(const ListDataElement& other);
    ListDataElement& operator=(const ListDataElement& other);

    std::unique_ptr<DataElement> Duplicate() const override;

    std::vector<std::unique_ptr<DataElement>> mItems;
};
