#pragma once

#include <QString>

// A table window's caption naming the stock it describes: "行情對照表 - 2330 台積電";
// the caption alone without a code, the code alone when the security is not listed.
QString captionNamingStock(const QString& caption, const QString& code);
