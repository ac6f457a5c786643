#include "platform/curl_transfer.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// libcurl wants one global set-up before the first handle of the process.
void initialiseCurlOnce()
{
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

// How long one turn of the transfer loop may wait for socket activity; short
// enough that the window stays responsive.
constexpr int kPollMs = 10;

}  // namespace

CurlTransfer::CurlTransfer()
{
    initialiseCurlOnce();
    multi_ = curl_multi_init();
    easy_ = curl_easy_init();
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    // A size announced beforehand is refused before the body comes.
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, kMaxResponseBytes);
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT, kMaxTransferSeconds);
    curl_easy_setopt(easy_, CURLOPT_OPENSOCKETFUNCTION, &CurlTransfer::openSocket);
    curl_easy_setopt(easy_, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(easy_, CURLOPT_CLOSESOCKETFUNCTION, &CurlTransfer::closeSocket);
    curl_easy_setopt(easy_, CURLOPT_CLOSESOCKETDATA, this);
}

curl_socket_t CurlTransfer::openSocket(void* self, curlsocktype, curl_sockaddr* address)
{
    const curl_socket_t socket = ::socket(address->family, address->socktype, address->protocol);
    if (socket != CURL_SOCKET_BAD) static_cast<CurlTransfer*>(self)->sockets_.push_back(socket);
    return socket;
}

int CurlTransfer::closeSocket(void* self, curl_socket_t socket)
{
    auto& sockets = static_cast<CurlTransfer*>(self)->sockets_;
    sockets.erase(std::remove(sockets.begin(), sockets.end(), socket), sockets.end());
    return ::close(socket);
}

void CurlTransfer::dropConnections()
{
    // Closing an FTP login sends QUIT and waits for the answer, as long as the stall
    // limit allows: a server that never answers would hold a closing window, and the
    // program's end, for a minute. The connections are cut first, so the goodbye
    // fails at once and the close never waits.
    for (const curl_socket_t socket : sockets_) ::shutdown(socket, SHUT_RDWR);
    curl_multi_cleanup(multi_);
}

QString CurlTransfer::tooLargeText()
{
    return QStringLiteral("伺服器傳來的資料超過 %1 MB 的上限,已放棄").arg(kMaxResponseBytes / (1024 * 1024));
}

QString CurlTransfer::lengthMismatchText(qint64 announced, qint64 received)
{
    return QStringLiteral("資料伺服器宣告的長度是 %1 位元組,傳來的卻是 %2 位元組,收到的資料不完整或不可信,已放棄")
        .arg(announced)
        .arg(received);
}

CurlTransfer::~CurlTransfer()
{
    dropConnections();
    curl_easy_cleanup(easy_);
}

CURLcode CurlTransfer::run()
{
    if (running_) return CURLE_AGAIN;  // one transfer at a time per handle
    running_ = true;
    abandoned_ = false;
    curl_multi_add_handle(multi_, easy_);

    // However the loop ends, the handle is free for the next transfer.
    struct Finish {
        CurlTransfer* transfer;
        ~Finish()
        {
            if (!transfer->running_) return;
            curl_multi_remove_handle(transfer->multi_, transfer->easy_);
            transfer->running_ = false;
        }
    } finish{this};
    CURLcode result = CURLE_OK;
    bool done = false;
    QEventLoop loop;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, &loop, [&] {
        if (abandoned_) {
            result = CURLE_ABORTED_BY_CALLBACK;
            done = true;
        } else {
            int active = 0;
            curl_multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
            curl_multi_perform(multi_, &active);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
                if (msg->msg != CURLMSG_DONE) continue;
                result = msg->data.result;
                done = true;
            }
            // A callback may have abandoned the transfer during this turn.
            if (abandoned_ && !done) {
                result = CURLE_ABORTED_BY_CALLBACK;
                done = true;
            }
        }
        if (done) loop.quit();
    });
    turn.start();
    loop.exec();
    turn.stop();

    curl_multi_remove_handle(multi_, easy_);
    running_ = false;
    if (result == CURLE_ABORTED_BY_CALLBACK) {
        // An abandoned transfer leaves its connection in an unknown state.
        closeWhenDone_ = true;
    }
    if (closeWhenDone_) {
        closeWhenDone_ = false;
        close();
    }
    return result;
}

