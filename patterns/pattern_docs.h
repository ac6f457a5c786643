#pragma once

#include <QString>
#include <optional>

// The explanation texts of candle classes, one file per class stem and price
// position in the working folder's "Doc" folder: "Doc/<stem>.txt".

// The digit of a position item: "高檔" (0) "1", "盤整" (1) "2", "低檔" (2) "3";
// no item (-1) no digit.
QString pricePositionDigit(int positionItem);

// The file stem of a class code at a position: codes of the families "4", "8" and
// "9" share one text per position, other codes keep their whole code, and an empty
// code (nothing analysed yet, or a candle without a class) gives the position
// digit alone. Empty when no position is chosen.
QString KDocName(const QString& code, int positionItem);

// The text of an explanation file, read whole as UTF-8; or the error the user is
// shown when it cannot be opened.
struct [[nodiscard]] PatternDoc {
    QString text;
    QString error;  // empty when the file was read
};
PatternDoc loadPatternDoc(const QString& stem);
