/*
 * Holds each zone indicator's buy/sell limits: a compile-time table of names and default limits,
 * checked by static_assert to put indicator i+1 at index i, plus reading and writing of the limits
 * in table indtrBS, keyed by IdNo. readStoredZones gathers rows into StoredZones, marking each
 * zone that has a row and falling back to that zone's defaults, with a message, when a limit is no
 * number. applyStoredZones then copies only the marked zones over the caller's, and
 * LoadBuySellZones runs the two in that order.
 */
#include "indicators/buy_sell_zones.h"

#include "platform/message_quote.h"
#include "platform/number_text.h"
#include "store/fm_fn_db.h"

#include <cmath>
#include <optional>

namespace {

// Each indicator's row: an indicator added without its row fails the build.
constexpr std::optional<BuySellZoneInfo> zoneRowOf(ZoneIndicator indicator)
{
    switch (indicator) {
    // Defaults go in the member order readStoredZones fills, HP, MP1, MP2, LP, so 80, 40, 60, 20
    // give HP 80, MP1 40, MP2 60, LP 20.
    case ZoneIndicator::DIF: return BuySellZoneInfo{ZoneIndicator::DIF, "DIF", "MACD", {80, 40, 60, 20}};
    case ZoneIndicator::KD: return BuySellZoneInfo{ZoneIndicator::KD, "KD", "KD指標", {80, 40, 60, 20}};
    case ZoneIndicator::MTM: return BuySellZoneInfo{ZoneIndicator::MTM, "MTM", "MTM動量指標", {80, 40, 60, 20}};
    case ZoneIndicator::RSI: return BuySellZoneInfo{ZoneIndicator::RSI, "RSI", "RSI", {80, 40, 60, 20}};
    case ZoneIndicator::WR: return BuySellZoneInfo{ZoneIndicator::WR, "WR", "威廉指標", {80, 40, 60, 20}};
    case ZoneIndicator::BIAS: return BuySellZoneInfo{ZoneIndicator::BIAS, "BIAS", "乖離率", {5, -1, 1, -4.5}};
    }
    return std::nullopt;
}

constexpr std::array<BuySellZoneInfo, kZoneIndicatorCount> zoneRows()
{
    std::array<BuySellZoneInfo, kZoneIndicatorCount> rows{};
    // value() on an empty optional cannot be evaluated at compile time, so a value from 1 to
    // kZoneIndicatorCount without a row stops the static_assert below from compiling.
    for (std::size_t i = 0; i < kZoneIndicatorCount; ++i)
        rows[i] = zoneRowOf(static_cast<ZoneIndicator>(i + 1)).value();
    return rows;
}

constexpr bool zoneRowsInTheirPlaces()
{
    const std::array<BuySellZoneInfo, kZoneIndicatorCount> rows = zoneRows();
    for (std::size_t i = 0; i < kZoneIndicatorCount; ++i)
        if (rows[i].indicator != static_cast<ZoneIndicator>(i + 1)) return false;
    return true;
}
static_assert(zoneRowsInTheirPlaces(), "a zone indicator's row carries another indicator");
static_assert(!zoneRowOf(static_cast<ZoneIndicator>(kZoneIndicatorCount + 1)),
              "a zone indicator lies past kZoneIndicatorCount");

}  // namespace

const std::array<BuySellZoneInfo, kZoneIndicatorCount> kBuySellZoneInfo = zoneRows();

const std::array<const char*, 4> kZoneLimitNames{"買超區", "盤整區上檔", "盤整區下檔", "賣超區"};

