#pragma once

#include <ostream>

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
};
