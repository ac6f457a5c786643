#pragma once

#include "update/stk_info.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <string_view>
#include <utility>
#include <vector>

// The day file "<yyyymmdd>.txt": one trading day, every security, Big5 text.
//   header:     <date>#<week>$<month>
//   stock line: <code>#<open>%<close>^<high>&<low>,<volume>*<name>!
// A line is decoded before any delimiter is looked for, since a Big5 trail byte can
// be "^" or "\" and would otherwise end a field inside a name; the import reads the
// plain ASCII part of a line straight from its bytes, where the two agree.
class DailyCloseFile {
public:
    struct Header {
        QString Date;  // normalised "yyyy/mm/dd"
        int Week = 0;
        int Month = 0;
    };

    // Splits at LF (a preceding CR belongs to the break); a final line break makes
    // no empty last line. Throws ImportError for a file that starts with a UTF-8
    // byte-order mark: it is no Big5 day file.
    static DailyCloseFile fromBytes(const QByteArray& big5);
    // Throws ImportError when the file cannot be read, is larger than any day file
    // (kMaxBytes) or is no Big5 day file.
    static DailyCloseFile read(const QString& path);

    // A day file of 2,000 securities has some 100 KB; the download refuses larger
    // ones too.
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

    qsizetype lineCount() const { return static_cast<qsizetype>(lines_.size()); }
    std::string_view lineBytes(qsizetype i) const;
    // The line decoded from Big5; an invalid byte becomes U+FFFD.
    QString line(qsizetype i) const;
    QStringList lines() const;

    // The delimiter rule: the text after the first `open` (from the start of the
    // line when `open` is null or absent) up to the first `close`; empty when
    // `close` is absent or does not come after the opening. A null `close` runs to
    // the end of the line.
    static QString field(const QString& line, QChar open, QChar close);

    // The weighted index's code. The automatic update counts a day as stored by the
    // index's table alone, so a day file without the index's price is no whole day.
    static inline const QString kIndexCode = QStringLiteral("1000");
    // Whether a stock line's security traded that day: a line whose four prices are
    // all 0 stores nothing.
    static bool traded(double open, double close, double high, double low)
    {
        return open != 0 || close != 0 || high != 0 || low != 0;
    }
    // Why a day file without a traded line of the index is no whole day.
    static QString noIndexText();

    // Throw ImportError naming the field that does not convert. A date must lie in
    // the years 1900 to 9999.
    static Header parseHeader(const QString& line);
    // With `readName` false the name is not read and stays empty. A name that is not
    // Big5 text keeps its U+FFFD characters, for the import to refuse it.
    static StkInfo::tStkData parseStockLine(const QString& line, const Header& header, bool readName);

    // The fields of a stock line read straight from its bytes. False, leaving the
    // line to parseStockLine, unless every delimiter up to "*" lies in a plain ASCII
    // start of the line and every number converts; then the code and the name
    // (its Big5 bytes between "*" and "!", blanks trimmed) point into the line.
    struct RawStockLine {
        std::string_view code;
        double open = 0;
        double close = 0;
        double high = 0;
        double low = 0;
        qint64 volume = 0;
        std::string_view name;
    };
    static bool parseStockBytes(std::string_view line, RawStockLine& out);
    // Big5 bytes to text, as lines are decoded.
    static QString decode(std::string_view big5);

private:
    QByteArray bytes_;
    std::vector<std::pair<qsizetype, qsizetype>> lines_;  // start and length in bytes_
};
