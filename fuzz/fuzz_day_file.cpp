// The day file and the download's check of it, fed any bytes: the reader splits
// and parses them without a fault other than the import's own error; a stock line
// read straight from its bytes reads as the decoded line does; the update's import
// (whole days) stores all that a clean import stores, or nothing, and nothing of a
// body with a code that is no table's name, whose codes repeat (as the store names
// tables) or that lacks a traded line of the index, none of which the download check
// keeps; and the download check refuses exactly the bodies the update's import
// refuses.

#include "fuzz/fuzz_input.h"
#include "store/database.h"
#include "update/daily_close_file.h"
#include "update/data_server_protocol.h"
#include "update/day_file_importer.h"
#include "update/import_error.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

// The lines looked at closely; a day file of thousands of them gains nothing more.
constexpr qsizetype kLinesChecked = 64;

QString show(double value) { return QString::number(value, 'g', 17); }

void checkStockLine(const DailyCloseFile& file, qsizetype i, const DailyCloseFile::Header& header)
{
    const QString line = file.line(i);
    DailyCloseFile::RawStockLine raw;
    const bool fromBytes = DailyCloseFile::parseStockBytes(file.lineBytes(i), raw);
    StkInfo::tStkData d;
    try {
        d = DailyCloseFile::parseStockLine(line, header, true);
    } catch (const ImportError&) {
        FUZZ_EXPECT(!fromBytes, QStringLiteral("read from the bytes, refused as text: ") + line);
        return;
    }
    if (!fromBytes) return;
    FUZZ_EXPECT(DailyCloseFile::decode(raw.code) == d.Code, line);
    FUZZ_EXPECT(raw.open == d.Open && raw.close == d.Close && raw.high == d.High && raw.low == d.Low,
                line + ' ' + show(raw.open) + ' ' + show(d.Open));
    FUZZ_EXPECT(raw.volume == d.Volume, line);
    if (!raw.name.empty()) FUZZ_EXPECT(DailyCloseFile::decode(raw.name) == d.Name, line + ' ' + d.Name);
}

void checkReader(const QByteArray& body)
{
    DailyCloseFile file;
    try {
        file = DailyCloseFile::fromBytes(body);
    } catch (const ImportError&) {
        FUZZ_EXPECT(body.startsWith("\xEF\xBB\xBF"), QString::fromLatin1(body.left(40)));
        return;
    }
    for (qsizetype i = 0; i < file.lineCount(); ++i)
        FUZZ_EXPECT(file.lineBytes(i).find('\n') == std::string_view::npos, QString::number(i));
    if (file.lineCount() == 0) return;
    DailyCloseFile::Header header;
    try {
        header = DailyCloseFile::parseHeader(file.line(0));
    } catch (const ImportError&) {
        return;
    }
    const QDate day = QDate::fromString(header.Date, QStringLiteral("yyyy/MM/dd"));
    FUZZ_EXPECT(day.isValid() && day.year() >= 1900 && day.year() <= 9999, header.Date);
    for (qsizetype i = 1; i < std::min(file.lineCount(), kLinesChecked); ++i) checkStockLine(file, i, header);
}

// Every row of every table of the database, and its schema: two databases that
// hold the same give the same text.
QByteArray contents(Database& db)
{
    QByteArray out;
    sqlite3_stmt* tables = nullptr;
    sqlite3_prepare_v2(db.handle(), "select name, sql from sqlite_master where type = 'table' order by name", -1,
                       &tables, nullptr);
    while (sqlite3_step(tables) == SQLITE_ROW) {
        const QByteArray name(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
        out += reinterpret_cast<const char*>(sqlite3_column_text(tables, 1));
        out += '\n';
        sqlite3_stmt* rows = nullptr;
        const QByteArray select = "select * from \"" + QByteArray(name).replace('"', "\"\"") + "\" order by rowid";
        sqlite3_prepare_v2(db.handle(), select.constData(), -1, &rows, nullptr);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(rows); ++i) {
                out += QByteArray::number(sqlite3_column_type(rows, i)) + ':';
                out += reinterpret_cast<const char*>(sqlite3_column_text(rows, i));
                out += '|';
            }
            out += '\n';
        }
        sqlite3_finalize(rows);
    }
    sqlite3_finalize(tables);
    return out;
}

// What an import of the body as a day file, alone into a database of the shipped
// schema, leaves there, and whether it ended in its error.
struct Imported {
    bool failed = false;
    QByteArray contents;
};

