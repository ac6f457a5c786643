/*
 * Implements DayFileRules: each distinct byte spelling of a code gets a number in `codes_`, and
 * each number maps to a security through the store's table key, so "0050A" and "0050a" share one
 * security. Each security records the file and line that last named it, which is how a repeat
 * within one file is caught. startFile() must run before each file's lines, because that is what
 * makes the previous file's recorded namings stale.
 */
#include "update/day_file_rules.h"

#include "platform/message_quote.h"
#include "store/stock_table.h"
#include "update/daily_close_file.h"
#include "update/import_error.h"

QString sameSecurityWords(const QString& unit, int earlier, const QString& earlierCode, int later,
                          const QString& laterCode)
{
    // Exact same text gets the short wording; otherwise the two spellings differ only in letter
    // case and both are quoted.
    if (earlierCode == laterCode)
        return QStringLiteral("第 %1 %2與第 %3 %2都是代號%4的資料")
            .arg(earlier)
            .arg(unit)
            .arg(later)
            .arg(messagetext::quote(laterCode));
    return QStringLiteral("第 %1 %2的代號%3與第 %4 %2的代號%5是同一檔證券(代號不分英文大小寫)")
        .arg(earlier)
        .arg(unit)
        .arg(messagetext::quote(earlierCode))
        .arg(later)
        .arg(messagetext::quote(laterCode));
}

void DayFileRules::startFile()
{
    // Bumping the counter makes every security's recorded naming belong to an earlier file without
    // clearing any of them.
    ++file_;
    indexTraded_ = false;
}

DayFileRules::Named DayFileRules::named(std::string_view code, int line)
{
    auto found = numbers_.find(code);
    if (found == numbers_.end()) {
        Code met;
        met.text = QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()));
        // An invalid code is still recorded, with security -1, so meeting it again throws at once
        // without a second lookup.
        if (stocktable::isValidCode(met.text)) {
            const QString table = stocktable::tableKey(met.text);
            auto security = tables_.constFind(table);
            if (security == tables_.cend()) {
                security = tables_.insert(table, static_cast<int>(securities_.size()));
                // firstCode is the number this code is about to get at the push below, so code()
                // returns the first spelling met.
                securities_.push_back({static_cast<int>(codes_.size()), met.text == DailyCloseFile::kIndexCode, {}});
            }
            met.security = *security;
        }
        found = numbers_.emplace(std::string(code), static_cast<int>(codes_.size())).first;
        codes_.push_back(std::move(met));
    }
    const int number = found->second;
    const Code& met = codes_[static_cast<std::size_t>(number)];
    if (met.security < 0)
        throw ImportError(QStringLiteral("代號") + messagetext::quote(met.text) +
                              QStringLiteral("不能做為證券的資料表名稱:代號只能是 1 到 8 個英文字母或數字"),
                          ImportFault::Input);
    Naming& naming = securities_[static_cast<std::size_t>(met.security)].naming;
    if (naming.file != file_) {
        naming = {file_, line, number};
        return {met.security, QString()};
    }
    const QString why = sameSecurityWords(QStringLiteral("行"), naming.line + 1,
                                          codes_[static_cast<std::size_t>(naming.code)].text, line + 1, met.text);
    return {met.security, why + QStringLiteral(",一個日資料檔中每檔證券只能有一行"), naming.line};
}

bool DayFileRules::traded(int security, double open, double close, double high, double low)
{
    // A line with all four prices 0 returns false here, before the index can be marked as traded.
    if (!DailyCloseFile::traded(open, close, high, low)) return false;
    if (securities_[static_cast<std::size_t>(security)].index) indexTraded_ = true;
    return true;
}

QString DayFileRules::missingIndex() const { return indexTraded_ ? QString() : DailyCloseFile::noIndexText(); }

const QString& DayFileRules::code(int security) const
{
    return codes_[static_cast<std::size_t>(securities_[static_cast<std::size_t>(security)].firstCode)].text;
}
