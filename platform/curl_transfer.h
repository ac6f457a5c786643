#pragma once

#include <QString>
#include <curl/curl.h>
#include <vector>

// Runs one libcurl transfer to its end on the user-interface thread while the
// program's events keep being handled: the window repaints, its status changes
// and a cancel button can be clicked during the transfer. The multi handle keeps
// its connections between transfers, so an FTP login lasts until close().
class CurlTransfer {
public:
    CurlTransfer();
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // The easy handle to set up before run(); its options stay between transfers.
    CURL* easy() { return easy_; }
    // Returns once the transfer has ended, failed or been abandoned
    // (CURLE_ABORTED_BY_CALLBACK).
    CURLcode run();
    bool running() const { return running_; }
    // Ends the transfer in progress at the next turn of its loop; nothing otherwise.
    void abandon();
    // Abandons the transfer and drops every open connection.
    void close();

    // Why a transfer failed, in the user's words: libcurl's own texts never reach a
    // message, and its error buffer may still hold a complaint of an earlier transfer.
    static QString errorText(CURLcode code);

    // No answer of the data server (a day file, a listing) comes near this size; a
    // larger one is a failure, so that a server cannot fill the memory or the disk.
    static constexpr curl_off_t kMaxResponseBytes = 16 * 1024 * 1024;
    // The whole transfer, however steadily it trickles: a day file of 100 KB needs
    // less than a second on any line the data server is reached by.
    static constexpr long kMaxTransferSeconds = 120;
    // The answer of a write callback that refuses more than kMaxResponseBytes; the
    // transfer then ends with this text.
    static QString tooLargeText();
    // A body whose length is not the one the server announced for it beforehand.
    static QString lengthMismatchText(qint64 announced, qint64 received);

private:
    static curl_socket_t openSocket(void* self, curlsocktype purpose, curl_sockaddr* address);
    static int closeSocket(void* self, curl_socket_t socket);
    // Closes every kept connection without waiting for the server's goodbye.
    void dropConnections();

    // The sockets libcurl opened through this transfer and has not closed yet.
    std::vector<curl_socket_t> sockets_;
    CURLM* multi_ = nullptr;
    CURL* easy_ = nullptr;
    bool running_ = false;
    bool abandoned_ = false;
    bool closeWhenDone_ = false;
};
