#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// What the download windows ask of the data server and how they read its answers.
namespace dataserver {

// The server's month folders on FTP; months lie in "/stkdata/<yyyymm>".
inline const QString kFtpRoot = QStringLiteral("/stkdata");
// Every day file is written into this folder of the working folder.
inline const QString kDayFileFolder = QStringLiteral("Doc3");

// The entries of a listing page: trimmed, each entry ended by "#"; text after
// the last "#" is no entry.
QStringList hashList(const QByteArray& body);

// One raw line of an FTP listing: the name is the text after the last blank; a
// line holding "<DIR>" or starting with "d" (the Unix style) is a folder.
struct ListingEntry {
    QString name;
    bool folder = false;
};
ListingEntry readListingLine(const QString& line);

// What the server promises: months "yyyymm" and day files "yyyymmdd.txt". Only
// a text of this form becomes part of a URL, a server path or a local file name.
bool isMonth(const QString& text);
bool isDayFileName(const QString& name);

// Why a body fetched as the day file `name` ("yyyymmdd.txt") is not that day's
// whole file, as the update's import (whole days) would refuse it: empty, its first
// line no day-file header "<date>#<week>$<month>" (an error page, a compressed or
// foreign body), a header with no security after it, the header of another day, a
// stock line that does not convert (a price that is no number, a line cut short, a
// code the store cannot take as a table's name), or a break of the rules its lines
// keep together (DayFileRules: a security named on two lines, codes compared as the
// store names tables; no traded line of the weighted index, by whose days the update
// counts the days stored). Empty when it is the day's file. Both downloads judge a
// body by it alone, so that neither keeps a file that would be stored in part.
[[nodiscard]] QString dayFileFault(const QString& name, const QByteArray& body);
// dayFileFault for the day file `name`, as the downloads check a body.
std::function<QString(const QByteArray&)> dayFileCheck(const QString& name);

// Why a listing page is no listing: it holds text, yet not one entry of the form
// the page lists (`isEntry`), as an error page sent in its place. Empty when it is
// a listing, an empty one included.
[[nodiscard]] QString listingFault(const QByteArray& body, bool (*isEntry)(const QString&));
// The same for the raw lines of an FTP month folder's listing: lines, yet not one
// a day file.
[[nodiscard]] QString monthFolderFault(const QStringList& lines);

QString monthsPageUrl(const QString& host);
QString monthPageUrl(const QString& host, const QString& month);
QString dayFileUrl(const QString& host, const QString& month, const QString& name);
QString ftpMonthFolder(const QString& month);
// ".\Doc3\<name>" relative to the working folder.
QString dayFilePath(const QString& name);

// Writes an HTTP body to the day-file folder line by line, each line ended by
// CR LF, whole or not at all (writeWholeFile): a file of that name already there
// is replaced only by a whole one. Returns why it could not be written, naming
// the folder; empty when it was.
[[nodiscard]] QString writeDayFile(const QString& name, const QByteArray& body);

}  // namespace dataserver
