#pragma once

#include <iterator>
#include <ostream>
#include <vector>

// Answers of the data server that carry no day file, for the day 2024/01/08 of
// the served days (tests/update/served_days_fixture.h): each is a failed download,
// said in words that name its cause. `rules` bends the server (data_server.py);
// `served`, when given, is what the server holds as that day file.
struct HostileAnswer {
    const char* name;
    bool ftp;            // fetched by FTP; otherwise by HTTP
    const char* rules;   // the data server's rules while the day is fetched
    const char* served;  // the day file's bytes on the server, or nullptr for the good ones
    const char* words;   // what the failure must say
};

inline void PrintTo(const HostileAnswer& a, std::ostream* os) { *os << a.name; }

inline constexpr const char* kHostileDay = "20240108.txt";

inline constexpr const char* kNotFoundPage =
    "<html><head><title>404 Not Found</title></head><body><h1>Not Found</h1></body></html>\r\n";

inline constexpr const char* kHeaderAlone = "2024/01/08#2$1\r\n";
// The day before's file, as the file of 2024/01/08.
inline constexpr const char* kAnotherDay = "2024/01/05#1$1\r\n1000#1%1^1&1,1*x!\r\n";
// Every security but the weighted index, by whose days the update counts the days stored.
inline constexpr const char* kNoIndexLine = "2024/01/08#2$1\r\n1101#1%1^1&1,1*x!\r\n1102#2%2^2&2,2*y!\r\n";
// The index's line without a trade.
inline constexpr const char* kIndexWithoutTrade = "2024/01/08#2$1\r\n1000#0%0^0&0,0*x!\r\n1101#1%1^1&1,1*x!\r\n";
// A security named again by a later line with other prices.
inline constexpr const char* kSecurityTwice =
    "2024/01/08#2$1\r\n1000#1%1^1&1,1*x!\r\n1101#1%1^1&1,1*x!\r\n1102#2%2^2&2,2*y!\r\n1101#3%3^3&3,3*x!\r\n";

// A security named again in another case: "0050A" and "0050a" name one table.
inline constexpr const char* kSecurityTwiceInAnotherCase =
    "2024/01/08#2$1\r\n1000#1%1^1&1,1*x!\r\n0050A#1%1^1&1,1*x!\r\n1102#2%2^2&2,2*y!\r\n0050a#3%3^3&3,3*x!\r\n";
// A security named again with a blank after its code, which names no table.
inline constexpr const char* kCodeWithABlank =
    "2024/01/08#2$1\r\n1000#1%1^1&1,1*x!\r\n1101#1%1^1&1,1*x!\r\n1102#2%2^2&2,2*y!\r\n1101 #3%3^3&3,3*x!\r\n";
// A later line whose open is "--": the lines before it would store.
inline constexpr const char* kOpenPriceDashes =
    "2024/01/08#2$1\r\n1000#1%1^1&1,1*x!\r\n1101#1%1^1&1,1*x!\r\n1102#--%2^2&2,2*y!\r\n";
// The file cut inside its last line's volume, served as it is: its length is the one
// the server announces.
inline constexpr const char* kLastLineCut =
    "2024/01/08#2$1\r\n1000#1%1^1&1,1*x!\r\n1101#1%1^1&1,1*x!\r\n1102#2%2^2&2,2";

