#pragma once

#include "state/window_records.h"

class Database;
class FtpClient;
struct DataServerSettings;

// Points the FTP client at the main host with the data server's account.
void setUpFtpClient(FtpClient& client, const DataServerSettings& settings);

// The proxy choice, applied when its link type is "2"; nothing
// otherwise, so that a window keeps a proxy once it has taken one. A port that
// is no whole number from 1 to 65535 is kept as 0, on which connecting fails.
void applyProxySettings(FtpClient& client, const tProxySettings& proxy);

// Writes the proxy choice into the one row of `Tolvane`: address, port and link
// type '2' for a choice whose link type is "2", empty texts and '1' otherwise.
// Throws DbError when the row cannot be written.
void writeProxySettings(Database& db, const tProxySettings& choice);
