#pragma once

#include <initializer_list>
#include <string>

// Localized templates with integer fields ("%d customers", "%d:%02d"), which
// come from data: a template is used only when it holds exactly as many
// integer conversions as there are values (flags, and a width and a
// precision of up to two digits each; "%%" stands for itself). Any other
// template gives the empty text, so data can never make the formatting read
// an argument that was not given. At most two values.
std::string FormatIntegers(const std::string& format, std::initializer_list<int> values);

// The localized template under the key, through FormatIntegers.
std::string FormatLocalized(const std::string& key, std::initializer_list<int> values);
