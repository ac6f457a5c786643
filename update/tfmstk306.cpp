#include "tfmstk306.h"

#include "data_server_protocol.h"
#include "data_server_settings.h"
#include "day_file_importer.h"
#include "fm_fn_db.h"
#include "import_error.h"
#include "ftp_setup.h"
#include "messages.h"
#include "pl_proxy.h"
#include "stored_dates.h"
#include "update_plan.h"
#include "update_run_guard.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

const QString kIndexTable = QStringLiteral("1000");
const QString kImportWarning = QStringLiteral("轉檔作業中...會花費較長時間...請勿關閉...不正常關閉會造成資料庫錯誤!");
const QString kIncomplete = QStringLiteral("部分資料無法從站台取得,資料未能完整更新!");

// Ends a run quietly: the window is being closed.
struct RunStopped {};

QPlainTextEdit* memo(QWidget* parent)
{
    auto* m = new QPlainTextEdit(parent);
    m->setReadOnly(true);
    return m;
}

int dateOfName(const QString& name)
{
    return name.left(8).toInt();
}

}  // namespace

Tfmstk306::Tfmstk306(QWidget* parent)
    : DownloadForm(parent),
      txtTitle(new QLabel(QStringLiteral("收盤資料自動更新"), this)),
      cmbAuto1(new QPushButton(QStringLiteral("自動化更新站一"), this)),
      cmbAuto2(new QPushButton(QStringLiteral("自動化更新站二"), this)),
      cmbAuto3(new QPushButton(QStringLiteral("自動化更新站三"), this)),
      btnProxy(new QPushButton(QStringLiteral("FTP代理伺服器設定"), this)),
      Memo3(memo(this)),
      Memo4(memo(this)),
      Memo2(memo(this)),
      PBar1(new QProgressBar(this)),
      StatusBar1(new QStatusBar(this)),
      importView_(Memo2, Memo4, PBar1, this)
{
    setWindowTitle(QStringLiteral("收盤資料自動更新"));
    txtTitle->setAlignment(Qt::AlignCenter);
    Memo2->setStyleSheet(QStringLiteral("QPlainTextEdit { color: red; background: black; }"));
    StatusBar1->setSizeGripEnabled(false);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmbAuto1, cmbAuto2, cmbAuto3, btnProxy}) buttons->addWidget(b);
    auto* memos = new QHBoxLayout;
    memos->addWidget(Memo3, 3);
    memos->addWidget(Memo4, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtTitle);
    layout->addLayout(buttons);
    layout->addLayout(memos, 3);
    layout->addWidget(Memo2, 2);
    layout->addWidget(PBar1);
    layout->addWidget(StatusBar1);

    connect(cmbAuto1, &QPushButton::clicked, this, &Tfmstk306::cmbAuto1Click);
    connect(cmbAuto2, &QPushButton::clicked, this, &Tfmstk306::cmbAuto2Click);
    connect(cmbAuto3, &QPushButton::clicked, this, &Tfmstk306::cmbAuto3Click);
    connect(btnProxy, &QPushButton::clicked, this, &Tfmstk306::openProxySetting);
    connect(&NMFTP1, &FtpClient::listLine, this, &Tfmstk306::NMFTP1ListItem);
    // The only FTP event this window shows.
    connect(&NMFTP1, &FtpClient::transactionEnded, this, [this] { status(QStringLiteral("Complete Data Transfer.")); });
    connect(&UpdateRunGuard::instance(), &UpdateRunGuard::activeChanged, this, &Tfmstk306::updateButtons);
    updateButtons();
}

Tfmstk306::~Tfmstk306() = default;

void Tfmstk306::updateButtons()
{
    const bool idle = !UpdateRunGuard::instance().active();
    for (QPushButton* b : {cmbAuto1, cmbAuto2, cmbAuto3}) b->setEnabled(idle);
}

void Tfmstk306::openProxySetting()
{
    if (!proxyPanel_) {
        proxyPanel_ = new PlProxy(this);
        // Back from the setting the window is active again and takes the proxy.
        connect(proxyPanel_, &QDialog::finished, this, &Tfmstk306::FormActivate);
    }
    proxyPanel_->open();
}

