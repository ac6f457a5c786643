#pragma once

#include <QString>
#include <QTemporaryDir>

// A working folder as the set-up lays it out: the database built from the shipped
// schema and the data folders. The process's current directory moves into it for
// the life of the object, since the program reads everything relative to it.
class TestWorkdir {
public:
    explicit TestWorkdir(bool withDatabase = true);
    ~TestWorkdir();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    // Writes bytes into a file of the working folder.
    void write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
    QString previous_;
};

// The shipped schema script.
QString schemaScript();
