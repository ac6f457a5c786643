#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of a run of the program.
struct StartSwitches {
    // "--all-menus": the menu shows the items it keeps hidden (the calculators,
    // the maintenance conversion, the second buy/sell group, the candle grading).
    bool AllMenus = false;
    // Arguments the program does not know, in their order.
    QStringList Unknown;
};

inline constexpr const char* kAllMenusSwitch = "--all-menus";

// Reads the arguments after the program's name (Qt's own have been taken out).
StartSwitches parseStartSwitches(const QStringList& arguments);
