#pragma once

#include <memory>
#include <string>
#include <string_view>

// The path of the open elements at one point of an XML file, their names
// joined by "/" (empty at the top level). Sections share the levels they
// have in common, so keeping one per element costs the same at any depth.
class XMLSection {
public:
    XMLSection() = default;
    XMLSection(const XMLSection&) = default;
    XMLSection(XMLSection&&) = default;
    XMLSection& operator=(XMLSection other);
    // Lets go of its levels one by one: a file nested a million deep must
    // not free them in a recursion as deep.
    ~XMLSection();

    // This section with the element open inside it: the path + "/" + name,
    // or the name alone at the top level. A "/" in the name separates
    // components of the path like any other.
    XMLSection Enter(const std::string& name) const;
    // Without the last component of the path; the top level stays itself.
    XMLSection Leave() const;

    bool IsEmpty() const { return mInnermost == nullptr; }
    // The path's last component; empty at the top level.
    const std::string& Innermost() const;
    // The whole path: it takes as long as the section is deep.
    std::string Path() const;
    // Whether the path is this text; it takes as long as the text is.
    bool operator==(std::string_view path) const;

private:
    // One component of the path.
    struct Level {
        std::shared_ptr<Level> outer;
        std::string name;
    };

    void Release();

    std::shared_ptr<Level> mInnermost;
};