void Tfmstk306::status(const QString& text)
{
    StatusBar1->showMessage(text);
}

void Tfmstk306::log(const QString& text)
{
    Memo3->appendPlainText(text);
}

void Tfmstk306::skipped(const QString& entry)
{
    log(entry + QStringLiteral(" 不符合資料格式,略過..."));
}

void Tfmstk306::listingFailed(const QString& what)
{
    incomplete_ = true;
    log(what + QStringLiteral("無法取得..."));
}

void Tfmstk306::UpdateRun(int site)
{
    UpdateRunGuard::Run run;
    if (!run.started()) return;
    running_ = true;
    try {
        NMFTP1.close();
        NMHTTP1.close();
        const DataServerSettings settings = DataServerSettings::load();
        host_ = settings.hostOfSite(site);
        lastStoredDate_ = storeddates::LastDbDate(fmFnDb->ADOConnection1, kIndexTable, QStringLiteral("3")).toInt();
        Memo3->clear();
        incomplete_ = false;
        firstFailedDate_ = 0;
        requestPhase_.clear();
        ftpListPhase_.clear();
        status(QStringLiteral("檔案下載中..."));
        if (site == 3) {
            setUpFtpClient(NMFTP1, settings);
            FtpUpdateRoad();
        } else {
            HttpUpdateRoad();
        }
        status(QStringLiteral("檔案下載完成..."));
        status(kImportWarning);
        log(kImportWarning);
        StoreNewFiles();
        if (incomplete_) {
            log(kIncomplete);
            status(kIncomplete);
        } else {
            log(QStringLiteral("轉換完成..."));
            messages::show(QStringLiteral("轉換完成!"), this);
            status(QStringLiteral("恭喜您!轉換完成!"));
        }
    } catch (const RunStopped&) {
    } catch (const std::exception& e) {
        messages::error(QString::fromUtf8(e.what()), this);
    }
    running_ = false;
    if (closeRequested_) close();
}

bool Tfmstk306::httpRequest(const QString& phase, const QString& url)
{
    requestPhase_ = phase;
    memoHttpDic_.clear();  // a failed request leaves nothing to parse
    const HttpAnswer answer = NMHTTP1.get(url);
    if (answer.abandoned && closeRequested_) throw RunStopped{};
    if (answer.ok)
        NMHTTP1Success(answer.body);
    else
        NMHTTP1Failure(answer);
    return answer.ok;
}

void Tfmstk306::NMHTTP1Success(const QByteArray& body)
{
    memoHttpDic_ = body;
    if (requestPhase_ != QLatin1String("3")) return;
    const QString name = pendingEntry_.mid(pendingEntry_.lastIndexOf(QLatin1Char('/')) + 1);
    dataserver::writeDayFile(name, body);
    log(name + QStringLiteral("下載完成..."));
}

void Tfmstk306::NMHTTP1Failure(const HttpAnswer& answer)
{
    // A transfer that the program stopped at its size or time limit is no busy
    // server: the box says what happened, as it does for FTP.
    if (answer.overLimit)
        messages::error(answer.error, this);
    else
        messages::show(QStringLiteral("主機忙線中!"), this);
    if (requestPhase_ != QLatin1String("3")) return;
    const QString name = pendingEntry_.mid(pendingEntry_.lastIndexOf(QLatin1Char('/')) + 1);
    log(name + QStringLiteral("下載失敗..."));
    incomplete_ = true;
    const int date = dateOfName(name);
    if (firstFailedDate_ == 0 || date < firstFailedDate_) firstFailedDate_ = date;
}

