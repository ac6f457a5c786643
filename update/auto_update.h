#pragma once

#include <QString>

class Database;
class FtpClient;
class HttpClient;
class ImportObserver;
struct DataServerSettings;
struct HttpAnswer;

// The automatic update's run: downloads from one site of the data server every
// day file that the database lacks, from the month of the newest stored day of
// the weighted index on, then stores every day file of the day-file folder newer
// than that day. The window starts a run and shows what it reports.
namespace autoupdate {

// The sites, in the order of the window's buttons: HTTP from the main host, HTTP
// from the second host, FTP from the main host.
enum class Site { HttpMain = 1, HttpSecond = 2, FtpMain = 3 };

// What a run tells as it goes.
class RunEvents {
public:
    virtual ~RunEvents() = default;
    // The stored days are read and the downloads begin: an earlier run's log is done with.
    virtual void started() = 0;
    // A line of the run's log.
    virtual void log(const QString& line) = 0;
    // The run's state in a word.
    virtual void status(const QString& text) = 0;
    // An HTTP request failed, or its answer was refused; the run goes on without it.
    // `said` tells what failed and why ("<name>下載失敗:<why>").
    virtual void requestFailed(const HttpAnswer& answer, const QString& said) = 0;
    // Whether the run is to stop at its next step (its window is closing).
    virtual bool stopRequested() const = 0;
};

// Complete: every listing and day file was fetched and every new file stored.
// Incomplete: a listing or a day file could not be fetched, or what came is none
// (an empty or foreign body, a page that lists nothing); no file from the first
// day that failed on (the first day of a month whose listing failed) is stored,
// so that the next run still finds that day missing. Stopped: the run stopped because it was asked to; what was
// downloaded and stored before stays.
enum class [[nodiscard]] Outcome{Complete, Incomplete, Stopped};

// What a run came to.
struct [[nodiscard]] RunResult {
    Outcome outcome = Outcome::Complete;
    // The words saying that every day the run stored is stored but the database file
    // could not be tidied (no room on the disk); empty when it was.
    QString untidied;
};

// One run with the clients the window holds (the FTP client set up from the
// settings, with the proxy the window gave it); day files are written to the
// day-file folder and stored into `db`, the import reported to `view`.
// Throws std::runtime_error for an unset host, a weighted index without a stored
// day or a failed FTP step (a day file that is none included), DbError for a
// database that cannot be read, and ImportError for a day file that does not store
// (the log says which, and its words say what the next run does about it: fetch the
// day again when the server lists it; when it does not, a file that cannot be read
// or converted stays in the way of every later run, and the words name it for the
// user to remove or replace). A run that throws once it has begun says in its
// status that it ended and how.
RunResult runUpdate(Site site, const DataServerSettings& settings, Database& db, HttpClient& http, FtpClient& ftp,
                    ImportObserver& view, RunEvents& events);

}  // namespace autoupdate
