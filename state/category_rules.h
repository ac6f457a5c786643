#pragma once

#include <QString>

// Rules the stock and category lists share.
namespace categories {

// A stored category name "(SF)自選" as the lists show it, "SF 自選": every "("
// dropped and every ")" turned into a blank, so the first two characters are the
// category's code.
QString categoryCaption(const QString& storedName);

// Whether a security belongs to the industry of a two-character key: keys starting
// with "8" or "9" take every code starting with that digit, any other key the codes
// whose first two characters equal it.
bool inIndustry(const QString& key, const QString& code);

}  // namespace categories
