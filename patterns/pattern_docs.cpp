/*
 * Turns a class code and a price position into the stem of an explanation file and reads that file
 * from "Doc".
 */
#include "patterns/pattern_docs.h"

#include <QFile>

QString pricePositionDigit(int positionItem)
{
    return positionItem >= 0 && positionItem <= 2 ? QString::number(positionItem + 1) : QString();
}

QString KDocName(const QString& code, int positionItem)
{
    const QString digit = pricePositionDigit(positionItem);
    if (digit.isEmpty()) return {};
    // Code "81" at position 0 becomes "81", because family codes keep only their first digit; code
    // "23" at position 2 becomes "233".
    const bool family = code.startsWith(u'4') || code.startsWith(u'8') || code.startsWith(u'9');
    return (family ? code.left(1) : code) + digit;
}

PatternDoc loadPatternDoc(const QString& stem)
{
    const QString path = QStringLiteral("Doc/") + stem + QStringLiteral(".txt");
    QFile file(path);
    // The error names the path that failed to open.
    if (!file.open(QIODevice::ReadOnly)) return {{}, QStringLiteral("無法開啟檔案 \"%1\"。").arg(path)};
    return {QString::fromUtf8(file.readAll()), {}};
}
