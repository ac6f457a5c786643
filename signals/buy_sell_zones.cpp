/*
 * Copies each indtrBS row's HP, MP1, MP2 and LP into the zone at IdNo − 1; ReadBuySellZones runs
 * this over zero-filled zones.
 */
#include "buy_sell_zones.h"

#include "fm_fn_db.h"

void LoadBuySellZones(Query& query, BuySellZones& zones)
{
    query.setSql(QStringLiteral("select * from indtrBS order by IdNo"));
    for (query.open(); !query.eof(); query.next()) {
        const qint64 idNo = query.integer(QStringLiteral("IdNo"));
        // An IdNo outside 1 to 6 would index past the six zones, so such rows are skipped.
        if (idNo < 1 || idNo > 6) continue;
        Tfmstk998::tBuySellZone& z = zones[static_cast<std::size_t>(idNo - 1)];
        z.HP = query.real(QStringLiteral("HP"));
        z.MP1 = query.real(QStringLiteral("MP1"));
        z.MP2 = query.real(QStringLiteral("MP2"));
        z.LP = query.real(QStringLiteral("LP"));
    }
    query.close();
}

BuySellZones ReadBuySellZones(Query& query)
{
    BuySellZones zones{};
    LoadBuySellZones(query, zones);
    return zones;
}
