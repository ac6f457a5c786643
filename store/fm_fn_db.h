#pragma once

#include "store/database.h"

#include <QString>
#include <QVariantList>
#include <memory>

// One query object: its text is set, its values bound, then it is opened (a read)
// or executed (a write). Reading a column outside a row or by a name the result
// lacks throws DbError, and so does new SQL while a read still stands on a row:
// close the read first. A helper that runs SQL takes the database and makes a
// query of its own, so that it never ends a caller's read.
class Query {
public:
    explicit Query(Database& db);
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    // A read still open is finished.
    ~Query();

    void setSql(const QString& sql, const QVariantList& values = {});
    // Runs the read and stands on its first row; a read with no rows is at once at its end.
    void open();
    bool eof() const { return eof_; }
    void next();
    // Finishes the statement: the read releases its rows and the connection takes new SQL.
    void close();
    // Runs a write.
    void execSql();

    QString text(const QString& column) const;
    double real(const QString& column) const;
    qint64 integer(const QString& column) const;
    bool isNull(const QString& column) const;
    // A date column as the program's date text "yyyy/mm/dd".
    QString dateText(const QString& column) const;
    // The first column of the row, whatever its name.
    QString firstText() const;

private:
    int column(const QString& name) const;

    Database& db_;
    QString sql_;
    QVariantList values_;
    std::shared_ptr<Statement> statement_;
    bool eof_ = true;
};

// The data module: the program's one connection; each reader or writer makes its own
// queries on it.
class TfmFnDb {
public:
    explicit TfmFnDb(const QString& path);

    Database ADOConnection1;
};

extern TfmFnDb* fmFnDb;

// The file name of the database in the working folder.
inline const char* kDatabaseFile = "stock2002.db";
