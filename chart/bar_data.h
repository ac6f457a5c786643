#pragma once

#include <QString>
#include <vector>

namespace StkData {

// One visible bar of an analysis window. A weekly or monthly bar carries the date
// and close of its last day, the open of its first day, its extremes and the
// average volume per day.
struct tStkData {
    QString Code;
    QString Date;  // "yyyy/mm/dd"
    double X = 0;  // the slot's left edge on the price chart, margin included
    double Open = 0;
    double Close = 0;
    double High = 0;
    double Low = 0;
    double Volume = 0;
    int Row = 0;  // the bar's row in the quote table
};

}  // namespace StkData

// The visible bars of a window in date order.
using StkDataList = std::vector<StkData::tStkData>;
