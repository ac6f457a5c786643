#pragma once

#include <QString>

// One day's crossing classification.
struct tKD {
    QString Row, Date, Cross, Zone, Relation, Value1, Value2;
};

// The limits of one indicator's buy and sell zones.
struct tBuySellZone {
    double HP = 0;
    double MP1 = 0;
    double MP2 = 0;
    double LP = 0;
};
