/*
 * The maintenance conversion works on the database directly. It copies the index's days into
 * `AllStk1`, taking week and month from table "2002". It imports one day's quotes from a text grid
 * into the securities' tables through StockDayWriter and DayFileRules. It maps grid codes to table
 * names, and it adds the week and month columns to listed tables. The grid import runs in one
 * transaction with a savepoint per stock row. It announces data changes on every exit, so the
 * lists of windows also see what was stored before a failure.
 */
#include "update/maintenance_conversion.h"

#include "platform/date_text.h"
#include "platform/message_quote.h"
#include "platform/number_text.h"
#include "platform/text_grid.h"
#include "store/data_changes.h"
#include "store/database.h"
#include "store/stock_days.h"
#include "store/stock_table.h"
#include "store/stock_table_writer.h"
#include "update/daily_close_file.h"
#include "update/day_file_rules.h"
#include "update/import_error.h"
#include "update/stock_day_writer.h"

#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace maintenance {
namespace {

// The table that "WEIGT" maps to; its rows bypass the security rules.
const QString kIndexTable = QStringLiteral("AllStk");
// The index's copy takes the days, weeks and months of this security's table.
const QString kCalendarTable = QStringLiteral("2002");

// Cells are trimmed, so " 12 " reads as "12" and a cell of spaces reads as empty, which ends the
// import in the code column.
QString cell(const TextGrid& grid, int col, int row) { return grid.cell(col, row).trimmed(); }

// The text names the row before the column: atCell(3, 5) speaks of row 5, column 3.
QString atCell(int col, int row) { return QStringLiteral("第 %1 列第 %2 欄:").arg(row).arg(col); }

double gridNumber(const TextGrid& grid, int col, int row)
{
    const QString text = cell(grid, col, row);
    const auto value = numtext::parse(text);
    if (!value)
        throw ImportError(atCell(col, row) + messagetext::quote(text) + QStringLiteral("不是數字"), ImportFault::Input);
    return *value;
}

int gridWhole(const TextGrid& grid, int col, int row)
{
    const QString text = cell(grid, col, row);
    bool ok = false;
    // A base-10 whole number is required: "5.0" or an empty cell throws an Input fault.
    const int value = text.toInt(&ok);
    if (!ok)
        throw ImportError(atCell(col, row) + messagetext::quote(text) + QStringLiteral("不是整數"), ImportFault::Input);
    return value;
}

// The table grid row `row` names, its code kept to the rules of a day file's stock
// lines (DayFileRules): a code the store can take as a table's name as written, and
// each security on one row, codes compared as the store names tables. Throws
// ImportError naming the row otherwise.
QString namedOnce(DayFileRules& rules, const TextGrid& grid, int row)
{
    // The code is mapped to its table name before the rules see it, so "12" and "0012" are
    // compared as the same table "0012".
    QString code = gridTableName(cell(grid, 1, row));
    const QByteArray bytes = code.toUtf8();
    DayFileRules::Named named;
    try {
        // `bytes` outlives the call that views it. An ImportError from the rules is rethrown with
        // the row put in front, keeping its fault.
        named = rules.named(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), row);
    } catch (const ImportError& e) {
        throw ImportError(QStringLiteral("第 %1 列:").arg(row) + e.message(), e.fault());
    }
    if (named.repeated.isEmpty()) return code;
    // The earlier row's code is mapped again from the grid, so the message names both rows by
    // table name.
    const QString why = sameSecurityWords(QStringLiteral("列"), named.earlierLine,
                                          gridTableName(cell(grid, 1, named.earlierLine)), row, code);
    throw ImportError(why + QStringLiteral(",一次收盤價轉檔中每檔證券只能有一列"), ImportFault::Input);
}

}  // namespace

