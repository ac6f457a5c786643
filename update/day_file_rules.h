#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Looks codes up by their bytes without making a string of them.
struct CodeHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view code) const { return std::hash<std::string_view>()(code); }
};

// The rules a day file keeps across its stock lines, which no line shows alone: each
// code is one the store can take as a table's name as written, each security is named
// on one line, codes compared as the store names tables (ASCII letters without regard
// to case: "0050A" and "0050a" are one table, and so one security, in every file),
// and the weighted index, by whose days the update counts the days stored, trades that
// day. The download's check of a body and the day-file import keep them through this
// one class, fed each file's stock lines in order; the maintenance window's grid
// import keeps the first two for its rows.
class DayFileRules {
public:
    // The next file's stock lines begin.
    void startFile();

    // What the stock line `line` (the header being line 0) names.
    struct [[nodiscard]] Named {
        // The security's number among the securities met, by the table the store names
        // for its code: the same for every spelling of the code in every file.
        int security = -1;
        // Why the file is refused when an earlier line of it names the same security;
        // empty otherwise.
        QString repeated;
        // That earlier line, as named() was told it; -1 when there is none.
        int earlierLine = -1;
    };
    // Throws ImportError, as for a field that does not convert, for a code the store
    // cannot take as a table's name as written (a blank after it, say).
    Named named(std::string_view code, int line);
    // Whether the line of the security numbered `security` traded that day (a line
    // whose four prices are all 0 stores nothing), noting a traded line of the index.
    bool traded(int security, double open, double close, double high, double low);
    // Why the file, every line read, is no whole day for the update: the index did
    // not trade in it. Empty when it did.
    [[nodiscard]] QString missingIndex() const;
    bool indexTraded() const { return indexTraded_; }

    // The code of the security numbered `security`, as the first line that named it
    // wrote it.
    const QString& code(int security) const;

private:
    struct Code {
        QString text;
        int security = -1;  // -1 when it names no table
    };
    // The line of the current file that named a security, and its code.
    struct Naming {
        int file = -1;
        int line = 0;
        int code = 0;
    };
    struct Security {
        int firstCode = 0;
        bool index = false;
        Naming naming;
    };

    std::unordered_map<std::string, int, CodeHash, std::equal_to<>> numbers_;  // codes by their bytes
    std::vector<Code> codes_;
    QHash<QString, int> tables_;  // securities by the table's name as the store compares it
    std::vector<Security> securities_;
    int file_ = 0;
    bool indexTraded_ = false;
};

// Why two places of one import, line `earlier` and line `later` as the user counts
// them (`unit` "行" of a file, "列" of a grid), name one security, in the user's
// words: the same code twice, or two spellings of one code.
QString sameSecurityWords(const QString& unit, int earlier, const QString& earlierCode, int later,
                          const QString& laterCode);
