#include "update/day_file_importer.h"

#include "platform/date_text.h"
#include "platform/message_quote.h"
#include "store/data_changes.h"
#include "store/database.h"
#include "store/stock_table_writer.h"
#include "update/import_error.h"
#include "update/import_observer.h"

#include <QFileInfo>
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

const QString kNewSecurityName = QStringLiteral("新股");

bool isBig5Text(const QString& name) { return !name.contains(QChar::ReplacementCharacter); }

// "<file> " before a message about a file, when it has a name.
QString inFile(const QString& source) { return source.isEmpty() ? source : source + QLatin1Char(' '); }

// "<file> 第 <n> 行:" before a message about one line; lines count from the header.
QString atLine(const QString& source, int line)
{
    const QString where = QStringLiteral("第 %1 行:").arg(line + 1);
    return source.isEmpty() ? where : source + QLatin1Char(' ') + where;
}

}  // namespace

// A stock line with a price, as its file's report reads it.
struct DayFileImporter::StockDay {
    int line = 0;  // index in its file, the header being 0
    int security = 0;
    int name = 0;  // in its security's names
    bool stored = false;
};

// A name a security's stock lines carry: blanks trimmed, "新股" when empty; U+FFFD
// where it is no Big5 text.
struct DayFileImporter::Name {
    QString text;
    bool big5 = false;
};

// What a stock line stores.
struct DayFileImporter::Prices {
    double open = 0;
    double close = 0;
    double high = 0;
    double low = 0;
    qint64 volume = 0;
};

// A stock-day as the group writes it, kept with its security. The group is written
// security by security, and between two of a security's days the database's pages
// push the group's files out of the processor's cache: the values side by side
// cost far less to visit than stock lines spread over the files.
struct DayFileImporter::GroupDay {
    int file = 0;   // in the group
    int index = 0;  // in its file's days
    int line = 0;
    int name = 0;  // in its security's names
    Prices prices;
};

struct DayFileImporter::PendingFile {
    QString source;
    bool fromBytes = false;
    DailyCloseFile bytes;
    QStringList text;
    // False for a file that could not be read: nothing of it is reported.
    bool reported = true;
    qsizetype lineCount = 0;
    bool headerRead = false;
    DailyCloseFile::Header header;
    QByteArray isoDate;
    std::vector<StockDay> days;  // the stock lines with a price, in file order
    bool hasIndex = false;       // one of them is the weighted index's, once all are read
    // What ended the parse, at which line; the lines before it are stored.
    QString failure;
    int failedLine = 0;

    QString line(qsizetype i) const { return fromBytes ? bytes.line(i) : text[i]; }
};

struct DayFileImporter::Security {
    // As the first line of the run that named it wrote it: every spelling of the code
    // in either letter case is this one security.
    QString code;
    // The code the store keeps the security under, its table's name: a known
    // security's as `證券別` holds it. Set as each group is written.
    QString stored;
    // Every name its stock lines have carried, each once: a stock-day refers to its
    // own by its place, with no copy of the text to count references to. A
    // security's name is the same day after day, so the bytes last met are kept
    // with their place and decoded once.
    std::vector<Name> names;
    std::string nameBytes;
    int lastName = -1;
    // The group's stock-days of the security.
    int group = -1;
    std::vector<GroupDay> days;
    bool writable = false;
    // The writer of its table, looked up once rather than group after group; dropped
    // with everything the writer keeps.
    StockTableWriter* table = nullptr;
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
    rules_.startFile();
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
            if (file.fromBytes && DailyCloseFile::parseStockBytes(file.bytes.lineBytes(i), raw)) {
                const int security = namedSecurity(file, line, raw.code);
                if (security < 0) return;
                // A security without trades that day: nothing stored, listed or counted.
                if (!rules_.traded(security, raw.open, raw.close, raw.high, raw.low)) continue;
                const Prices prices{raw.open, raw.close, raw.high, raw.low, raw.volume};
                Security& s = securities_[static_cast<std::size_t>(security)];
                addStockDay(file, line, security, prices, readName ? decodedName(s, raw.name) : nameOf(s, QString()));
            } else {
                const StkInfo::tStkData d = DailyCloseFile::parseStockLine(file.line(i), file.header, readName);
                const QByteArray code = d.Code.toUtf8();
                const int security = namedSecurity(
                    file, line, std::string_view(code.constData(), static_cast<std::size_t>(code.size())));
                if (security < 0) return;
                if (!rules_.traded(security, d.Open, d.Close, d.High, d.Low)) continue;
                addStockDay(file, line, security, {d.Open, d.Close, d.High, d.Low, d.Volume},
                            nameOf(securities_[static_cast<std::size_t>(security)], d.Name));
            }
        } catch (const ImportError& e) {
            file.failure = atLine(file.source, line) + e.message();
            file.failedLine = line;
            return;
        }
    }
    if (options_.maintenance) return;
    file.hasIndex = rules_.indexTraded();
    file.failedLine = static_cast<int>(file.lineCount);
    // The update counts a day as stored by the index's table: a day without the
    // index's price would be stored for the stocks and still be missing.
    if (file.lineCount > 1) {
        if (options_.wholeDays && !file.hasIndex)
            file.failure = inFile(file.source) + QStringLiteral("檔案中") + rules_.missingIndex();
        return;
    }
    // A trading day's file holds at least one security's line: a file without one
    // is no day, and storing it would say a day is done that holds nothing.
    const QString noDay = inFile(file.source) + QStringLiteral("檔案中沒有任何一天的資料:");
    file.failure =
        file.lineCount == 0
            ? noDay + QStringLiteral("檔案是空的")
            : noDay + QStringLiteral("只有表頭%1,沒有任何一檔證券的資料").arg(messagetext::quote(file.line(0)));
}