Imported import(const QByteArray& body, bool wholeDays)
{
    static const QString schema = [] {
        QFile f(QStringLiteral(QUORVIA_DATA_DIR "/schema.sql"));
        if (!f.open(QIODevice::ReadOnly)) std::abort();
        return QString::fromUtf8(f.readAll());
    }();
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("20020103.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(body) != body.size()) std::abort();
    file.close();
    Database db(QStringLiteral(":memory:"), Database::OpenMode::Create);
    db.exec(schema);
    Imported imported;
    try {
        DayFileImporter::Options options;
        options.wholeDays = wholeDays;
        DayFileImporter importer(db, nullptr, options);
        importer.importFile(path);
        const QString untidied = importer.finish();
        FUZZ_EXPECT(untidied.isEmpty(), untidied);
    } catch (const ImportError&) {
        imported.failed = true;
    }
    imported.contents = contents(db);
    return imported;
}

// The shipped schema without a row.
const QByteArray& nothingStored()
{
    static const QByteArray empty = import(QByteArray(), false).contents;
    return empty;
}

// The rules of a body's stock lines, read here apart from the import's own reading of
// them: whether a line's code (the text before the first "#", empty without one) is
// other than one to eight ASCII letters or digits, whether two lines name one table
// (their codes equal but for the case of ASCII letters), and whether a line of the
// index's code converts with a price.
struct LinesTogether {
    bool badCode = false;
    bool repeated = false;
    bool indexTraded = false;
};

bool tableName(const QString& code)
{
    if (code.isEmpty() || code.size() > 8) return false;
    for (const QChar c : code) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))) return false;
    }
    return true;
}

LinesTogether linesTogether(const QByteArray& body)
{
    LinesTogether together;
    DailyCloseFile file;
    try {
        file = DailyCloseFile::fromBytes(body);
    } catch (const ImportError&) {
        return together;
    }
    QSet<QString> tables;
    for (qsizetype i = 1; i < file.lineCount(); ++i) {
        const QString line = file.line(i);
        const qsizetype hash = line.indexOf(QLatin1Char('#'));
        QString table = hash < 0 ? QString() : line.left(hash);
        if (!tableName(table)) together.badCode = true;
        for (QChar& c : table)
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
        if (tables.contains(table)) together.repeated = true;
        tables.insert(table);
        if (table != QLatin1String("1000")) continue;
        try {
            const StkInfo::tStkData d = DailyCloseFile::parseStockLine(line, {}, false);
            if (d.Open != 0 || d.Close != 0 || d.High != 0 || d.Low != 0) together.indexTraded = true;
        } catch (const ImportError&) {
        }
    }
    return together;
}

// The name the body is fetched under: its own day's where its header names one, so
// that the import, which reads the day from the header, is held to the same file.
QString fetchedName(const QByteArray& body)
{
    try {
        const DailyCloseFile file = DailyCloseFile::fromBytes(body.left(body.indexOf('\n')));
        if (file.lineCount() > 0) {
            const QString date = DailyCloseFile::parseHeader(file.line(0)).Date;
            return QString(date).remove('/') + QStringLiteral(".txt");
        }
    } catch (const ImportError&) {
    }
    return QStringLiteral("20020103.txt");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkReader(body);
    const QString fault = dataserver::dayFileFault(fetchedName(body), body);
    const Imported clean = import(body, false);
    const Imported whole = import(body, true);
    // The update's rule: a day file stores every line a clean import stores, or nothing.
    if (whole.failed)
        FUZZ_EXPECT(whole.contents == nothingStored(), QStringLiteral("a day the update refused is stored in part"));
    else
        FUZZ_EXPECT(!clean.failed && whole.contents == clean.contents,
                    QStringLiteral("the update stored a day other than a clean import does"));
    // A day file's codes name tables, it names each security once and holds the
    // index's trades: the update stores nothing of one that does not, and the download
    // keeps none of them.
    const LinesTogether together = linesTogether(body);
    if (together.badCode) {
        FUZZ_EXPECT(whole.contents == nothingStored(), QStringLiteral("the update stored a day with a bad code"));
        FUZZ_EXPECT(!fault.isEmpty(), QStringLiteral("the download kept a day with a bad code"));
    }
    if (together.repeated) {
        FUZZ_EXPECT(whole.contents == nothingStored(), QStringLiteral("the update stored a day whose codes repeat"));
        FUZZ_EXPECT(!fault.isEmpty(), QStringLiteral("the download kept a day whose codes repeat"));
    }
    if (!together.indexTraded) {
        FUZZ_EXPECT(whole.contents == nothingStored(), QStringLiteral("the update stored a day without the index"));
        FUZZ_EXPECT(!fault.isEmpty(), QStringLiteral("the download kept a day without the index"));
    }
    // The download judges a body as the update's import does: what one refuses, the
    // other refuses too.
    if (!fault.isEmpty()) FUZZ_EXPECT(whole.failed, QStringLiteral("refused by the download: ") + fault);
    if (whole.failed) FUZZ_EXPECT(!fault.isEmpty(), QStringLiteral("kept by the download, refused by the update"));
    return 0;
}
