#include "day_file_importer.h"

#include "database.h"
#include "import_error.h"
#include "import_observer.h"
#include "stock_table.h"

namespace {

// Enough page cache for the working pages of every security's table and index
// (some 3,600 b-trees), so that a file's inserts do not read pages back; the
// savepoint of a replaced stock-day keeps its page copies in memory.
const QString kConnectionSettings = QStringLiteral("PRAGMA cache_size=-131072; PRAGMA temp_store=MEMORY");

const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");

}  // namespace

DayFileImporter::DayFileImporter(Database& db, ImportObserver* observer)
    : DayFileImporter(db, observer, Options())
{
}

DayFileImporter::DayFileImporter(Database& db, ImportObserver* observer, Options options)
    : db_(db), observer_(observer), options_(options), writer_(db)
{
    static ImportObserver silent;
    if (!observer_) observer_ = &silent;
    db_.exec(kConnectionSettings);
}

DayFileImporter::~DayFileImporter()
{
    commitKeepingStored();
}

void DayFileImporter::importFile(const QString& path)
{
    ParseDailyFile(DailyCloseFile::read(path).lines(), path);
}

void DayFileImporter::ParseDailyFile(const QStringList& lines, const QString& source)
{
    if (!group_) group_ = std::make_unique<Transaction>(db_);
    observer_->fileStarted(static_cast<int>(lines.size()));
    try {
        parseLines(lines);
    } catch (const ImportError& e) {
        observer_->fileFinished();
        commitKeepingStored();
        if (source.isEmpty()) throw;
        throw ImportError(QStringLiteral("%1: %2").arg(source, e.message()));
    } catch (...) {
        observer_->fileFinished();
        commitKeepingStored();
        throw;
    }
    observer_->fileFinished();
    if (++filesInGroup_ >= options_.filesPerCommit) finish();
}

void DayFileImporter::parseLines(const QStringList& lines)
{
    DailyCloseFile::Header header;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        try {
            if (i == 0) {
                header = DailyCloseFile::parseHeader(line);
                if (!options_.maintenance)
                    observer_->logLine(QStringLiteral("正在轉換 ") + header.Date + QStringLiteral(" 收盤資料 ..."));
                continue;
            }
            const StkInfo::tStkData day = DailyCloseFile::parseStockLine(line, header, !options_.maintenance);
            // A security without trades that day: nothing stored, listed or counted.
            if (day.Open == 0 && day.Close == 0 && day.High == 0 && day.Low == 0) continue;
            if (StoreStockDay(day) == kNo && !options_.maintenance)
                observer_->logLine(day.Date + QStringLiteral(" - ") + day.Code + QStringLiteral(" 轉檔錯誤!"));
            observer_->lineStored(line, static_cast<int>(i + 1));
        } catch (const ImportError& e) {
            throw ImportError(QStringLiteral("line %1: %2").arg(i + 1).arg(e.message()));
        }
    }
}

QString DayFileImporter::StoreStockDay(const StkInfo::tStkData& day)
{
    // The maintenance variant gives no answer: what cannot be stored ends it.
    auto cannotStore = [this, &day](const QString& why) {
        if (options_.maintenance)
            throw ImportError(QStringLiteral("%1 - %2: %3").arg(day.Date, day.Code, why));
        return kNo;
    };
    if (!stocktable::isValidCode(day.Code)) return cannotStore(QStringLiteral("invalid security code"));

    const bool known = writer_.isKnown(day.Code);
    if (!known && !writer_.addSecurity(day.Code, day.Name)) return cannotStore(QStringLiteral("cannot create its table"));
    try {
        const int stored = known && options_.mode == ImportMode::ReplaceDay ? writer_.rowsOfDay(day.Code, day.Date) : 0;
        if (stored == 0) {
            writer_.insertDay(day.Code, day);
        } else if (stored == 1) {
            // Replacing the one row in place is a single statement: when it fails
            // the old row stays as it was.
            writer_.updateDay(day.Code, day);
        } else {
            // Several rows of the day (from "直接更新"): the delete and the insert
            // land together, so a failed insert keeps the old rows.
            Savepoint unit(db_);
            writer_.deleteDay(day.Code, day.Date);
            writer_.insertDay(day.Code, day);
            unit.release();
        }
    } catch (const DbError& e) {
        return cannotStore(e.message());
    }
    if (options_.updateNames) {
        try {
            writer_.updateName(day.Code, day.Name);
        } catch (const DbError&) {
            if (!nameFailureReported_) observer_->nameUpdateFailed();
            nameFailureReported_ = true;
        }
    }
    return kYes;
}

void DayFileImporter::finish()
{
    filesInGroup_ = 0;
    if (!group_) return;
    std::unique_ptr<Transaction> group = std::move(group_);
    group->commit();
}

void DayFileImporter::commitKeepingStored() noexcept
{
    try {
        finish();
    } catch (const std::exception&) {
        // The commit failed: SQLite has rolled the group back; the caller is
        // already on its failure road.
    }
}
