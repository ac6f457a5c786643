#include "update/day_file_importer.h"

#include "platform/date_text.h"
#include "store/database.h"
#include "store/stock_table_writer.h"
#include "update/import_error.h"
#include "update/import_observer.h"

#include <algorithm>
#include <climits>

namespace {

// Enough page cache for the working pages of every security's table and index
// (some 3,600 b-trees), so that a group's writes do not read pages back. The
// write-ahead log is checkpointed once, when the import ends, or when it passes
// the limit (in pages): a checkpoint after every group would copy the same pages
// into the database file again and again.
const QString kConnectionSettings =
    QStringLiteral("PRAGMA cache_size=-131072; PRAGMA temp_store=MEMORY; PRAGMA wal_autocheckpoint=65536");
// SQLite's own default, for the rest of the program's run.
const QString kAfterImport = QStringLiteral("PRAGMA wal_autocheckpoint=1000");

const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");
const QString kNewSecurityName = QStringLiteral("新股");

bool isBig5Text(const QString& name) { return !name.contains(QChar::ReplacementCharacter); }

// "<file> 第 <n> 行:" before a message about one line; lines count from the header.
QString atLine(const QString& source, int line)
{
    const QString where = QStringLiteral("第 %1 行:").arg(line + 1);
    return source.isEmpty() ? where : source + QLatin1Char(' ') + where;
}

}  // namespace

struct DayFileImporter::StockDay {
    int line = 0;  // index in its file, the header being 0
    int security = 0;
    double open = 0;
    double close = 0;
    double high = 0;
    double low = 0;
    qint64 volume = 0;
    QString name;  // blanks trimmed, "新股" when empty; U+FFFD where it is no Big5 text
    bool stored = false;
};

struct DayFileImporter::PendingFile {
    QString source;
    bool fromBytes = false;
    DailyCloseFile bytes;
    QStringList text;
    // False for a file that could not be read, and for the one stock-day of
    // StoreStockDay: nothing of it is reported.
    bool reported = true;
    qsizetype lineCount = 0;
    bool headerRead = false;
    DailyCloseFile::Header header;
    QByteArray isoDate;
    std::vector<StockDay> days;  // the stock lines with a price, in file order
    // What ended the parse, at which line; the lines before it are stored.
    QString failure;
    int failedLine = 0;

    QString line(qsizetype i) const { return fromBytes ? bytes.line(i) : text[i]; }
};

struct DayFileImporter::Security {
    QString code;
    // The name bytes last met and their text: a security's name is the same day
    // after day, so it is decoded once.
    std::string nameBytes;
    QString name;
    bool nameDecoded = false;
    // The group's stock-days of the security: (file in the group, index in its days).
    int group = -1;
    std::vector<std::pair<int, int>> days;
    bool writable = false;
};

// A place in the group: stock-days before it are stored, from it on not.
struct DayFileImporter::Position {
    int file = INT_MAX;
    int line = 0;
    bool after(int f, int l) const { return f < file || (f == file && l < line); }
};

DayFileImporter::DayFileImporter(Database& db, ImportObserver* observer) : DayFileImporter(db, observer, Options()) {}

DayFileImporter::DayFileImporter(Database& db, ImportObserver* observer, Options options)
    : db_(db), observer_(observer), options_(options), writer_(db)
{
    db_.exec(kConnectionSettings);
}

DayFileImporter::~DayFileImporter()
{
    try {
        db_.exec(kAfterImport);
    } catch (const DbError&) {
    }
}

void DayFileImporter::importFile(const QString& path)
{
    auto file = std::make_unique<PendingFile>();
    file->source = path;
    try {
        file->bytes = DailyCloseFile::read(path);
        file->fromBytes = true;
        file->lineCount = file->bytes.lineCount();
    } catch (const ImportError& e) {
        file->reported = false;
        file->failure = e.message();
    }
    if (file->failure.isEmpty()) parseFile(*file);
    fileParsed(std::move(file));
}

void DayFileImporter::ParseDailyFile(const QStringList& lines, const QString& source)
{
    auto file = std::make_unique<PendingFile>();
    file->source = source;
    file->text = lines;
    file->lineCount = lines.size();
    parseFile(*file);
    fileParsed(std::move(file));
}