namespace {

const char* const kZoneTable = "indtrBS";
// The stored columns of the limits, in the order of kZoneLimitNames.
const std::array<const char*, 4> kLimitColumns{"HP", "MP2", "MP1", "LP"};

// The zone of a row's IdNo, or nothing for an IdNo that is no whole number from 1 to kZoneIndicatorCount.
std::optional<std::size_t> zoneOf(const Query& query)
{
    const QString column = QStringLiteral("IdNo");
    if (query.isNull(column)) return std::nullopt;
    const double idNo = query.real(column);
    // A NaN fails only the floor test, since NaN never equals itself; 3.0 gives index 2, while 0,
    // 2.5 or a value past the count give nothing.
    if (idNo < 1 || idNo > static_cast<double>(kZoneIndicatorCount) || idNo != std::floor(idNo)) return std::nullopt;
    return static_cast<std::size_t>(idNo) - 1;
}

// A stored limit: a number, or a text that reads as one.
std::optional<double> limitOf(const Query& query, const QString& column)
{
    // The text must read as a number before real() is taken, so a stored text that is not one is
    // refused instead of converted; an infinite or NaN value is refused too.
    if (query.isNull(column) || !numtext::parse(query.text(column))) return std::nullopt;
    const double value = query.real(column);
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

StoredZones readStoredZones(Database& db)
{
    StoredZones stored;
    if (!db.tableExists(QString::fromLatin1(kZoneTable))) {
        stored.tableMissing = true;
        return stored;
    }
    Query query(db);
    query.setSql(QStringLiteral("select * from indtrBS order by IdNo"));
    // Rows come in IdNo order, and a later row for the same zone replaces an earlier one.
    for (query.open(); !query.eof(); query.next()) {
        const std::optional<std::size_t> zone = zoneOf(query);
        if (!zone) continue;
        std::array<double, 4> limits{};
        QString refusal;
        // Reading stops at the first limit refused, and one refused limit sends the whole zone to
        // its defaults, not just that limit.
        for (std::size_t k = 0; k < limits.size() && refusal.isEmpty(); ++k) {
            const QString column = QString::fromLatin1(kLimitColumns[k]);
            if (const std::optional<double> value = limitOf(query, column)) {
                limits[k] = *value;
                continue;
            }
            const QString name = QString::fromUtf8(kBuySellZoneInfo[*zone].caption);
            refusal = QStringLiteral("買賣超區設定中%1的%2(%3)%4不是數字,改用%1的預設值。")
                          .arg(name, QString::fromUtf8(kZoneLimitNames[k]), column,
                               messagetext::quote(query.isNull(column) ? QString() : query.text(column)));
        }
        // A refused zone still counts as stored, so applying writes its defaults over the caller's
        // values.
        stored.stored[*zone] = true;
        if (!refusal.isEmpty()) {
            stored.zones[*zone] = kBuySellZoneInfo[*zone].defaults;
            stored.refused << refusal;
            continue;
        }
        // The columns were read as HP, MP2, MP1, LP; the swap puts them in member order.
        stored.zones[*zone] = {limits[0], limits[2], limits[1], limits[3]};  // HP, MP1, MP2, LP
    }
    return stored;
}

QString zoneReadingProblem(const StoredZones& stored)
{
    // Empty when the table exists and every limit was read; otherwise the missing table, or one
    // refusal per line.
    if (stored.tableMissing)
        return QStringLiteral("資料庫中沒有買賣超區設定的資料表 %1。").arg(QLatin1String(kZoneTable));
    return stored.refused.join(QLatin1Char('\n'));
}

void applyStoredZones(const StoredZones& stored, BuySellZones& zones)
{
    for (std::size_t i = 0; i < zones.size(); ++i)
        if (stored.stored[i]) zones[i] = stored.zones[i];
}

void LoadBuySellZones(Database& db, BuySellZones& zones) { applyStoredZones(readStoredZones(db), zones); }

void writeBuySellZones(Database& db, const BuySellZones& zones)
{
    Query query(db);
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const tBuySellZone& z = zones[i];
        const int idNo = static_cast<int>(i) + 1;
        query.setSql(QStringLiteral("select count(*) from indtrBS where IdNo=?"), {idNo});
        query.open();
        // The count comes back as text; anything but "0" means a row exists and is updated,
        // keeping its IdName, while a new row gets the table's idName.
        const bool stored = query.firstText() != QLatin1String("0");
        query.close();
        if (stored)
            query.setSql(QStringLiteral("Update indtrBS set HP=?, MP2=?, MP1=?, LP=? where IdNo=?"),
                         {z.HP, z.MP2, z.MP1, z.LP, idNo});
        else
            query.setSql(
                QStringLiteral("insert into indtrBS (IdNo, IdName, HP, MP2, MP1, LP) values (?, ?, ?, ?, ?, ?)"),
                {idNo, QString::fromLatin1(kBuySellZoneInfo[i].idName), z.HP, z.MP2, z.MP1, z.LP});
        query.execSql();
    }
}
