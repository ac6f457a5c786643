// A security's bars of each kind read through the cores alone, and a security that
// cannot be read reported, not thrown.
#include "indicators/period_bars.h"
#include "platform/date_text.h"
#include "store/database.h"
#include "store/fm_fn_db.h"
#include "store/stock_table.h"
#include "tests/support/test_workdir.h"

#include <gtest/gtest.h>

namespace {

const QString kStock = QStringLiteral("3001");
const QString kMissing = QStringLiteral("3025");

// A security of 120 trading days; "3025" is listed in no table at all.
class OneStock : public ::testing::Test {
protected:
    OneStock() : db(dir.file(QString::fromLatin1(kDatabaseFile)))
    {
        Database& d = db.ADOConnection1;
        Transaction t(d);
        stocktable::ensure(d, kStock);
        auto insert =
            d.prepare(QStringLiteral("insert into %1 values (?, ?, ?, ?, ?, ?, ?, ?)").arg(stocktable::quoted(kStock)));
        QDate day(2024, 1, 2);
        for (int k = 0; k < 120; ++k, day = day.addDays(1)) {
            while (day.dayOfWeek() > 5) day = day.addDays(1);
            const double close = 10 + (k % 7) * 0.5;
            const QVariantList row{datetext::toIso(day), close - 0.25, close, close + 1, close - 1, 1000 + k,
                                   day.weekNumber(),     day.month()};
            insert->reset();
            for (int c = 0; c < row.size(); ++c) insert->bind(c + 1, row[c]);
            insert->run();
        }
        t.commit();
    }

    TestWorkdir dir;
    TfmFnDb db;
};

TEST_F(OneStock, WeeksAndMonthsMergeAsTheChartsDo)
{
    // 120 trading days from 2024/01/02 end on 2024/06/17: six months, the last open.
    const BarLoad months = readBarsOfKind(db.ADOConnection1, PeriodKind::Monthly, kStock, QDate(2024, 1, 1),
                                          QDate(2024, 3, 1), QDate(2024, 12, 31));
    ASSERT_TRUE(months.Error.isEmpty());
    ASSERT_EQ(months.Bars.size(), 6u);
    EXPECT_EQ(months.Bars[0].Bar.Date, QStringLiteral("2024/01/31"));
    EXPECT_DOUBLE_EQ(months.Bars[0].Bar.Open, 9.75);  // the first day's open
    EXPECT_FALSE(months.Bars[0].Visible);             // February starts before the view's 2024/03/01
    EXPECT_TRUE(months.Bars[1].Visible);              // March starts on it
    EXPECT_TRUE(months.Bars[5].Visible);

    const BarLoad missing = readBarsOfKind(db.ADOConnection1, PeriodKind::Weekly, kMissing, QDate(2024, 1, 1),
                                           QDate(2024, 1, 1), QDate(2024, 12, 31));
    EXPECT_FALSE(missing.Error.isEmpty());
    EXPECT_TRUE(missing.Bars.empty());
}

}  // namespace
