/*
 * Turns stored category names into list captions and decides industry membership from a category
 * key and a security code.
 */
#include "state/category_rules.h"

namespace categories {

QString categoryCaption(const QString& storedName)
{
    QString caption = storedName;
    caption.remove(QLatin1Char('('));
    caption.replace(QLatin1Char(')'), QLatin1Char(' '));
    return caption;
}

bool inIndustry(const QString& key, const QString& code)
{
    if (key.isEmpty()) return false;
    const QChar first = key.at(0);
    // Key "8x" matches code "8123"; key "12" matches only codes beginning "12".
    if (first == QLatin1Char('8') || first == QLatin1Char('9')) return code.startsWith(first);
    return code.left(2) == key;
}

}  // namespace categories