inline const HostileAnswer kHostileAnswers[] = {
    {"HttpEmptyBodyOfLengthZero", false, "{}", "", "空的"},
    {"HttpEmptyBodyWithoutLength", false,
     R"({"raw": {"/stkdata1/202401/20240108.txt": {"body": "", "length": "none"}}})", nullptr, "空的"},
    {"HttpNoContent", false,
     R"({"raw": {"/stkdata1/202401/20240108.txt": {"status": 204, "body": "", "length": "none"}}})", nullptr, "空的"},
    {"HttpNotFoundPageAsTheDay", false, "{}", kNotFoundPage, "不是日資料檔"},
    {"HttpGzipNotAskedFor", false, R"({"raw": {"/stkdata1/202401/20240108.txt": {"encoding": "gzip"}}})", nullptr,
     "gzip"},
    {"HttpDeflateNotAskedFor", false, R"({"raw": {"/stkdata1/202401/20240108.txt": {"encoding": "deflate"}}})", nullptr,
     "deflate"},
    {"HttpLongerThanAnnounced", false, R"({"raw": {"/stkdata1/202401/20240108.txt": {"length": -20}}})", nullptr,
     "宣告的長度"},
    {"HttpShorterThanAnnounced", false, R"({"raw": {"/stkdata1/202401/20240108.txt": {"length": 20}}})", nullptr,
     "宣告的長度"},
    {"FtpEmptyFile", true, "{}", "", "空的"},
    {"FtpNotFoundPageAsTheDay", true, "{}", kNotFoundPage, "不是日資料檔"},
    {"FtpLongerThanItsSize", true, R"({"ftp_size": {"20240108.txt": -20}})", nullptr, "宣告的長度"},
    {"FtpShorterThanItsSize", true, R"({"ftp_size": {"20240108.txt": 20}})", nullptr, "宣告的長度"},
    {"HttpPartialContent", false,
     R"({"raw": {"/stkdata1/202401/20240108.txt": {"status": 206, "lines": 2, "range": true}}})", nullptr, "206"},
    {"HttpRangeOfALongerWhole", false, R"({"raw": {"/stkdata1/202401/20240108.txt": {"lines": 2, "range": true}}})",
     nullptr, "宣告的長度"},
    {"HttpHeaderAlone", false, "{}", kHeaderAlone, "只有表頭"},
    {"HttpAnotherDaysFile", false, "{}", kAnotherDay, "不是檔名"},
    {"FtpHeaderAlone", true, "{}", kHeaderAlone, "只有表頭"},
    {"FtpAnotherDaysFile", true, "{}", kAnotherDay, "不是檔名"},
    {"HttpNoIndexLine", false, "{}", kNoIndexLine, "沒有加權指數(代號 1000)這一天的價格"},
    {"FtpNoIndexLine", true, "{}", kNoIndexLine, "沒有加權指數(代號 1000)這一天的價格"},
    {"HttpIndexWithoutTrade", false, "{}", kIndexWithoutTrade, "沒有加權指數(代號 1000)這一天的價格"},
    {"HttpSecurityNamedTwice", false, "{}", kSecurityTwice, "第 3 行與第 5 行都是代號「1101」的資料"},
    {"FtpSecurityNamedTwice", true, "{}", kSecurityTwice, "第 3 行與第 5 行都是代號「1101」的資料"},
    {"HttpSecurityTwiceInAnotherCase", false, "{}", kSecurityTwiceInAnotherCase,
     "第 3 行的代號「0050A」與第 5 行的代號「0050a」是同一檔證券"},
    {"FtpSecurityTwiceInAnotherCase", true, "{}", kSecurityTwiceInAnotherCase,
     "第 3 行的代號「0050A」與第 5 行的代號「0050a」是同一檔證券"},
    // A line that does not convert: the update's import would refuse the day whole.
    {"HttpLaterOpenDashes", false, "{}", kOpenPriceDashes, "第 4 行:開盤價「--」不是數字"},
    {"FtpLaterOpenDashes", true, "{}", kOpenPriceDashes, "第 4 行:開盤價「--」不是數字"},
    {"HttpCutLastLine", false, "{}", kLastLineCut, "第 4 行:總量「」不是數字"},
    {"FtpCutLastLine", true, "{}", kLastLineCut, "第 4 行:總量「」不是數字"},
    {"HttpCodeWithABlank", false, "{}", kCodeWithABlank, "第 5 行:代號「1101 」不能做為證券的資料表名稱"},
    {"FtpCodeWithABlank", true, "{}", kCodeWithABlank, "第 5 行:代號「1101 」不能做為證券的資料表名稱"},
    {"FtpCutWhereSizeIsNotImplemented", true,
     R"({"ftp_reply": {"SIZE 20240108.txt": "502 Command not implemented."}, "ftp_cut": {"20240108.txt": 2}})", nullptr,
     "宣告的長度"},
    {"FtpCutWhereSizeIsRefused", true, R"({"ftp_refused": ["SIZE 20240108.txt"], "ftp_cut": {"20240108.txt": 2}})",
     nullptr, "宣告的長度"},
    {"FtpLocalErrorToRetr", true,
     R"({"ftp_reply": {"RETR 20240108.txt": "451 Requested action aborted: local error in processing."}})", nullptr,
     "「451」"},
    // A listing without sizes and SIZE refused: nothing tells a cut file from the whole.
    {"FtpCutWhereNoLengthIsGiven", true,
     R"({"ftp_listing": {"/stkdata/202401": ["-rw-r--r-- 1 ftp ftp Jan 02 2024 20240102.txt",
         "-rw-r--r-- 1 ftp ftp Jan 03 2024 20240103.txt", "-rw-r--r-- 1 ftp ftp Jan 04 2024 20240104.txt",
         "-rw-r--r-- 1 ftp ftp Jan 05 2024 20240105.txt", "-rw-r--r-- 1 ftp ftp Jan 08 2024 20240108.txt"]},
         "ftp_refused": ["SIZE 20240108.txt"], "ftp_cut": {"20240108.txt": 2}})",
     nullptr, "沒有告知這個檔案的長度"},
};