void DayFileImporter::parseFile(PendingFile& file)
{
    const bool readName = !options_.maintenance;
    file.days.reserve(static_cast<std::size_t>(std::max<qsizetype>(file.lineCount - 1, 0)));
    DailyCloseFile::RawStockLine raw;
    for (qsizetype i = 0; i < file.lineCount; ++i) {
        const int line = static_cast<int>(i);
        try {
            if (i == 0) {
                file.header = DailyCloseFile::parseHeader(file.line(0));
                file.isoDate = datetext::isoFromText(file.header.Date).toLatin1();
                file.headerRead = true;
                continue;
            }
            StockDay day;
            day.line = line;
            if (file.fromBytes && DailyCloseFile::parseStockBytes(file.bytes.lineBytes(i), raw)) {
                // A security without trades that day: nothing stored, listed or counted.
                if (raw.open == 0 && raw.close == 0 && raw.high == 0 && raw.low == 0) continue;
                day.security = securityOf(raw.code);
                day.open = raw.open;
                day.close = raw.close;
                day.high = raw.high;
                day.low = raw.low;
                day.volume = raw.volume;
                if (readName) day.name = decodedName(securities_[static_cast<std::size_t>(day.security)], raw.name);
            } else {
                const StkInfo::tStkData d = DailyCloseFile::parseStockLine(file.line(i), file.header, readName);
                if (d.Open == 0 && d.Close == 0 && d.High == 0 && d.Low == 0) continue;
                const QByteArray code = d.Code.toUtf8();
                day.security = securityOf(std::string_view(code.constData(), static_cast<std::size_t>(code.size())));
                day.open = d.Open;
                day.close = d.Close;
                day.high = d.High;
                day.low = d.Low;
                day.volume = d.Volume;
                day.name = d.Name;
            }
            addStockDay(file, day);
        } catch (const ImportError& e) {
            file.failure = atLine(file.source, line) + e.message();
            file.failedLine = line;
            return;
        }
    }
}

void DayFileImporter::addStockDay(PendingFile& file, const StockDay& values)
{
    Security& security = securities_[static_cast<std::size_t>(values.security)];
    if (security.group != groupNumber_) {
        security.group = groupNumber_;
        security.days.clear();
        groupSecurities_.push_back(values.security);
    }
    security.days.emplace_back(static_cast<int>(group_.size()), static_cast<int>(file.days.size()));
    file.days.push_back(values);
}

int DayFileImporter::securityOf(std::string_view code)
{
    const auto found = codeIndex_.find(code);
    if (found != codeIndex_.end()) return found->second;
    const int index = static_cast<int>(securities_.size());
    Security security;
    security.code = QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()));
    securities_.push_back(std::move(security));
    codeIndex_.emplace(std::string(code), index);
    return index;
}

const QString& DayFileImporter::decodedName(Security& security, std::string_view bytes)
{
    if (!security.nameDecoded || security.nameBytes != bytes) {
        security.nameBytes.assign(bytes);
        security.name = bytes.empty() ? kNewSecurityName : DailyCloseFile::decode(bytes);
        security.nameDecoded = true;
    }
    return security.name;
}

void DayFileImporter::fileParsed(std::unique_ptr<PendingFile> file)
{
    const bool failed = !file->failure.isEmpty();
    group_.push_back(std::move(file));
    if (failed || static_cast<int>(group_.size()) >= options_.filesPerCommit) flush();
}

QString DayFileImporter::StoreStockDay(const StkInfo::tStkData& day)
{
    flush();
    auto file = std::make_unique<PendingFile>();
    file->reported = false;
    file->header.Date = day.Date;
    file->header.Week = day.Week;
    file->header.Month = day.Month;
    file->isoDate = datetext::isoFromText(day.Date).toLatin1();
    StockDay d;
    d.line = 1;
    const QByteArray code = day.Code.toUtf8();
    d.security = securityOf(std::string_view(code.constData(), static_cast<std::size_t>(code.size())));
    d.open = day.Open;
    d.close = day.Close;
    d.high = day.High;
    d.low = day.Low;
    d.volume = day.Volume;
    d.name = day.Name;
    addStockDay(*file, d);
    group_.push_back(std::move(file));
    const auto stored = flush();
    return stored.back()->days.front().stored ? kYes : kNo;
}

