/*
 * Builds the 21-character keys of the user's three-bar patterns, matches bars against them and
 * keeps table MyKType. barCodeChars and compareDigits write the key's characters; BarCode, KTypeId
 * and matchUserPattern put them together, the last comparing the three bars ending at a chosen
 * index with the rows that LoadPatternGrid copies from readUserPatterns. Adding or replacing a
 * pattern reads every stored KMId, takes the next number from NextKeyValue and inserts, all inside
 * one transaction.
 */
#include "patterns/user_patterns.h"

#include "patterns/candle_grading.h"
#include "platform/number_text.h"
#include "platform/text_grid.h"
#include "store/fm_fn_db.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

using candle::round2;

namespace {

using KeyChars = std::array<char, 21>;

// A bar code's three characters.
void barCodeChars(int day, double open, double close, char* out)
{
    // Both prices are rounded first, so the equality test and the body size use the same values as
    // the comparison digits, which matchUserPattern also rounds.
    const double o = round2(open);
    const double c = round2(close);
    // Day 2 gives '2'; callers pass days 1 to 3.
    out[0] = static_cast<char>('0' + day);
    if (c == o) {
        out[1] = 'E';
        out[2] = '0';
        return;
    }
    // The body is the absolute difference of the rounded prices, rounded again, graded against the
    // limit that DayLimit gives for the close.
    switch (candle::gradeBody(round2(c > o ? c - o : o - c), candle::DayLimit(c))) {
    case candle::BodyGrade::Long: out[1] = 'L'; break;
    case candle::BodyGrade::Medium: out[1] = 'M'; break;
    case candle::BodyGrade::Short: out[1] = 'S'; break;
    }
    // Reached only when close and open differ, so '0' stays with 'E'.
    out[2] = c > o ? '1' : '2';
}

// The twelve comparison digits after the three bar codes.
void compareDigits(const std::array<double, 6>& p, char* out)
{
    enum { C1, C2, C3, O1, O2, O3 };
    // Four pairs set bar 2 against bar 1, four set bar 3 against bar 2 and four set bar 3 against
    // bar 1; with C2 = 10.5 and C1 = 10.0 the first digit is '1'.
    static constexpr int kPairs[12][2] = {{C2, C1}, {C2, O1}, {O2, C1}, {O2, O1}, {C3, C2}, {C3, O2},
                                          {O3, C2}, {O3, O2}, {C3, C1}, {C3, O1}, {O3, C1}, {O3, O1}};
    for (const auto& [first, second] : kPairs) *out++ = p[first] > p[second] ? '1' : p[first] == p[second] ? '2' : '3';
}

}  // namespace

QString BarCode(int day, double open, double close)
{
    char code[3];
    barCodeChars(day, open, close, code);
    // The three characters carry no terminator, so the length is given.
    return QString::fromLatin1(code, 3);
}

QString KTypeId(const std::array<QString, 3>& barCodes, const std::array<double, 6>& p)
{
    char digits[12];
    compareDigits(p, digits);
    return barCodes[0] + barCodes[1] + barCodes[2] + QString::fromLatin1(digits, 12);
}

QString CandleCompareCode(const UserPatternSlice& slice)
{
    return KTypeId(slice.UserPatternBarCodes, slice.CandleComparePrices);
}

std::optional<QString> matchUserPattern(const StkDataList& bars, int selected, const UserPatternSlice& slice)
{
    // Days 1 to 3 are bars selected-2 to selected: selected = 2 reads bars 0, 1 and 2, while 0, 1
    // or an index past the end return no value before anything is written.
    if (selected < 2 || selected >= static_cast<int>(bars.size())) return std::nullopt;
    // Nine bar-code characters and twelve digits fill all 21; there is no terminator, so the view
    // below takes the full size.
    KeyChars key;
    for (int day = 1; day <= 3; ++day) {
        const StkData::tStkData& bar = bars[selected - 3 + day];
        // Closes go to slots 0 to 2 and opens to 3 to 5, the C1..O3 order that compareDigits
        // expects.
        slice.CandleComparePrices[day - 1] = round2(bar.Close);
        slice.CandleComparePrices[day + 2] = round2(bar.Open);
        barCodeChars(day, bar.Open, bar.Close, &key[3 * (day - 1)]);
        slice.UserPatternBarCodes[day - 1] = QString::fromLatin1(&key[3 * (day - 1)], 3);
    }
    compareDigits(slice.CandleComparePrices, &key[9]);
    const std::string_view keyView(key.data(), key.size());
    const TextGrid& grid = slice.PatternGrid;
    // Grid rows count from 1; column 1 holds the key and column 2 the name, as LoadPatternGrid
    // writes them.
    for (int row = 1; row <= grid.maxRows(); ++row) {
        if (grid.cellUtf8(1, row) != keyView) continue;
        // A pattern without a name would be found and show nothing: it waits in
        // the editor's list to be named or deleted.
        QString name = grid.cell(2, row);
        if (!name.trimmed().isEmpty()) return name;
    }
    // "無" means the bars were read but no named pattern matched, unlike the empty result for too
    // few bars.
    return QStringLiteral("無");
}