// What a run of the automatic update meets beside the server's answers.
enum class RunFault {
    None,
    FullDisk,             // no file can grow past a few bytes while the run downloads
    OpenPriceDashes,      // the day's file holds a later line whose open price is "--"
    LastLineCutInVolume,  // the day's file ends inside its last line's volume field
};

// A run of the automatic update against a server that answers as `rules` say and
// holds `served` (when given) as the day file of 2024/01/08.
struct HostileRun {
    const char* name;
    bool ftp;
    const char* rules;
    const char* served;
    RunFault fault;
    bool fails;  // false for an answer that is odd yet whole: the run stores every day
};

inline void PrintTo(const HostileRun& r, std::ostream* os) { *os << r.name; }

// Every answer above, and the other answers of the server, the disk and the files
// that have broken a run before.
inline std::vector<HostileRun> hostileRuns()
{
    std::vector<HostileRun> runs;
    for (const HostileAnswer& a : kHostileAnswers)
        runs.push_back({a.name, a.ftp, a.rules, a.served, RunFault::None, true});
    const HostileRun more[] = {
        {"HttpServerError", false, R"({"status": {"/stkdata1/202401/20240108.txt": 500}})", nullptr, RunFault::None,
         true},
        // The day's own file as the body of a "404" whose status line has two blanks.
        {"HttpNotFoundOfTwoBlanks", false,
         R"({"raw": {"/stkdata1/202401/20240108.txt": {"status_line": "HTTP/1.1  404 Not Found"}}})", nullptr,
         RunFault::None, true},
        {"HttpErrorStatusOnAConnectionLeftOpen", false,
         R"({"raw": {"/stkdata1/202401/20240108.txt": {"status": 302, "body": "moved", "keep_open": true}}})", nullptr,
         RunFault::None, true},
        {"HttpTwoLengths", false, R"({"two_lengths": ["/stkdata1/202401/20240108.txt"]})", nullptr, RunFault::None,
         true},
        {"HttpMonthsPageNoListing", false,
         R"({"pages": {"/quorvia/stkyymm.asp": "<html><body>404 Not Found</body></html>"}})", nullptr, RunFault::None,
         true},
        {"HttpMonthPageNoListing", false,
         R"({"pages": {"/quorvia/stkyymmdd.asp?gyymm=202401": "<html><body>404 Not Found</body></html>"}})", nullptr,
         RunFault::None, true},
        {"HttpWholeOnAConnectionLeftOpen", false, R"({"raw": {"/stkdata1/202401/20240108.txt": {"keep_open": true}}})",
         nullptr, RunFault::None, false},
        {"HttpFullDisk", false, "{}", nullptr, RunFault::FullDisk, true},
        {"HttpOpenPriceDashes", false, "{}", nullptr, RunFault::OpenPriceDashes, true},
        {"FtpMonthListingRefused", true, R"({"ftp_refused": ["LIST /stkdata/202402"]})", nullptr, RunFault::None, true},
        {"FtpHangupAfter150", true, R"({"ftp_hangup": ["RETR 20240108.txt"]})", nullptr, RunFault::None, true},
        {"FtpTypeRefused", true, R"({"ftp_refused": ["TYPE I"]})", nullptr, RunFault::None, true},
        {"FtpGreeting421", true, R"({"ftp_greeting": "421 Service not available"})", nullptr, RunFault::None, true},
        {"FtpMonthFolderOfNoDayFile", true,
         R"({"ftp_listing": {"/stkdata/202402": ["01-03-24  12:00PM                 1234 index.html"]}})", nullptr,
         RunFault::None, true},
        {"FtpWholeWhereSizeIsRefused", true, R"({"ftp_refused": ["SIZE 20240108.txt"]})", nullptr, RunFault::None,
         false},
        {"FtpFullDisk", true, "{}", nullptr, RunFault::FullDisk, true},
        {"FtpLastLineCutInVolume", true, "{}", nullptr, RunFault::LastLineCutInVolume, true},
    };
    runs.insert(runs.end(), std::begin(more), std::end(more));
    return runs;
}