int DayFileImporter::namedSecurity(PendingFile& file, int line, std::string_view code)
{
    const DayFileRules::Named named = rules_.named(code, line);
    // Every security the rules have numbered has its place.
    while (static_cast<int>(securities_.size()) <= named.security) {
        Security security;
        security.code = rules_.code(static_cast<int>(securities_.size()));
        securities_.push_back(std::move(security));
    }
    if (!named.repeated.isEmpty()) {
        file.failure = inFile(file.source) + named.repeated;
        file.failedLine = line;
        return -1;
    }
    return named.security;
}

void DayFileImporter::addStockDay(PendingFile& file, int line, int securityIndex, const Prices& prices, int name)
{
    Security& security = securities_[static_cast<std::size_t>(securityIndex)];
    if (security.group != groupNumber_) {
        security.group = groupNumber_;
        security.days.clear();
        groupSecurities_.push_back(securityIndex);
    }
    security.days.push_back({static_cast<int>(group_.size()), static_cast<int>(file.days.size()), line, name, prices});
    file.days.push_back({line, securityIndex, name, false});
}

int DayFileImporter::decodedName(Security& security, std::string_view bytes)
{
    if (security.lastName < 0 || security.nameBytes != bytes) {
        security.nameBytes.assign(bytes);
        security.lastName = nameOf(security, bytes.empty() ? kNewSecurityName : DailyCloseFile::decode(bytes));
    }
    return security.lastName;
}

int DayFileImporter::nameOf(Security& security, const QString& name)
{
    // A null text is kept apart from an empty one: the two are stored differently.
    for (std::size_t i = 0; i < security.names.size(); ++i)
        if (security.names[i].text == name && security.names[i].text.isNull() == name.isNull())
            return static_cast<int>(i);
    security.names.push_back({name, isBig5Text(name)});
    return static_cast<int>(security.names.size()) - 1;
}

void DayFileImporter::fileParsed(std::unique_ptr<PendingFile> file)
{
    const bool failed = !file->failure.isEmpty();
    group_.push_back(std::move(file));
    if (failed || static_cast<int>(group_.size()) >= options_.filesPerCommit) flush();
}

void DayFileImporter::forgetDatabase()
{
    writer_.forget();
    for (Security& security : securities_) security.table = nullptr;
}

