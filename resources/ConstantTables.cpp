#include "resources/ConstantTables.h"

NameTable<int>& IntConstantTable()
{
    static NameTable<int> table;
    return table;
}

NameTable<float>& FloatConstantTable()
{
    static NameTable<float> table;
    return table;
}

NameTable<Color>& ColorConstantTable()
{
    static NameTable<Color> table;
    return table;
}

int LookupIntConstant(const std::string& name)
{
    return IntConstantTable().Lookup(name);
}

float LookupFloatConstant(const std::string& name)
{
    return FloatConstantTable().Lookup(name);
}
