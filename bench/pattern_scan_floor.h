#pragma once

#include <QStringList>

class Database;

// What the batch pattern scan cannot go below, over securities whose every stored
// day lies in the scan's range: each stock's table read by one plain SQLite
// statement in stored order (as the scan reads a table the range covers whole),
// the date texts checked to be in date order (-1 when a table's are not: the
// generated tables are stored in date order, and the floor sorts nothing), the values
// rounded and the days with one that rounds to 0.00 left out; then, when some name
// asked for is one of the recogniser's patterns, the recogniser's arithmetic over
// the days, two-bar or three-bar, and a look-up of each found pattern's names.
// Gives the number of hits, and lists them as "code<TAB>yyyy/mm/dd<TAB>name" into
// `hits` when it is given, once for every time the name is asked for.
int patternScanFloor(Database& db, const QStringList& codes, const QStringList& names, bool threeBar,
                     QStringList* hits = nullptr);
