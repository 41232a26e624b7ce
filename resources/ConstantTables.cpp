/*
 * Keeps the named int, float and colour constants in three function-local tables, each built on
 * its first call. The two lookups add an unknown name with a zero value and return that zero.
 */
#include "resources/ConstantTables.h"

#include "platform/NeverDestroyed.h"

NameTable<int>& IntConstantTable()
{
    static platform::NeverDestroyed<NameTable<int>> table;
    return *table;
}

NameTable<float>& FloatConstantTable()
{
    static platform::NeverDestroyed<NameTable<float>> table;
    return *table;
}

NameTable<Color>& ColorConstantTable()
{
    static platform::NeverDestroyed<NameTable<Color>> table;
    return *table;
}

int LookupIntConstant(const std::string& name)
{
    return IntConstantTable().Lookup(name);
}

float LookupFloatConstant(const std::string& name)
{
    return FloatConstantTable().Lookup(name);
}
