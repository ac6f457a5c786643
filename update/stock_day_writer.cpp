#include "stock_day_writer.h"

#include "database.h"
#include "date_text.h"
#include "stock_table.h"

const QString& StockDayWriter::isoDate(const QString& date)
{
    if (date != lastDate_) {
        lastDate_ = date;
        lastIso_ = datetext::isoFromText(date);
    }
    return lastIso_;
}

Statement& StockDayWriter::statement(const QString& code, Kind kind)
{
    TableStatements& st = tables_[code];
    std::shared_ptr<Statement>& slot = kind == Kind::RowsOfDay   ? st.rowsOfDay
                                       : kind == Kind::DeleteDay ? st.deleteDay
                                       : kind == Kind::InsertDay ? st.insertDay
                                                                 : st.updateDay;
    if (!slot) {
        const QString table = stocktable::quoted(code);
        switch (kind) {
        case Kind::RowsOfDay:
            slot = db_.prepare(QStringLiteral("select count(*) from %1 where 日期=?1").arg(table));
            break;
        case Kind::UpdateDay:
            slot = db_.prepare(QStringLiteral("update %1 set 開盤價=?2, 收盤價=?3, 最高價=?4, 最低價=?5, 總量=?6, 週別=?7, "
                                              "月別=?8 where 日期=?1")
                                   .arg(table));
            break;
        case Kind::DeleteDay:
            slot = db_.prepare(QStringLiteral("delete from %1 where 日期=?1").arg(table));
            break;
        case Kind::InsertDay:
            slot = db_.prepare(QStringLiteral("insert into %1 values(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)").arg(table));
            break;
        }
    }
    return *slot;
}

bool StockDayWriter::isKnown(const QString& code)
{
    if (known_.contains(code)) return true;
    auto st = db_.prepare(QStringLiteral("select 1 from 證券別 where 證券編號=?1"));
    st->bind(1, code);
    const bool found = st->step();
    st->reset();
    if (found) known_.insert(code);
    return found;
}

int StockDayWriter::rowsOfDay(const QString& code, const QString& date)
{
    Statement& st = statement(code, Kind::RowsOfDay);
    st.bind(1, isoDate(date));
    st.step();
    const int rows = static_cast<int>(st.integer(0));
    st.reset();
    return rows;
}

bool StockDayWriter::addSecurity(const QString& code, const QString& name)
{
    Savepoint unit(db_);
    auto st = db_.prepare(QStringLiteral("insert into 證券別 values(?1, ?2, '3')"));
    st->bind(1, code);
    st->bind(2, name);
    st->run();
    try {
        stocktable::ensure(db_, code);
    } catch (const DbError&) {
        return false;  // the unit rolls the row back
    }
    unit.release();
    known_.insert(code);
    return true;
}

void StockDayWriter::deleteDay(const QString& code, const QString& date)
{
    Statement& st = statement(code, Kind::DeleteDay);
    st.bind(1, isoDate(date));
    st.run();
}

void StockDayWriter::insertDay(const QString& code, const StkInfo::tStkData& day)
{
    runWithDay(statement(code, Kind::InsertDay), day);
}

void StockDayWriter::updateDay(const QString& code, const StkInfo::tStkData& day)
{
    runWithDay(statement(code, Kind::UpdateDay), day);
}

void StockDayWriter::runWithDay(Statement& st, const StkInfo::tStkData& day)
{
    st.bind(1, isoDate(day.Date));
    st.bind(2, day.Open);
    st.bind(3, day.Close);
    st.bind(4, day.High);
    st.bind(5, day.Low);
    st.bind(6, day.Volume);
    st.bind(7, day.Week);
    st.bind(8, day.Month);
    st.run();
}

void StockDayWriter::insertDayWithoutWeekMonth(const QString& code, const StkInfo::tStkData& day)
{
    auto st = db_.prepare(QStringLiteral("insert into %1 values(?1, ?2, ?3, ?4, ?5, ?6)").arg(stocktable::quoted(code)));
    st->bind(1, isoDate(day.Date));
    st->bind(2, day.Open);
    st->bind(3, day.Close);
    st->bind(4, day.High);
    st->bind(5, day.Low);
    st->bind(6, day.Volume);
    st->run();
}

void StockDayWriter::updateName(const QString& code, const QString& name)
{
    auto st = db_.prepare(QStringLiteral("update 證券別 set 證券名稱=?1 where 證券編號=?2"));
    st->bind(1, name);
    st->bind(2, code);
    st->run();
}

int StockDayWriter::columnCount(const QString& table)
{
    stocktable::quoted(table);  // the same check as every other use of a code as a name
    auto st = db_.prepare(QStringLiteral("select count(*) from pragma_table_info(?1)"));
    st->bind(1, table);
    st->step();
    const int count = static_cast<int>(st->integer(0));
    st->reset();
    return count;
}