void CurlTransfer::abandon()
{
    if (running_) abandoned_ = true;
}

void CurlTransfer::close()
{
    if (running_) {
        abandoned_ = true;
        closeWhenDone_ = true;
        return;
    }
    // The multi handle holds the open connections; the easy handle keeps its options.
    dropConnections();
    multi_ = curl_multi_init();
}

QString CurlTransfer::errorText(CURLcode code)
{
    switch (code) {
    case CURLE_FILESIZE_EXCEEDED: return tooLargeText();
    case CURLE_ABORTED_BY_CALLBACK: return QStringLiteral("傳輸已取消");
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT: return QStringLiteral("資料伺服器回應逾時,已放棄此次傳輸");
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return QStringLiteral("資料伺服器的位址不正確");
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST: return QStringLiteral("找不到資料伺服器,主機名稱無法解析");
    case CURLE_COULDNT_CONNECT: return QStringLiteral("無法連線到資料伺服器");
    case CURLE_LOGIN_DENIED: return QStringLiteral("資料伺服器拒絕登入,請檢查 FTP 帳號與密碼");
    case CURLE_REMOTE_ACCESS_DENIED: return QStringLiteral("資料伺服器上沒有這個資料夾,或不允許進入");
    case CURLE_REMOTE_FILE_NOT_FOUND: return QStringLiteral("資料伺服器上沒有這個檔案");
    // A listing or a file refused: the month or the file is not published yet.
    case CURLE_FTP_COULDNT_RETR_FILE:
        return QStringLiteral("資料伺服器上還沒有這個月份的資料夾或檔案,請確認年月,或稍後再試");
    case CURLE_WEIRD_SERVER_REPLY: return QStringLiteral("資料伺服器的回應不完整或中途關閉了連線,請稍後再試");
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_ACCEPT_FAILED: return QStringLiteral("無法與資料伺服器建立傳送資料的連線");
    case CURLE_WRITE_ERROR: return QStringLiteral("收到的資料無法寫入");
    case CURLE_OUT_OF_MEMORY: return QStringLiteral("記憶體不足,無法完成傳輸");
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE: return QStringLiteral("與資料伺服器的連線中斷,資料沒有收完整,請稍後再試");
    case CURLE_FTP_COULDNT_SET_TYPE:
        return QStringLiteral("資料伺服器拒絕以二進位方式(「TYPE I」)傳送檔案,無法取得檔案,請稍後再試");
    case CURLE_FTP_WEIRD_PASS_REPLY: return QStringLiteral("資料伺服器對 FTP 密碼的回應無法辨識,無法登入");
    case CURLE_FTP_COULDNT_USE_REST: return QStringLiteral("資料伺服器拒絕了續傳的要求,無法取得檔案");
    case CURLE_UNRECOVERABLE_POLL: return QStringLiteral("等候資料伺服器回應時發生系統錯誤,請稍後再試");
    case CURLE_AGAIN: return QStringLiteral("上一個傳輸尚未結束");
    // The program asked something of its transfer library that it cannot do.
    case CURLE_FAILED_INIT:
    case CURLE_NOT_BUILT_IN:
    case CURLE_FUNCTION_NOT_FOUND:
    case CURLE_BAD_FUNCTION_ARGUMENT:
    case CURLE_UNKNOWN_OPTION:
    case CURLE_SETOPT_OPTION_SYNTAX: return QStringLiteral("程式的傳輸元件無法進行這次傳輸");
    default: return QStringLiteral("與資料伺服器的傳輸失敗(代碼 %1)").arg(static_cast<int>(code));
    }
}
