#pragma once

#include "update/auto_update.h"

#include <QString>
#include <QStringList>

class FtpClient;
class HttpClient;
class TextGrid;
struct DataServerSettings;

// The manual download's steps: list the day files of one month from one site of
// the data server, then fetch the ticked ones into the day-file folder. The
// window starts a step and shows what it reports; a step that stops because its
// window is closing says so in its outcome.
namespace manualdownload {

// What a step tells as it goes.
class StepEvents {
public:
    virtual ~StepEvents() = default;
    // The step's state in a word.
    virtual void status(const QString& text) = 0;
    // A line of the window's log.
    virtual void log(const QString& line) = 0;
    // A day file's transfer begins; it can be abandoned on its own.
    virtual void transferStarting() = 0;
    // Whether the step is to stop at its next request (its window is closing).
    virtual bool stopRequested() const = 0;
};

enum class [[nodiscard]] Outcome{Done, Stopped};

// The day files a site holds for a month, and the host that listed them (the one
// the download asks). A failed HTTP listing lists nothing and says so in the status.
struct [[nodiscard]] Listing {
    Outcome outcome = Outcome::Done;
    QString host;
    QStringList names;
};

// Why the year box's text, trimmed, is no year to list, in the user's words; empty
// when it is one: four digits, ASCII or full-width (a year the list does not hold
// included).
[[nodiscard]] QString yearFault(const QString& year);

// Lists `month` ("yyyymm" as typed) from `site`. HTTP asks the month page of the
// month read as a whole number; FTP connects afresh and lists the month's folder.
// Names that are no day file are logged and left out. Throws std::runtime_error
// for an unset host, a month that is no whole number (HTTP) and a failed FTP step.
Listing listMonth(autoupdate::Site site, const QString& month, const DataServerSettings& settings, HttpClient& http,
                  FtpClient& ftp, StepEvents& events);

// How a download ended, the ticked files whose transfer 取消下載 abandoned, in
// grid order, and the files that failed, each as "<name> 下載失敗:<why>": all left
// out of the day-file folder.
struct [[nodiscard]] Download {
    Outcome outcome = Outcome::Done;
    QStringList cancelled;
    QStringList failed;
};

// Fetches the ticked rows of `grid` (column 1 the tick "1", column 2 the name),
// rows 1 to `rows` in order, each read as the step reaches it, from the site and
// host of the last listing. A request abandoned without a close is skipped and the
// step goes on: a file's transfer, or the folder change and listing that move the
// FTP server into the first row's month. A file that fails, over HTTP or FTP, or
// one that is no whole day file (dataserver::dayFileFault, as the automatic update
// judges it), is logged,
// listed and skipped, and the step goes on with the next ticked row; so is a day
// file that cannot be written whole. Throws std::runtime_error for a failed FTP
// folder change or listing.
Download downloadTicked(autoupdate::Site site, const QString& host, const TextGrid& grid, int rows, HttpClient& http,
                        FtpClient& ftp, StepEvents& events);

}  // namespace manualdownload
