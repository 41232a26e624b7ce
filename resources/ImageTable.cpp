/*
 * All callers share one image table, made on the first call, and a lookup that adds unknown names.
 */
#include "resources/ImageTable.h"

#include "platform/NeverDestroyed.h"

NameTable<std::shared_ptr<Image>>& ImageTable()
{
    static platform::NeverDestroyed<NameTable<std::shared_ptr<Image>>> table;
    return *table;
}

std::shared_ptr<Image> LookupImage(const std::string& name)
{
    return ImageTable().Lookup(name);
}
