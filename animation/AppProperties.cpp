/*
 * Keeps one process-wide pointer to the installed property source; reads without a source give
 * empty text.
 */
#include "animation/AppProperties.h"

#include <utility>

namespace {

AppProperties* gAppProperties = nullptr;

} // namespace

AppProperties* SetAppProperties(AppProperties* properties)
{
    return std::exchange(gAppProperties, properties);
}

std::string GetAppProperty(const std::string& name)
{
    return gAppProperties ? gAppProperties->GetAppProperty(name) : std::string();
}
