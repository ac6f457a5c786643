#pragma once

#include "state/window_records.h"

class FtpClient;
struct DataServerSettings;

// Points the FTP client at the main host with the data server's account.
void setUpFtpClient(FtpClient& client, const DataServerSettings& settings);

// The proxy choice, applied when its link type is "2"; nothing
// otherwise, so that a window keeps a proxy once it has taken one. A port that
// is no whole number from 1 to 65535 is kept as 0, on which connecting fails.
void applyProxySettings(FtpClient& client, const tProxySettings& proxy);