void DayFileImporter::refreshIfChangedElsewhere()
{
    auto st = db_.prepare(QStringLiteral("PRAGMA data_version"));
    st->step();
    const qint64 version = st->integer(0);
    st->reset();
    // Another connection has committed since this one last looked: what the writer
    // keeps of the database (codes, tables, newest days) may be out of date.
    if (version != dataVersion_) forgetDatabase();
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
        stop = {static_cast<int>(group.size()) - 1, options_.wholeDays ? 0 : group.back()->failedLine};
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
                DataChanges::instance().announce();
                break;
            }
        } catch (const DbError& e) {
            forgetDatabase();
            databaseFailed(group, e, failure);
        }
        // The maintenance variant ends at its first stock-day that cannot be stored,
        // keeping those before it: the group is written again up to it.
        forgetDatabase();
        stop = refused;
        failure = refusal;
        failedFile = group[static_cast<std::size_t>(refused.file)]->source;
    }
    report(group, stop, namesFailed);
    if (failure.isEmpty()) return group;
    const QString part =
        options_.maintenance ? QString() : storedPartText(*group[static_cast<std::size_t>(stop.file)], stop);
    if (!part.isEmpty()) failure += QLatin1Char('\n') + part;
    // What ends an import here lies in the files: a line that does not convert, a file
    // that cannot be read or is no day, or a stock-day its table refuses. The
    // database's own failures end it in databaseFailed.
    throw ImportError(failure, ImportFault::Input, failedFile);
}

