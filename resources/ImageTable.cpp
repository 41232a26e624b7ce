#include "resources/ImageTable.h"

NameTable<std::shared_ptr<Image>>& ImageTable()
{
    static NameTable<std::shared_ptr<Image>> table;
    return table;
}

std::shared_ptr<Image> LookupImage(const std::string& name)
{
    return ImageTable().Lookup(name);
}
