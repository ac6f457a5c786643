#pragma once

#include <QString>
#include <stdexcept>

// Where the failure that ended an import lies: in what was read (a day file, a
// cell), or in the database, which could not be written whatever the file held.
// Every failure names its own: the words a user reads next depend on it (replace
// the file, or run the update again).
enum class ImportFault { Input, Database };

// A failure that ends an import: a field of a day file that does not convert, a
// file that cannot be read, a database that cannot be written, or a stock-day of
// the maintenance variant that cannot be stored. The message is the one the user
// reads; `file` names the day file at which the import stopped, when there is one.
class ImportError : public std::runtime_error {
public:
    ImportError(const QString& message, ImportFault fault, const QString& file = QString())
        : std::runtime_error(message.toStdString()), file_(file), fault_(fault)
    {}
    QString message() const { return QString::fromStdString(what()); }
    const QString& file() const { return file_; }
    ImportFault fault() const { return fault_; }

private:
    QString file_;
    ImportFault fault_;
};
