/*
 * Keeps a section as a chain of shared levels running from the innermost outwards. Enter stacks
 * new levels on a copy and Leave shares the outer chain, so existing levels are never changed.
 * Release walks the chain by hand, so freeing a long chain never recurses.
 */
#include "resources/XMLSection.h"

#include <utility>
#include <vector>

// Taking other by value keeps its levels held while Release runs, so `s = s` or `s = s.Leave()`
// frees nothing still in use.
XMLSection& XMLSection::operator=(XMLSection other)
{
    Release();
    mInnermost = std::move(other.mInnermost);
    return *this;
}

XMLSection::~XMLSection()
{
    Release();
}

void XMLSection::Release()
{
    // A level freed here has handed its outer level on first, so no release
    // reaches further than one level; a level others still hold stops it.
    std::shared_ptr<Level> level = std::move(mInnermost);
    while (level && level.use_count() == 1)
        level = std::move(level->outer);
}

XMLSection XMLSection::Enter(const std::string& name) const
{
    XMLSection inner(*this);
    if (IsEmpty() && name.empty())
        return inner;
    std::size_t start = 0;
    for (;;) {
        const std::size_t separator = name.find('/', start);
        // Enter("a/b") on "x" adds two levels, giving "x/a/b". On the last piece separator is
        // npos, and substr takes the rest of the name.
        inner.mInnermost = std::make_shared<Level>(Level{inner.mInnermost, name.substr(start, separator - start)});
        if (separator == std::string::npos)
            return inner;
        start = separator + 1;
    }
}

XMLSection XMLSection::Leave() const
{
    XMLSection outer;
    if (mInnermost)
        outer.mInnermost = mInnermost->outer;
    return outer;
}

const std::string& XMLSection::Innermost() const
{
    static const std::string kTopLevel;
    return mInnermost ? mInnermost->name : kTopLevel;
}

std::string XMLSection::Path() const
{
    std::vector<const std::string*> names;
    for (const Level* level = mInnermost.get(); level; level = level->outer.get())
        names.push_back(&level->name);
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (!path.empty() || name != names.rbegin())
            path += '/';
        path += **name;
    }
    return path;
}

bool XMLSection::operator==(std::string_view path) const
{
    if (IsEmpty())
        return path.empty();
    // Component by component from the innermost, so a deep section is not walked past the text's length.
    for (const Level* level = mInnermost.get();; level = level->outer.get()) {
        // Against "a/b" with levels a and b, "b" matches, then "a" matches with no outer level
        // left: equal. Against "b" alone the result is false, because an outer level remains.
        const std::size_t separator = path.rfind('/');
        const std::string_view last = separator == std::string_view::npos ? path : path.substr(separator + 1);
        if (last != level->name)
            return false;
        if (separator == std::string_view::npos)
            return level->outer == nullptr;
        if (level->outer == nullptr)
            return false;
        path = path.substr(0, separator);
    }
}
