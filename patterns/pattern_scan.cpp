#include "patterns/pattern_scan.h"

#include "patterns/bar_patterns.h"
#include "platform/date_text.h"
#include "store/database.h"
#include "store/securities.h"
#include "store/stock_days.h"

#include <optional>

namespace {

// A stock's accepted days, rounded, with their stored dates; kept from stock to
// stock, so that a scan over the whole market reuses its buffers. A date becomes
// a text only for a find.
struct ScanDays {
    std::vector<StockDay> days;  // dates left empty
    std::vector<datetext::IsoDay> isoDates;

    void clear()
    {
        days.clear();
        isoDates.clear();
    }
    // Gives the number of stored rows skipped as no day.
    int read(Database& db, const QString& code, const QDate& first, const QDate& last)
    {
        return holdChartableDays(db, code, first, last, days, isoDates);
    }
    QString dateText(std::size_t i) const { return datetext::textOfIsoDay(isoDates[i].view()); }

    StkDataList rows(const QString& code) const
    {
        StkDataList rows(days.size());
        for (std::size_t i = 0; i < days.size(); ++i) {
            StkData::tStkData& r = rows[i];
            r.Code = code;
            r.Date = dateText(i);
            r.Open = days[i].Open;
            r.Close = days[i].Close;
            r.High = days[i].High;
            r.Low = days[i].Low;
            r.Volume = days[i].Volume;
            r.Row = static_cast<int>(i) + 1;
        }
        return rows;
    }
};

QString nameAt(std::optional<int> index, const std::vector<BarPattern>& all, RecognizerMode mode)
{
    if (mode != RecognizerMode::ResultText || !index) return {};
    return *index < 0 ? QStringLiteral("無") : all[static_cast<std::size_t>(*index)].Name;
}

}  // namespace

StkDataList LoadScanRows(Database& db, const QString& code, const QDate& first, const QDate& last)
{
    ScanDays scan;
    scan.read(db, code, first, last);
    return scan.rows(code);
}

QString FindKType2Row(const StkDataList& rows, int scanRow, RecognizerMode mode)
{
    return nameAt(matchTwoBarIndex(rows, scanRow), twoBarPatterns(), mode);
}

QString FindKType3Row(const StkDataList& rows, int scanRow, RecognizerMode mode)
{
    return nameAt(matchThreeBarIndex(rows, scanRow), threeBarPatterns(), mode);
}

QStringList defaultScanLines()
{
    // "三陽開泰" is no recogniser's name: it finds nothing.
    return {QStringLiteral("翻空最後包容線"), QStringLiteral("外側三日下跌"), QStringLiteral("外側三日上升"),
            QStringLiteral("上肩帶缺口"),     QStringLiteral("下肩帶缺口"),   QStringLiteral("內困三日翻紅"),
            QStringLiteral("內困三日翻黑"),   QStringLiteral("三陽開泰"),     QStringLiteral("上漲三白"),
            QStringLiteral("下跌三黑")};
}

QStringList scanTargetNames(const QStringList& lines)
{
    QStringList names;
    for (const QString& line : lines) {
        const QString name = line.trimmed();
        if (!name.isEmpty() && name != QStringLiteral("無")) names << name;
    }
    return names;
}

PatternScanResult scanPatterns(Database& db, const PatternScanRequest& request,
                               const std::function<void(const QString& code)>& stockStarted)
{
    PatternScanResult result;
    if (request.Names.isEmpty()) return result;
    // Which of the request's names each pattern answers to: a found pattern is
    // looked up once, whatever the number of names. Several patterns may share a
    // name ("上漲三白", "夜星"), and a name may be asked for twice.
    const std::vector<BarPattern>& patterns = request.Bars == ScanBars::Two ? twoBarPatterns() : threeBarPatterns();
    std::vector<std::vector<int>> namesOf(patterns.size());
    bool anyKnown = false;
    for (std::size_t p = 0; p < patterns.size(); ++p)
        for (int n = 0; n < request.Names.size(); ++n)
            if (patterns[p].Name == request.Names[n]) {
                namesOf[p].push_back(n);
                anyKnown = true;
            }

    // Hits are gathered per name and joined in name order: the order of searching
    // name by name, each name over every stock.
    std::vector<std::vector<PatternHit>> hitsOf(static_cast<std::size_t>(request.Names.size()));
    ScanDays scan;
    QString lastCode;
    std::vector<int> found;
    const KnownSecurities known(db);
    for (const QString& code : request.Codes) {
        if (stockStarted) stockStarted(code);
        scan.clear();
        lastCode = code;
        if (!known.contains(code)) {
            result.Failures.push_back({code, QStringLiteral("查無此證券")});
            continue;
        }
        try {
            if (const int skipped = scan.read(db, code, request.First, request.Last))
                result.Skipped.push_back({code, skipped});
        } catch (const DbError& e) {
            scan.clear();
            result.Failures.push_back({code, QStringLiteral("讀取失敗: ") + e.message()});
            continue;
        }
        if (!anyKnown) continue;
        if (request.Bars == ScanBars::Two)
            matchEveryTwoBar(scan.days, found);
        else
            matchEveryThreeBar(scan.days, found);
        for (std::size_t row = 0; row < found.size(); ++row) {
            if (found[row] < 0) continue;
            for (const int n : namesOf[static_cast<std::size_t>(found[row])])
                hitsOf[static_cast<std::size_t>(n)].push_back({code, scan.dateText(row), request.Names[n]});
        }
    }
    result.LastRows = scan.rows(lastCode);
    for (std::vector<PatternHit>& hits : hitsOf)
        result.Hits.insert(result.Hits.end(), std::make_move_iterator(hits.begin()),
                           std::make_move_iterator(hits.end()));
    return result;
}
