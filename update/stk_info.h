#pragma once

#include <QString>

namespace StkInfo {

// One stock-day on its way from a day file (or the maintenance grid) into its
// security's table. The week and month come from the file's header.
struct tStkData {
    QString Code;
    QString Date;  // "yyyy/mm/dd"
    QString Name;
    double Open = 0;
    double Close = 0;
    double High = 0;
    double Low = 0;
    // 64 bits: the index line's volume outgrows 32 bits.
    qint64 Volume = 0;
    int Week = 0;
    int Month = 0;
};

}  // namespace StkInfo
