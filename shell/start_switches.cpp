/*
 * Sorts each argument into the all-menus flag or, when unmatched, into the unknown list in its
 * order.
 */
#include "shell/start_switches.h"

StartSwitches parseStartSwitches(const QStringList& arguments)
{
    StartSwitches switches;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String(kAllMenusSwitch))
            switches.AllMenus = true;
        else
            switches.Unknown << argument;
    }
    return switches;
}
