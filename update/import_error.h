#pragma once

#include <QString>
#include <stdexcept>

// A failure that ends an import: a field of a day file that does not convert, a
// file that cannot be read, or a stock-day of the maintenance variant that cannot
// be stored. What was stored before it stays stored.
class ImportError : public std::runtime_error {
public:
    explicit ImportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};