void DayFileImporter::refreshIfChangedElsewhere()
{
    auto st = db_.prepare(QStringLiteral("PRAGMA data_version"));
    st->step();
    const qint64 version = st->integer(0);
    st->reset();
    // Another connection has committed since this one last looked: what the writer
    // keeps of the database (codes, tables, newest days) may be out of date.
    if (version != dataVersion_) writer_.forget();
    dataVersion_ = version;
}

DayFileImporter::Group DayFileImporter::flush()
{
    Group group = std::move(group_);
    group_.clear();
    std::vector<int> securities = std::move(groupSecurities_);
    groupSecurities_.clear();
    ++groupNumber_;
    if (group.empty()) return group;

    // A file that ended its parse with a failure is the group's last.
    Position stop;
    QString failure;
    QString failedFile;
    if (!group.back()->failure.isEmpty()) {
        stop = {static_cast<int>(group.size()) - 1, group.back()->failedLine};
        failure = group.back()->failure;
        failedFile = group.back()->source;
    }
    bool namesFailed = false;
    for (;;) {
        Position refused;
        QString refusal;
        try {
            Transaction transaction(db_);
            refreshIfChangedElsewhere();
            namesFailed = false;
            writeGroup(group, securities, stop, refused, refusal, namesFailed);
            if (refusal.isEmpty()) {
                transaction.commit();
                break;
            }
        } catch (const DbError& e) {
            writer_.forget();
            databaseFailed(group, e, failure);
        }
        // The maintenance variant ends at its first stock-day that cannot be stored,
        // keeping those before it: the group is written again up to it.
        writer_.forget();
        stop = refused;
        failure = refusal;
        failedFile = group[static_cast<std::size_t>(refused.file)]->source;
    }
    report(group, stop, namesFailed);
    if (!failure.isEmpty()) throw ImportError(failure, failedFile);
    return group;
}

void DayFileImporter::writeGroup(const Group& group, const std::vector<int>& securities, const Position& stop,
                                 Position& refused, QString& refusal, bool& namesFailed)
{
    // The first stock-day that cannot be stored, for the maintenance variant.
    const auto cannotStore = [&](int file, const StockDay& day, const QString& why) {
        if (!options_.maintenance || !refused.after(file, day.line)) return;
        const PendingFile& f = *group[static_cast<std::size_t>(file)];
        refused = {file, day.line};
        refusal = atLine(f.source, day.line) +
                  QStringLiteral("%1 - %2 無法存入:%3")
                      .arg(f.header.Date, securities_[static_cast<std::size_t>(day.security)].code, why);
    };
    const auto dayAt = [&group](const std::pair<int, int>& at) -> StockDay& {
        return group[static_cast<std::size_t>(at.first)]->days[static_cast<std::size_t>(at.second)];
    };
    for (const auto& file : group)
        for (StockDay& day : file->days) day.stored = false;

    // Every new security's table is made before any stock-day is written: making a
    // table expires every prepared statement of the connection.
    for (const int index : securities) {
        Security& security = securities_[static_cast<std::size_t>(index)];
        security.writable = false;
        const StockDay& first = dayAt(security.days.front());
        if (!stop.after(security.days.front().first, first.line)) continue;
        switch (writer_.road(security.code)) {
        case StockDayWriter::Road::Known: security.writable = true; break;
        case StockDayWriter::Road::New: {
            QString name = first.name;
            if (!options_.maintenance && !isBig5Text(name)) name = kNewSecurityName;
            security.writable = writer_.addSecurity(security.code, name);
            if (!security.writable) cannotStore(security.days.front().first, first, QStringLiteral("無法建立資料表"));
            break;
        }
        case StockDayWriter::Road::Refused:
            cannotStore(security.days.front().first, first, QStringLiteral("代號不能做為證券的資料表名稱"));
            break;
        }
    }

    StockDayValues values;
    for (const int index : securities) {
        Security& security = securities_[static_cast<std::size_t>(index)];
        if (!security.writable) continue;
        StockTableWriter& table = writer_.table(security.code);
        const StockDay* lastStored = nullptr;
        for (const auto& at : security.days) {
            StockDay& day = dayAt(at);
            if (!stop.after(at.first, day.line)) break;
            values.isoDate = group[static_cast<std::size_t>(at.first)]->isoDate;
            values.open = day.open;
            values.close = day.close;
            values.high = day.high;
            values.low = day.low;
            values.volume = day.volume;
            values.week = group[static_cast<std::size_t>(at.first)]->header.Week;
            values.month = group[static_cast<std::size_t>(at.first)]->header.Month;
            try {
                if (options_.mode == ImportMode::ReplaceDay)
                    table.replace(values);
                else
                    table.insert(values);
                day.stored = true;
                if (isBig5Text(day.name)) lastStored = &day;
            } catch (const DbError& e) {
                if (e.isDatabaseFailure()) throw;
                cannotStore(at.first, day, e.message());
            }
        }
        if (options_.updateNames && lastStored) {
            try {
                writer_.updateName(security.code, lastStored->name);
            } catch (const DbError& e) {
                if (e.isDatabaseFailure()) throw;
                namesFailed = true;
            }
        }
    }
}

