#include "user_patterns.h"

#include "candle_grading.h"
#include "fm_fn_db.h"
#include "number_text.h"
#include "text_grid.h"
#include "tfmstk998.h"

#include <stdexcept>
#include <vector>

using candle::round2;

namespace {

using KeyChars = std::array<char, 21>;

// A bar code's three characters.
void barCodeChars(int day, double open, double close, char* out)
{
    const double o = round2(open);
    const double c = round2(close);
    out[0] = static_cast<char>('0' + day);
    if (c == o) {
        out[1] = 'E';
        out[2] = '0';
        return;
    }
    static const char kSize[] = {'L', 'M', 'S'};
    out[1] = kSize[static_cast<int>(candle::gradeBody(round2(c > o ? c - o : o - c), candle::DayLimit(c)))];
    out[2] = c > o ? '1' : '2';
}

// The twelve comparison digits after the three bar codes.
void compareDigits(const std::array<double, 6>& p, char* out)
{
    enum { C1, C2, C3, O1, O2, O3 };
    static constexpr int kPairs[12][2] = {{C2, C1}, {C2, O1}, {O2, C1}, {O2, O1}, {C3, C2}, {C3, O2},
                                          {O3, C2}, {O3, O2}, {C3, C1}, {C3, O1}, {O3, C1}, {O3, O1}};
    for (const auto& [first, second] : kPairs) *out++ = p[first] > p[second] ? '1' : p[first] == p[second] ? '2' : '3';
}

}  // namespace

QString BarCode(int day, double open, double close)
{
    char code[3];
    barCodeChars(day, open, close, code);
    return QString::fromLatin1(code, 3);
}

QString KTypeId(const std::array<QString, 3>& barCodes, const std::array<double, 6>& p)
{
    char digits[12];
    compareDigits(p, digits);
    return barCodes[0] + barCodes[1] + barCodes[2] + QString::fromLatin1(digits, 12);
}

QString CandleCompareCode(const Tfmstk998& shared)
{
    return KTypeId(shared.UserPatternBarCodes, shared.CandleComparePrices);
}

std::optional<QString> MatchUserPattern(const StkDataList& bars, int selected, Tfmstk998& shared)
{
    if (selected < 2 || selected >= static_cast<int>(bars.size())) return std::nullopt;
    KeyChars key;
    for (int day = 1; day <= 3; ++day) {
        const StkData::tStkData& bar = bars[selected - 3 + day];
        shared.CandleComparePrices[day - 1] = round2(bar.Close);
        shared.CandleComparePrices[day + 2] = round2(bar.Open);
        barCodeChars(day, bar.Open, bar.Close, &key[3 * (day - 1)]);
        shared.UserPatternBarCodes[day - 1] = QString::fromLatin1(&key[3 * (day - 1)], 3);
    }
    compareDigits(shared.CandleComparePrices, &key[9]);
    const std::string_view keyView(key.data(), key.size());
    const TextGrid& grid = shared.PatternGrid;
    for (int row = 1; row <= grid.maxRows(); ++row) {
        if (grid.cellUtf8(1, row) != keyView) continue;
        // A pattern without a name would be found and show nothing: it waits in
        // the editor's list to be named or deleted.
        QString name = grid.cell(2, row);
        if (!name.trimmed().isEmpty()) return name;
    }
    return QStringLiteral("無");
}

std::vector<UserPatternRow> ReadUserPatterns(Database& db)
{
    std::vector<UserPatternRow> rows;
    Query q(db);
    q.setSql(QStringLiteral("select * from MyKType"));
    q.open();
    for (; !q.eof(); q.next())
        rows.push_back({q.text(QStringLiteral("KMId")), q.text(QStringLiteral("KTypeID")),
                        q.text(QStringLiteral("KTypeName")), q.text(QStringLiteral("KContent")),
                        q.real(QStringLiteral("K1Top")), q.real(QStringLiteral("K2Top")),
                        q.real(QStringLiteral("K3Top"))});
    q.close();
    return rows;
}

void LoadPatternGrid(Database& db, TextGrid& grid)
{
    const std::vector<UserPatternRow> rows = ReadUserPatterns(db);
    if (grid.maxCols() < 7) grid.setMaxCols(7);
    grid.setMaxRows(static_cast<int>(rows.size()));
    for (int n = 1; n <= static_cast<int>(rows.size()); ++n) {
        const UserPatternRow& r = rows[n - 1];
        const QString cells[7] = {r.KTypeId,
                                  r.KTypeName,
                                  r.KContent,
                                  numtext::shortest(r.K1Top),
                                  numtext::shortest(r.K2Top),
                                  numtext::shortest(r.K3Top),
                                  r.KMId};
        for (int col = 1; col <= 7; ++col) grid.setCell(col, n, cells[col - 1]);
    }
}

int NextKeyValue(Database& db, const QString& sql)
{
    Query q(db);
    q.setSql(sql);
    q.open();
    const bool hasRow = !q.eof();
    const QString text = hasRow ? q.firstText().trimmed() : QString();
    q.close();
    if (!hasRow) return 0;
    if (text.isEmpty()) return 1;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok) throw std::runtime_error(QStringLiteral("'%1' 不是有效的整數值").arg(text).toStdString());
    return value + 1;
}

QString ZeroPadText(const QString& text, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), QLatin1Char('0')) + text;
}

void InsertUserPattern(Database& db, const UserPatternRow& row)
{
    Query q(db);
    q.setSql(QStringLiteral("insert into MyKType (KMId, KTypeId, KTypeName, KContent, K1Top, K2Top, K3Top) "
                            "values (?, ?, ?, ?, ?, ?, ?)"),
             {row.KMId, row.KTypeId, row.KTypeName, row.KContent, row.K1Top, row.K2Top, row.K3Top});
    q.execSql();
}

void DeleteUserPattern(Database& db, const QString& kmId)
{
    Query q(db);
    q.setSql(QStringLiteral("delete from MyKType where KMId = ?"), {kmId});
    q.execSql();
}

namespace {

// Stores the row under the key after the highest, inside the caller's transaction:
// the key is taken and used under one write lock, so two writers never share it.
QString insertUnderNextKey(Database& db, UserPatternRow row)
{
    row.KMId = ZeroPadText(QString::number(NextKeyValue(db, kHighestPatternKeySql)), 5);
    InsertUserPattern(db, row);
    return row.KMId;
}

}  // namespace

QString AddUserPattern(Database& db, const UserPatternRow& row)
{
    Transaction t(db);
    const QString key = insertUnderNextKey(db, row);
    t.commit();
    return key;
}

QString ReplaceUserPattern(Database& db, const QString& oldKMId, const UserPatternRow& row)
{
    Transaction t(db);
    DeleteUserPattern(db, oldKMId);
    const QString key = insertUnderNextKey(db, row);
    t.commit();
    return key;
}