void Tfmstk306::HttpUpdateRoad()
{
    storedDates_ = storeddates::ListDbDatesOfMonth(fmFnDb->ADOConnection1, kIndexTable);
    lastStoredMonth_ = storeddates::LastDbDate(fmFnDb->ADOConnection1, kIndexTable, QStringLiteral("2")).toInt();

    months_.clear();
    if (!httpRequest(QStringLiteral("1"), dataserver::monthsPageUrl(host_))) listingFailed(QStringLiteral("月份清單"));
    QStringList bad;
    months_ = updateplan::keptMonths(dataserver::hashList(memoHttpDic_), lastStoredMonth_, &bad);
    for (const QString& entry : bad) skipped(entry);

    queue_.clear();
    for (const QString& month : months_) {
        if (!httpRequest(QStringLiteral("2"), dataserver::monthPageUrl(host_, month))) listingFailed(month + QStringLiteral(" 檔案清單"));
        for (const QString& name : dataserver::hashList(memoHttpDic_)) {
            if (!dataserver::isDayFileName(name)) {
                skipped(name);
                continue;
            }
            if (!updateplan::IsDateInDb(name, storedDates_)) queue_.append(month + QLatin1Char('/') + name);
        }
    }

    for (const QString& entry : queue_) {
        pendingEntry_ = entry;
        httpRequest(QStringLiteral("3"), dataserver::dayFileUrl(host_, entry.left(6), entry.mid(7)));
    }
    status(QStringLiteral("Status: File Download Complete."));
}

void Tfmstk306::ftpCall(bool ok)
{
    if (ok) return;
    if (closeRequested_) throw RunStopped{};
    throw std::runtime_error(NMFTP1.lastError().toStdString());
}

void Tfmstk306::NMFTP1ListItem(const QString& line)
{
    const dataserver::ListingEntry entry = dataserver::readListingLine(line);
    if (ftpListPhase_.isEmpty()) {
        // The listing of "/stkdata": its folders are the months.
        if (entry.folder) months_.append(entry.name);
        return;
    }
    if (entry.folder) return;
    if (!dataserver::isDayFileName(entry.name)) {
        skipped(entry.name);
        return;
    }
    if (ftpListPhase_ == QLatin1String("2") || !updateplan::IsDateInDb(entry.name, storedDates_))
        queue_.append(entry.name);
}

void Tfmstk306::FtpUpdateRoad()
{
    storedDates_ = storeddates::ListDbDatesOfMonth(fmFnDb->ADOConnection1, kIndexTable);
    lastStoredMonth_ = storeddates::LastDbDate(fmFnDb->ADOConnection1, kIndexTable, QStringLiteral("2")).toInt();

    NMFTP1.close();
    ftpCall(NMFTP1.connectToServer());
    ftpCall(NMFTP1.changeDir(dataserver::kFtpRoot));
    months_.clear();
    ftpCall(NMFTP1.list());
    QStringList bad;
    months_ = updateplan::keptMonths(months_, lastStoredMonth_, &bad);
    for (const QString& entry : bad) skipped(entry);

    queue_.clear();
    for (qsizetype i = 0; i < months_.size(); ++i) {
        const QString folder = dataserver::ftpMonthFolder(months_[i]);
        queue_.append(folder);
        ftpCall(NMFTP1.changeDir(folder));
        ftpListPhase_ = i == 0 ? QStringLiteral("1") : QStringLiteral("2");
        ftpCall(NMFTP1.list());
    }

    for (const QString& entry : queue_) {
        if (entry.startsWith(QLatin1Char('/')))
            ftpCall(NMFTP1.changeDir(entry));
        else
            ftpCall(NMFTP1.download(entry, dataserver::dayFilePath(entry)));
        log(entry + QStringLiteral("下載完成..."));
    }
    status(QStringLiteral("Status: File Download Complete."));
}

void Tfmstk306::StoreNewFiles()
{
    const QStringList files = updateplan::newDayFiles(dataserver::kDayFileFolder, lastStoredDate_, firstFailedDate_);
    // A file is done once its group of files is committed.
    importView_.setFileStoredHandler(
        [this](const QString& source) { log(QFileInfo(source).fileName() + QStringLiteral("更新完成...")); });
    DayFileImporter importer(fmFnDb->ADOConnection1, &importView_);
    try {
        for (const QString& file : files) {
            importer.importFile(dataserver::dayFilePath(file));
            if (closeRequested_) break;
        }
        importer.finish();
    } catch (const ImportError& e) {
        const QString stopped = e.file().isEmpty() ? QStringLiteral("轉檔失敗,作業中止!")
                                                   : QFileInfo(e.file()).fileName() + QStringLiteral(" 轉檔失敗,作業中止!");
        log(stopped);
        status(stopped);
        throw;
    }
}