void DayFileImporter::report(const Group& group, const Position& stop, bool namesFailed)
{
    for (std::size_t f = 0; f < group.size(); ++f) {
        const int file = static_cast<int>(f);
        if (file > stop.file) break;
        const PendingFile& pending = *group[f];
        const bool complete = file < stop.file;
        if (complete && pending.reported) storedFiles_ << pending.source;
        if (!observer_ || !pending.reported) continue;
        observer_->fileStarted(static_cast<int>(pending.lineCount));
        const bool log = !options_.maintenance;
        if (pending.headerRead && log)
            observer_->logLine(QStringLiteral("正在轉換 ") + pending.header.Date + QStringLiteral(" 收盤資料 ..."));
        for (const StockDay& day : pending.days) {
            if (!stop.after(file, day.line)) break;
            const QString& code = securities_[static_cast<std::size_t>(day.security)].code;
            if (log && !isBig5Text(day.name))
                observer_->logLine(pending.header.Date + QStringLiteral(" - ") + code +
                                   QStringLiteral(" 第 %1 行的證券名稱不是 Big5 文字,名稱未存入").arg(day.line + 1));
            if (log && !day.stored)
                observer_->logLine(pending.header.Date + QStringLiteral(" - ") + code + QStringLiteral(" 轉檔錯誤!"));
            observer_->lineStored(pending.line(day.line), day.line + 1);
        }
        observer_->fileFinished();
        if (complete) observer_->fileStored(pending.source);
    }
    if (namesFailed && !nameFailureReported_) {
        nameFailureReported_ = true;
        if (observer_) observer_->nameUpdateFailed();
    }
}

void DayFileImporter::databaseFailed(const Group& group, const DbError& error, const QString& earlierFailure)
{
    QStringList notStored;
    for (const auto& file : group)
        if (file->reported) notStored << file->source;
    QString message;
    if (!earlierFailure.isEmpty()) message = earlierFailure + QLatin1Char('\n');
    message += error.isBusy() ? QStringLiteral("資料庫正由另一個程式寫入,等候逾時,轉檔中止。")
                              : QStringLiteral("資料庫無法寫入,轉檔中止(%1)。").arg(error.message());
    if (!notStored.isEmpty())
        message += QLatin1Char('\n') +
                   QStringLiteral("未存入的檔案:%1,以及其後尚未轉檔的檔案。").arg(notStored.join(QStringLiteral("、")));
    message += QLatin1Char('\n') + storedFilesText();
    throw ImportError(message, notStored.isEmpty() ? QString() : notStored.first());
}

QString DayFileImporter::storedFilesText() const
{
    if (storedFiles_.isEmpty()) return QStringLiteral("這次轉檔沒有存入任何檔案。");
    if (storedFiles_.size() <= 5)
        return QStringLiteral("已存入的檔案:%1。").arg(storedFiles_.join(QStringLiteral("、")));
    return QStringLiteral("已存入 %1 個檔案:%2 至 %3。")
        .arg(storedFiles_.size())
        .arg(storedFiles_.first(), storedFiles_.last());
}

void DayFileImporter::finish()
{
    flush();
    // The write-ahead log is copied into the database file once, now; a reader that
    // holds it back only delays the copy.
    db_.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
}