QStringList weekMonthUpgradeCodes()
{
    // The order matters: AddWeekMonthColumns alters these tables in this order and stops at the
    // first failure.
    return {QStringLiteral("0026"),  QStringLiteral("0507"),  QStringLiteral("0508"),  QStringLiteral("0509"),
            QStringLiteral("0510"),  QStringLiteral("0511"),  QStringLiteral("0512"),  QStringLiteral("0513"),
            QStringLiteral("0514"),  QStringLiteral("0804"),  QStringLiteral("10902"), QStringLiteral("10903"),
            QStringLiteral("10904"), QStringLiteral("13202"), QStringLiteral("14171"), QStringLiteral("14421"),
            QStringLiteral("14501"), QStringLiteral("15031"), QStringLiteral("15101"), QStringLiteral("16021"),
            QStringLiteral("19092"), QStringLiteral("2017S"), QStringLiteral("2017T"), QStringLiteral("2021T"),
            QStringLiteral("2021W"), QStringLiteral("22041"), QStringLiteral("2303L"), QStringLiteral("2306S"),
            QStringLiteral("2324S"), QStringLiteral("23321"), QStringLiteral("23421"), QStringLiteral("2342T"),
            QStringLiteral("25121"), QStringLiteral("25142"), QStringLiteral("2518R"), QStringLiteral("25301"),
            QStringLiteral("25302"), QStringLiteral("25321"), QStringLiteral("25351"), QStringLiteral("2609W"),
            QStringLiteral("53071"), QStringLiteral("53131"), QStringLiteral("5313S"), QStringLiteral("53251"),
            QStringLiteral("8812"),  QStringLiteral("8813"),  QStringLiteral("8822"),  QStringLiteral("99071")};
}

IndexDaysCopy ConvertIndexDays(Database& db)
{
    IndexDaysCopy result;
    result.indexDays = countStoredDays(db, kIndexTable);
    // With no stored index day, `copied` stays 0, `leftOut` stays empty and neither table is read.
    if (result.indexDays == 0) return result;
    // The first index row of each date, as a lookup by date would find it; a row
    // without a date is no date's.
    std::map<QString, ExactRow> index;
    // try_emplace keeps the first row of a date and drops later rows with that date.
    for (ExactRow& row : readExactRows(db, kIndexTable))
        if (!row.Date.isNull()) index.try_emplace(row.Date, std::move(row));
    // The copy follows the calendar's row order. A calendar day with no index row is skipped and
    // is not listed in `leftOut`.
    const std::vector<ExactRow> calendar = readExactRows(db, kCalendarTable);
    inOneTransaction(db, [&] {
        auto insert = db.prepare(QStringLiteral("insert into AllStk1 values(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"));
        for (const ExactRow& day : calendar) {
            const auto found = index.find(day.Date);
            if (found == index.end()) continue;
            const ExactRow& prices = found->second;
            // The first five values come from the index row; week and month come from the calendar
            // row of that date.
            const std::array<std::optional<double>, 7> values{prices.Open,   prices.Close, prices.High, prices.Low,
                                                              prices.Volume, day.Week,     day.Month};
            if (!std::ranges::all_of(values, [](const std::optional<double>& v) { return v.has_value(); })) {
                result.leftOut << datetext::textFromIso(day.Date);
                continue;
            }
            insert->bind(1, day.Date);
            // Positions 2 to 8 take the values in array order after the date at 1.
            for (std::size_t i = 0; i < values.size(); ++i) insert->bind(static_cast<int>(i) + 2, *values[i]);
            insert->run();
            ++result.copied;
        }
        return 0;
    });
    return result;
}

QString gridTableName(const QString& code)
{
    if (code == QLatin1String("WEIGT")) return kIndexTable;
    // "5" becomes "0005" and "123" becomes "0123", while "12345" is kept as written.
    if (code.size() < 4) return QString(4 - code.size(), QLatin1Char('0')) + code;
    return code;
}