void DayFileImporter::writeGroup(const Group& group, const std::vector<int>& securities, const Position& stop,
                                 Position& refused, QString& refusal, bool& namesFailed)
{
    // The first stock-day that cannot be stored, for the maintenance variant.
    const auto cannotStore = [&](const GroupDay& day, const QString& code, const QString& why) {
        if (!options_.maintenance || !refused.after(day.file, day.line)) return;
        const PendingFile& f = *group[static_cast<std::size_t>(day.file)];
        refused = {day.file, day.line};
        refusal = atLine(f.source, day.line) + QStringLiteral("%1 - %2 無法存入:%3").arg(f.header.Date, code, why);
    };
    for (const auto& file : group)
        for (StockDay& day : file->days) day.stored = false;

    // Every new security's table is made before any stock-day is written: making a
    // table expires every prepared statement of the connection.
    for (const int index : securities) {
        Security& security = securities_[static_cast<std::size_t>(index)];
        security.writable = false;
        const GroupDay& first = security.days.front();
        if (!stop.after(first.file, first.line)) continue;
        const StockDayWriter::Route route = writer_.route(security.code);
        security.stored = route.code;
        switch (route.road) {
        case StockDayWriter::Road::Known: security.writable = true; break;
        case StockDayWriter::Road::New: {
            QString name = security.names[static_cast<std::size_t>(first.name)].text;
            if (!options_.maintenance && !isBig5Text(name)) name = kNewSecurityName;
            security.writable = writer_.addSecurity(security.code, name);
            if (!security.writable) cannotStore(first, security.code, QStringLiteral("無法建立資料表"));
            break;
        }
        case StockDayWriter::Road::Refused:
            cannotStore(first, security.code, QStringLiteral("代號不能做為證券的資料表名稱"));
            break;
        }
    }

    // What a file's days share, set once for the group: a day sets its prices alone.
    std::vector<StockDayValues> fileValues(group.size());
    for (std::size_t f = 0; f < group.size(); ++f) {
        fileValues[f].isoDate = group[f]->isoDate;
        fileValues[f].week = group[f]->header.Week;
        fileValues[f].month = group[f]->header.Month;
    }
    for (const int index : securities) {
        Security& security = securities_[static_cast<std::size_t>(index)];
        if (!security.writable) continue;
        if (!security.table) security.table = &writer_.table(security.stored);
        StockTableWriter& table = *security.table;
        const GroupDay* lastStored = nullptr;
        for (const GroupDay& day : security.days) {
            if (!stop.after(day.file, day.line)) break;
            StockDayValues& values = fileValues[static_cast<std::size_t>(day.file)];
            values.open = day.prices.open;
            values.close = day.prices.close;
            values.high = day.prices.high;
            values.low = day.prices.low;
            values.volume = day.prices.volume;
            try {
                if (options_.mode == ImportMode::ReplaceDay)
                    table.replace(values);
                else
                    table.insert(values);
                group[static_cast<std::size_t>(day.file)]->days[static_cast<std::size_t>(day.index)].stored = true;
                if (security.names[static_cast<std::size_t>(day.name)].big5) lastStored = &day;
            } catch (const DbError& e) {
                if (e.isDatabaseFailure()) throw;
                cannotStore(day, security.code, e.message());
            }
        }
        if (options_.updateNames && lastStored) {
            try {
                writer_.updateName(security.stored, security.names[static_cast<std::size_t>(lastStored->name)].text);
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
        if (complete && pending.reported && !options_.maintenance && !pending.hasIndex)
            daysWithoutIndex_ << pending.header.Date;
        if (!observer_ || !pending.reported) continue;
        observer_->fileStarted(static_cast<int>(pending.lineCount));
        const bool log = !options_.maintenance;
        if (pending.headerRead && log)
            observer_->logLine(QStringLiteral("正在轉換 ") + pending.header.Date + QStringLiteral(" 收盤資料 ..."));
        for (const StockDay& day : pending.days) {
            if (!stop.after(file, day.line)) break;
            const Security& security = securities_[static_cast<std::size_t>(day.security)];
            const QString& code = security.code;
            if (log && !security.names[static_cast<std::size_t>(day.name)].big5)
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
                              : QStringLiteral("資料庫無法寫入,轉檔中止。") + error.message();
    if (!notStored.isEmpty())
        message += QLatin1Char('\n') +
                   QStringLiteral("未存入的檔案:%1,以及其後尚未轉檔的檔案。").arg(notStored.join(QStringLiteral("、")));
    message += QLatin1Char('\n') + storedFilesText();
    throw ImportError(message, ImportFault::Database, notStored.isEmpty() ? QString() : notStored.first());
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

QString DayFileImporter::storedPartText(const PendingFile& file, const Position& stop) const
{
    if (!file.headerRead) return QString();  // no day was read, and none is stored
    const QString& day = file.header.Date;
    const auto stored = std::count_if(file.days.begin(), file.days.end(),
                                      [&](const StockDay& d) { return d.stored && stop.after(stop.file, d.line); });
    if (stored == 0) return QStringLiteral("%1 的資料一筆也未存入。").arg(day);
    QString text = QStringLiteral("%1 只存入了第 %2 行之前的 %3 檔證券,這一天的資料只存入一部分,並不完整。")
                       .arg(day)
                       .arg(stop.line + 1)
                       .arg(stored);
    // The update counts the days stored by the index's table: to it a day whose index
    // is stored is done, and only converting the day again completes it.
    const bool indexStored = std::any_of(file.days.begin(), file.days.end(), [&](const StockDay& d) {
        return d.stored && stop.after(stop.file, d.line) &&
               securities_[static_cast<std::size_t>(d.security)].code == DailyCloseFile::kIndexCode;
    });
    if (indexStored)
        text += QStringLiteral("\n這一天的加權指數(代號 %1)已存入,自動更新資料以加權指數的日子記下資料庫已有哪些日子,"
                               "會把這一天算作已存入,不會再下載或轉檔它。")
                    .arg(DailyCloseFile::kIndexCode);
    // Converting the day again replaces what it stored and adds the rest.
    return text + QStringLiteral("\n要補齊這一天,請修正這個日資料檔,或以「手動下載資料」重新下載這一天,"
                                 "再以「手動轉檔」轉檔這一天。");
}

QString DayFileImporter::finish()
{
    flush();
    // The write-ahead log is copied into the database file once, now; a reader that
    // holds it back only delays the copy.
    try {
        db_.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    } catch (const DbError& e) {
        const QString log = QFileInfo(db_.path()).fileName() + QStringLiteral("-wal");
        if (e.lacksRoom())
            return QStringLiteral("這次轉檔的資料都已存入資料庫,並未遺失;但磁碟空間不足,資料庫檔案未能整理,"
                                  "存入的資料仍暫存在記錄檔 %1 中。請清出磁碟空間,"
                                  "程式會在之後寫入資料庫或結束時再整理。")
                .arg(log);
        return QStringLiteral("這次轉檔的資料都已存入資料庫,並未遺失;但資料庫檔案未能整理(%1),"
                              "存入的資料仍暫存在記錄檔 %2 中,程式會在之後寫入資料庫或結束時再整理。")
            .arg(e.message(), log);
    }
    return {};
}
