#pragma once

#include <map>
#include <string>
#include <vector>

#include "resources/XMLSection.h"

// One item read from an XML file.
struct XMLElement {
    enum Type { kNone = 0, kStartTag = 1, kEndTag = 2, kText = 3, kProcessingInstruction = 4, kComment = 5 };

    int type = kNone;
    XMLSection section;     // path of the open elements when the item began
    std::string value;      // tag name, folded text, or instruction target
    std::string extraText;  // instruction body or comment text
    std::map<std::string, std::string> attributes;
    std::vector<std::string> attributeOrder;  // as read, repeats included
};