GridImportResult ImportGridQuotes(Database& db, const TextGrid& grid, ImportMode mode,
                                  const std::function<void(int)>& rowStarted)
{
    GridImportResult result;
    StockDayWriter writer(db);
    // The grid is one day's quotes, its rows a day file's stock lines.
    DayFileRules rules;
    // startFile is called once, so the whole grid counts as one file and the same security on two
    // rows is caught.
    rules.startFile();
    StkInfo::tStkData day;
    // What was committed, before a failure too, is news to the windows that list it.
    const auto announce = qScopeGuard([] { DataChanges::instance().announce(); });
    inOneTransaction(db, [&] {
        // Row 1 is the header and row 2 is skipped, so stock rows begin at row 3.
        for (int r = 1; r <= grid.maxRows(); ++r) {
            if (r == 1) {
                const QString date = cell(grid, 1, 1);
                day.Date = datetext::format(datetext::parseCompactOrSlash(date));
                // An empty formatted date means the text parsed neither as compact nor as slashed.
                if (day.Date.isEmpty())
                    throw ImportError(atCell(1, 1) + messagetext::quote(date) + QStringLiteral("不是日期"),
                                      ImportFault::Input);
                // The header's week and month apply to every stock row of the grid.
                day.Week = gridWhole(grid, 2, 1);
                day.Month = gridWhole(grid, 3, 1);
                continue;
            }
            if (r == 2) continue;
            const QString code = cell(grid, 1, r);
            // The first empty code ends the import, and filled rows after it are never read.
            if (code.isEmpty()) break;
            // The row is reported before any cell converts, so a failing cell is shown on its own
            // row.
            if (rowStarted) rowStarted(r);
            day.Code = gridTableName(code);
            day.Name = cell(grid, 2, r);
            StockDayValues values;
            values.isoDate = datetext::isoFromText(day.Date).toLatin1();
            values.open = gridNumber(grid, 3, r);
            values.high = gridNumber(grid, 4, r);
            values.low = gridNumber(grid, 5, r);
            values.close = gridNumber(grid, 6, r);
            // Column 7 is never read. The volume is truncated, so 1234.9 gives 1234.
            const double volume = std::trunc(gridNumber(grid, 8, r));
            // The negated test also refuses NaN. The bound lies below 2^63, so the cast to qint64
            // is defined.
            if (!(std::fabs(volume) < 9.2e18))
                throw ImportError(atCell(8, r) + messagetext::quote(cell(grid, 8, r)) +
                                      QStringLiteral("超出可存的範圍"),
                                  ImportFault::Input);
            values.volume = static_cast<qint64>(volume);
            values.week = day.Week;
            values.month = day.Month;

            // The index table ships with the database and is no security: it has no
            // `證券別` row, and the securities' rules leave it alone.
            const StockDayWriter::Route route = day.Code == kIndexTable
                                                    ? StockDayWriter::Route{StockDayWriter::Road::Known, day.Code}
                                                    : writer.route(namedOnce(rules, grid, r));
            // The savepoint is released only after the row is stored, so a throw from the switch
            // leaves this row's work unreleased.
            Savepoint unit(db);
            switch (route.road) {
            case StockDayWriter::Road::Refused:
                throw ImportError(
                    QStringLiteral("第 %1 列:代號 %2 不能做為證券的資料表名稱").arg(r).arg(messagetext::quote(code)),
                    ImportFault::Input);
            // A new security gets its table first, then the row with week and month.
            case StockDayWriter::Road::New:
                if (!writer.addSecurity(route.code, day.Name))
                    throw ImportError(QStringLiteral("第 %1 列:無法建立 %2 的資料表").arg(r).arg(route.code),
                                      ImportFault::Input);
                writer.table(route.code).insert(values);
                break;
            case StockDayWriter::Road::Known: {
                StockTableWriter& table = writer.table(route.code);
                // ReplaceDay removes the stored day of that date before inserting, while the other
                // mode inserts alongside what is there.
                if (mode == ImportMode::ReplaceDay) table.deleteDay(values.isoDate);
                // Eight columns hold the date and all seven values. A table with any other count
                // gets six values, and its code is reported.
                if (writer.columnCount(route.code) == 8) {
                    table.insert(values);
                } else {
                    table.insertWithoutWeekMonth(values);
                    result.codesWithoutWeekMonth << route.code;
                }
                break;
            }
            }
            unit.release();
            // Only rows that reached release are counted.
            ++result.rowsStored;
        }
        return 0;
    });
    return result;
}

void AddWeekMonthColumns(Database& db, const QStringList& codes)
{
    for (const QString& code : codes) {
        // The code is trimmed, then quoted as a table name.
        const QString table = stocktable::quoted(code.trimmed());
        // Both columns or neither: a table never keeps only its week.
        Transaction t(db);
        db.exec(QStringLiteral("alter table %1 add 週別 smallint").arg(table));
        db.exec(QStringLiteral("alter table %1 add 月別 smallint").arg(table));
        t.commit();
    }
}

}  // namespace maintenance
