#include "database.h"
#include "stock_days.h"
#include "stock_table.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct Row {
    const char* iso;  // nullptr: a row without a date
    double close;
};

// Days stored out of date order, as a late day file leaves them, with two rows of
// one date and a row without a date.
const Row kStored[] = {{"2024-01-03", 3}, {"2024-01-05", 5}, {"2024-01-02", 2}, {"2024-01-04", 41},
                       {nullptr, 99},     {"2024-01-04", 42}, {"2024-01-08", 8}};

// The closes a read must give: in date order, rows of one date in stored order.
std::vector<double> expectedCloses(const char* first, const char* last)
{
    std::vector<Row> rows;
    for (const Row& r : kStored)
        if (r.iso && std::string_view(r.iso) >= first && std::string_view(r.iso) <= last) rows.push_back(r);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return std::string_view(a.iso) < std::string_view(b.iso); });
    std::vector<double> closes;
    for (const Row& r : rows) closes.push_back(r.close);
    return closes;
}

}  // namespace

// A range holding every stored day is read from the whole table at once; a
// narrower one through the date index. Both give the days in date order.
TEST(StockDays, EveryRangeReadsInDateOrderWhateverTheStoredOrder)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("days.db")), Database::OpenMode::Create);
    stocktable::create(db, QStringLiteral("2330"));
    auto insert = db.prepare(QStringLiteral("insert into \"2330\" (日期, 開盤價, 收盤價, 最高價, 最低價, 總量, 週別) "
                                            "values (?1, 1, ?2, 1, 1, 1, ?3)"));
    for (const Row& r : kStored) {
        if (r.iso) insert->bind(1, QString::fromLatin1(r.iso));
        else insert->bind(1, QVariant());
        insert->bind(2, r.close);
        insert->bind(3, static_cast<qint64>(r.close * 10));
        insert->run();
    }
    const struct {
        QDate first, last;
        const char *isoFirst, *isoLast;
    } ranges[] = {
        {{2024, 1, 2}, {2024, 1, 8}, "2024-01-02", "2024-01-08"},    // exactly every day
        {{2023, 12, 1}, {2024, 2, 1}, "2023-12-01", "2024-02-01"},   // wider
        {{2024, 1, 3}, {2024, 1, 8}, "2024-01-03", "2024-01-08"},    // without the first day
        {{2024, 1, 2}, {2024, 1, 4}, "2024-01-02", "2024-01-04"},    // without the last
        {{2024, 1, 6}, {2024, 1, 7}, "2024-01-06", "2024-01-07"},    // between stored days
    };
    for (const auto& range : ranges) {
        SCOPED_TRACE(range.isoFirst + std::string(" to ") + range.isoLast);
        const std::vector<StockDay> days = ReadStoredDays(db, QStringLiteral("2330"), range.first, range.last,
                                                          PeriodColumn::Week);
        std::vector<double> closes;
        for (const StockDay& d : days) {
            closes.push_back(d.Close);
            EXPECT_EQ(d.Period, static_cast<qint64>(d.Close * 10));
        }
        EXPECT_EQ(closes, expectedCloses(range.isoFirst, range.isoLast));
        for (std::size_t i = 1; i < days.size(); ++i) EXPECT_LE(days[i - 1].Date, days[i].Date);
    }
}

TEST(StockDays, AnEmptyTableReadsNothingAndAMissingOneThrows)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("days.db")), Database::OpenMode::Create);
    stocktable::create(db, QStringLiteral("1101"));
    EXPECT_TRUE(ReadStoredDays(db, QStringLiteral("1101"), {2000, 1, 1}, {2030, 1, 1}, PeriodColumn::None).empty());
    EXPECT_THROW(ReadStoredDays(db, QStringLiteral("9999"), {2000, 1, 1}, {2030, 1, 1}, PeriodColumn::None),
                 DbError);
}
