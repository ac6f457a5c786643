#pragma once

#include <QString>

// What an import tells the window that runs it: the window's importer memo
// (`Memo4`), the memo of stored lines (`Memo2`) and its progress bar (`PBar1`).
// Every call has an empty default so that a caller listens only to what it shows.
// A file is told once its group of files is committed, in file order, from
// fileStarted() to fileStored(), so that nothing is reported as stored that a
// failed commit took back.
class ImportObserver {
public:
    virtual ~ImportObserver() = default;

    // A day file starts: the stored-lines memo is cleared and the progress bar
    // runs from 0 to the number of lines, the header included.
    virtual void fileStarted(int lineCount) { (void)lineCount; }
    // A line of the import log ("正在轉換 ... 收盤資料 ...", "... 轉檔錯誤!").
    virtual void logLine(const QString& text) { (void)text; }
    // A stock line was handed to the store (stored or not); `position` is the
    // progress bar's new position, the line's index plus one.
    virtual void lineStored(const QString& line, int position)
    {
        (void)line;
        (void)position;
    }
    // The file ended, normally or by a failure: a moment to draw what was batched.
    virtual void fileFinished() {}
    // Every stock-day of the file is committed; `source` as the caller named it.
    virtual void fileStored(const QString& source) { (void)source; }
    // A name update failed; reported once per importer, however many fail.
    virtual void nameUpdateFailed() {}
};
