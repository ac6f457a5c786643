#include "buy_sell_zones.h"

#include "fm_fn_db.h"

StoredZones ReadStoredZones(Database& db)
{
    StoredZones stored;
    Query query(db);
    query.setSql(QStringLiteral("select * from indtrBS order by IdNo"));
    for (query.open(); !query.eof(); query.next()) {
        const qint64 idNo = query.integer(QStringLiteral("IdNo"));
        if (idNo < 1 || idNo > 6) continue;
        const auto i = static_cast<std::size_t>(idNo - 1);
        Tfmstk998::tBuySellZone& z = stored.zones[i];
        z.HP = query.real(QStringLiteral("HP"));
        z.MP1 = query.real(QStringLiteral("MP1"));
        z.MP2 = query.real(QStringLiteral("MP2"));
        z.LP = query.real(QStringLiteral("LP"));
        stored.stored[i] = true;
    }
    return stored;
}

void LoadBuySellZones(Database& db, BuySellZones& zones)
{
    const StoredZones stored = ReadStoredZones(db);
    for (std::size_t i = 0; i < zones.size(); ++i)
        if (stored.stored[i]) zones[i] = stored.zones[i];
}

BuySellZones ReadBuySellZones(Database& db) { return ReadStoredZones(db).zones; }

void WriteBuySellZones(Database& db, const BuySellZones& zones)
{
    Query query(db);
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const Tfmstk998::tBuySellZone& z = zones[i];
        query.setSql(QStringLiteral("Update indtrBS set HP=?, MP2=?, MP1=?, LP=? where IdNo=?"),
                     {z.HP, z.MP2, z.MP1, z.LP, static_cast<int>(i) + 1});
        query.execSql();
    }
}