std::vector<UserPatternRow> readUserPatterns(Database& db)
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
    // Every row is read before the grid is touched, so a read that throws leaves the grid
    // unchanged.
    const std::vector<UserPatternRow> rows = readUserPatterns(db);
    // Columns only widen, while the row count is set exactly, so rows left from an earlier, longer
    // load go.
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

namespace {

// A key's number when its text, trimmed, is only digits of a number from 1 to the
// largest 64-bit number.
std::optional<qint64> countedKey(const QString& key)
{
    const QString digits = key.trimmed();
    if (digits.isEmpty()) return std::nullopt;
    qint64 value = 0;
    for (const QChar ch : digits) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return std::nullopt;
        if (__builtin_mul_overflow(value, 10, &value) || __builtin_add_overflow(value, ch.unicode() - '0', &value))
            return std::nullopt;
    }
    // "0" or "000" reads as zero and does not count; a '-' fails the digit test above, and a
    // number past the 64-bit maximum fails the overflow checks.
    if (value < 1) return std::nullopt;
    return value;
}

}  // namespace

NextKey NextKeyValue(const QStringList& storedKeys)
{
    NextKey next;
    // Starting at 0 makes the result 1 when no key counts.
    qint64 largest = 0;
    for (const QString& key : storedKeys) {
        const std::optional<qint64> value = countedKey(key);
        if (!value)
            ++next.Skipped;
        else
            largest = std::max(largest, *value);
    }
    // When the largest key is the 64-bit maximum, adding one would overflow, so Value stays empty.
    // Keys "00003", "abc" and "7" give Value 8 and Skipped 1.
    if (largest < std::numeric_limits<qint64>::max()) next.Value = largest + 1;
    return next;
}

QString ZeroPadText(const QString& text, int width)
{
    // ZeroPadText("8", 5) gives "00008"; "123456" comes back unchanged.
    return text.size() >= width ? text : QString(width - text.size(), QLatin1Char('0')) + text;
}

void insertUserPattern(Database& db, const UserPatternRow& row)
{
    Query q(db);
    q.setSql(QStringLiteral("insert into MyKType (KMId, KTypeId, KTypeName, KContent, K1Top, K2Top, K3Top) "
                            "values (?, ?, ?, ?, ?, ?, ?)"),
             {row.KMId, row.KTypeId, row.KTypeName, row.KContent, row.K1Top, row.K2Top, row.K3Top});
    q.execSql();
}

void deleteUserPattern(Database& db, const QString& kmId)
{
    Query q(db);
    q.setSql(QStringLiteral("delete from MyKType where KMId = ?"), {kmId});
    q.execSql();
}

namespace {

// Stores the row under the next key, inside the caller's transaction: the key is
// taken and used under one write lock, so two writers never share it.
StoredPattern insertUnderNextKey(Database& db, UserPatternRow row)
{
    QStringList keys;
    for (const UserPatternRow& stored : readUserPatterns(db)) keys << stored.KMId;
    const NextKey next = NextKeyValue(keys);
    if (!next.Value)
        throw std::runtime_error(QStringLiteral("自訂K線型態的序號已用到最大值 %1,無法再新增;請先刪除序號最大的型態。")
                                     .arg(std::numeric_limits<qint64>::max())
                                     .toStdString());
    // Keys past 99999 simply grow longer; padding does not change how they count, since countedKey
    // reads them as numbers.
    row.KMId = ZeroPadText(QString::number(*next.Value), 5);
    insertUserPattern(db, row);
    return {row.KMId, next.Skipped};
}

}  // namespace

StoredPattern addUserPattern(Database& db, const UserPatternRow& row)
{
    // commit is reached only when every step has returned; a throw leaves the transaction
    // uncommitted.
    Transaction t(db);
    StoredPattern stored = insertUnderNextKey(db, row);
    t.commit();
    return stored;
}

StoredPattern replaceUserPattern(Database& db, const QString& oldKMId, const UserPatternRow& row)
{
    Transaction t(db);
    // The delete comes first, so the old key no longer counts: replacing the largest key 5 when
    // the next is 4 stores the new row under 5 again.
    deleteUserPattern(db, oldKMId);
    StoredPattern stored = insertUnderNextKey(db, row);
    t.commit();
    return stored;
}
