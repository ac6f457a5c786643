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
// to case: "0050A" and "0050a" are one table), and the weighted index, by whose days
// the update counts the days stored, trades that day. The download's check of a body
// and every import keep them through this one class, fed each file's stock lines in
// order.
class DayFileRules {
public:
    // The next file's stock lines begin.
    void startFile();

    // What the stock line `line` (the header being line 0) names.
    struct [[nodiscard]] Named {
        // The code's number among the codes met, the same for the same bytes in every
        // file.
        int code = -1;
        // Why the file is refused when an earlier line of it names the same security;
        // empty otherwise.
        QString repeated;
    };
    // Throws ImportError, as for a field that does not convert, for a code the store
    // cannot take as a table's name as written (a blank after it, say).
    Named named(std::string_view code, int line);
    // Whether the line of the code numbered `code` traded that day (a line whose four
    // prices are all 0 stores nothing), noting a traded line of the index.
    bool traded(int code, double open, double close, double high, double low);
    // Why the file, every line read, is no whole day for the update: the index did
    // not trade in it. Empty when it did.
    [[nodiscard]] QString missingIndex() const;
    bool indexTraded() const { return indexTraded_; }

    // The code numbered `code`, as its line wrote it.
    const QString& code(int code) const { return codes_[static_cast<std::size_t>(code)].text; }

private:
    struct Code {
        QString text;
        int security = -1;  // by the table the store names for it; -1 when it names none
        bool index = false;
    };
    // The line of the current file that named a security, and its code.
    struct Naming {
        int file = -1;
        int line = 0;
        int code = 0;
    };

    std::unordered_map<std::string, int, CodeHash, std::equal_to<>> numbers_;
    std::vector<Code> codes_;
    QHash<QString, int> securities_;  // by the table's name as the store compares it
    std::vector<Naming> namings_;     // by security
    int file_ = 0;
    bool indexTraded_ = false;
};
