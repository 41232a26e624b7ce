#pragma once

#include <string>

// The application's named properties that scripts read ("lookup" with
// "sysvalue"). The application object implements it and installs itself;
// without one every property reads as the empty text.
class AppProperties {
public:
    virtual std::string GetAppProperty(const std::string& name) const = 0;

protected:
    ~AppProperties() = default;
};

// Installs the source (or none); returns the one installed before.
AppProperties* SetAppProperties(AppProperties* properties);
// The installed source's value of the property, else the empty text.
std::string GetAppProperty(const std::string& name);
