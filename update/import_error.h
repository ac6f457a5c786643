#pragma once

#include <QString>
#include <stdexcept>

// A failure that ends an import: a field of a day file that does not convert, a
// file that cannot be read, a database that cannot be written, or a stock-day of
// the maintenance variant that cannot be stored. The message is the one the user
// reads; `file` names the day file at which the import stopped, when there is one.
class ImportError : public std::runtime_error {
public:
    explicit ImportError(const QString& message, const QString& file = QString())
        : std::runtime_error(message.toStdString()), file_(file)
    {}
    QString message() const { return QString::fromStdString(what()); }
    const QString& file() const { return file_; }

private:
    QString file_;
};
