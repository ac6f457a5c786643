#pragma once

#include "stk_info.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

// The day file "<yyyymmdd>.txt": one trading day, every security, Big5 text.
//   header:     <date>#<week>$<month>
//   stock line: <code>#<open>%<close>^<high>&<low>,<volume>*<name>!
// Each line is decoded before any delimiter is looked for, since a Big5 trail
// byte can be "^" or "\" and would otherwise end a field inside a name.
class DailyCloseFile {
public:
    struct Header {
        QString Date;  // normalised "yyyy/mm/dd"
        int Week = 0;
        int Month = 0;
    };

    // Splits at LF (a preceding CR belongs to the break) and decodes each line from
    // CP950; a final line break makes no empty last line.
    static DailyCloseFile fromBytes(const QByteArray& big5);
    // Throws ImportError when the file cannot be read.
    static DailyCloseFile read(const QString& path);

    const QStringList& lines() const { return lines_; }

    // The delimiter rule: the text after the first `open` (from the start of the
    // line when `open` is null or absent) up to the first `close`; empty when
    // `close` is absent or does not come after the opening. A null `close` runs to
    // the end of the line.
    static QString field(const QString& line, QChar open, QChar close);

    // Throw ImportError naming the field that does not convert.
    static Header parseHeader(const QString& line);
    // With `readName` false the name is not read and stays empty.
    static StkInfo::tStkData parseStockLine(const QString& line, const Header& header, bool readName);

private:
    QStringList lines_;
};
