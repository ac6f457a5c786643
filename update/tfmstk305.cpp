#include "update/tfmstk305.h"

#include "platform/grid_view.h"
#include "platform/messages.h"
#include "update/data_server_protocol.h"
#include "update/data_server_settings.h"
#include "update/ftp_setup.h"
#include "update/pl_proxy.h"
#include "update/update_run_guard.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// Ends a run quietly: the window is being closed.
struct RunStopped {};

const QString kListed = QStringLiteral("站台連接完成,請選擇欲下載檔案,再按下載...");

QComboBox* comboOf(int first, int last, int width, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    for (int i = first; i <= last; ++i) box->addItem(QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0')));
    return box;
}

}  // namespace

Tfmstk305::Tfmstk305(QWidget* parent)
    : DownloadForm(parent), txtTitle(new QLabel(QStringLiteral("收盤價下載"), this)),
      Label1(new QLabel(QStringLiteral("您的電腦系統日期:"), this)), lbTime(new QLabel(this)),
      cmbYY(comboOf(2002, 2010, 4, this)), cmbMM(comboOf(1, 12, 2, this)),
      Button1(new QPushButton(QStringLiteral("連接站一"), this)),
      Button2(new QPushButton(QStringLiteral("連接站二"), this)),
      btnConnect(new QPushButton(QStringLiteral("連接站三"), this)), vaSpread2Grid(2, 0),
      vaSpread2(new SpreadView(&vaSpread2Grid, this)), Button4(new QPushButton(QStringLiteral("全選"), this)),
      Button6(new QPushButton(QStringLiteral("取消"), this)), btnHttp(new QPushButton(QStringLiteral("下載"), this)),
      btnCancel(new QPushButton(QStringLiteral("取消下載"), this)),
      btnProxy(new QPushButton(QStringLiteral("FTP代理伺服器設定"), this)), Memo1(new QPlainTextEdit(this)),
      StatusBar1(new QStatusBar(this))
{
    setWindowTitle(QStringLiteral("收盤價下載"));
    txtTitle->setAlignment(Qt::AlignCenter);
    Memo1->setReadOnly(true);
    StatusBar1->setSizeGripEnabled(false);
    vaSpread2->gridModel()->setEditable(true);  // the tick cells are clicked
    vaSpread2Grid.setCell(1, 0, QStringLiteral("選取"));
    vaSpread2Grid.setCell(2, 0, QStringLiteral("檔案名稱"));
    vaSpread2Grid.setColWidth(2, 16);
    vaSpread2->applyColumnWidths();

    // Today's year and month are chosen when the lists hold them.
    const QDate today = QDate::currentDate();
    lbTime->setText(today.toString(QStringLiteral("yyyy/MM/dd")));
    cmbYY->setCurrentIndex(cmbYY->findText(today.toString(QStringLiteral("yyyy"))));
    cmbMM->setCurrentIndex(cmbMM->findText(today.toString(QStringLiteral("MM"))));

    auto* date = new QHBoxLayout;
    date->addWidget(Label1);
    date->addWidget(lbTime);
    date->addStretch();
    auto* choice = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cmbYY, cmbMM, Button1, Button2, btnConnect}) choice->addWidget(w);
    auto* actions = new QGridLayout;
    actions->addWidget(Button4, 0, 0);
    actions->addWidget(Button6, 0, 1);
    actions->addWidget(btnHttp, 1, 0);
    actions->addWidget(btnCancel, 1, 1);
    actions->addWidget(btnProxy, 2, 0, 1, 2);
    actions->setRowStretch(3, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(vaSpread2, 3);
    middle->addLayout(actions, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtTitle);
    layout->addLayout(date);
    layout->addLayout(choice);
    layout->addLayout(middle, 3);
    layout->addWidget(Memo1, 1);
    layout->addWidget(StatusBar1);

    connect(Button1, &QPushButton::clicked, this, &Tfmstk305::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tfmstk305::Button2Click);
    connect(btnConnect, &QPushButton::clicked, this, &Tfmstk305::btnConnectClick);
    connect(Button4, &QPushButton::clicked, this, &Tfmstk305::Button4Click);
    connect(Button6, &QPushButton::clicked, this, &Tfmstk305::Button6Click);
    connect(btnHttp, &QPushButton::clicked, this, &Tfmstk305::btnHttpClick);
    connect(btnCancel, &QPushButton::clicked, this, &Tfmstk305::btnCancelClick);
    connect(btnProxy, &QPushButton::clicked, this, &Tfmstk305::openProxySetting);
    connect(&NMFTP1, &FtpClient::listLine, this, &Tfmstk305::NMFTP1ListItem);
    connectFtpEvents();
    connect(&UpdateRunGuard::instance(), &UpdateRunGuard::activeChanged, this, &Tfmstk305::updateButtons);
    updateButtons();
}

Tfmstk305::~Tfmstk305() = default;

void Tfmstk305::connectFtpEvents()
{
    connect(&NMFTP1, &FtpClient::connected, this, [this] { status(QStringLiteral("FTP Site Connected.")); });
    connect(&NMFTP1, &FtpClient::changeDirSucceeded, this,
            [this] { status(QStringLiteral("Change Directory Success.")); });
    connect(&NMFTP1, &FtpClient::listSucceeded, this,
            [this] { status(QStringLiteral("List File/Directory Success.")); });
    connect(&NMFTP1, &FtpClient::downloadSucceeded, this, [this] { status(QStringLiteral("Download File Success.")); });
    connect(&NMFTP1, &FtpClient::transactionEnded, this, [this] { status(QStringLiteral("Complete Data Transfer.")); });
    connect(&NMFTP1, &FtpClient::packetReceived, this,
            [this](qint64 received, qint64 total) { status(QStringLiteral("%1 of %2").arg(received).arg(total)); });
    connect(&NMFTP1, &FtpClient::failed, this, [this](FtpClient::Failure kind, const QString&) {
        switch (kind) {
        case FtpClient::Failure::InvalidHost: status(QStringLiteral("InvalidHost!")); break;
        case FtpClient::Failure::ConnectionFailed: status(QStringLiteral("Connection Failed!")); break;
        case FtpClient::Failure::AuthenticationFailed: status(QStringLiteral("Authentication Failed!")); break;
        case FtpClient::Failure::Other: status(QStringLiteral("Fialure!")); break;
        case FtpClient::Failure::Abandoned:
        case FtpClient::Failure::None: break;
        }
    });
}

void Tfmstk305::updateButtons()
{
    const bool idle = !UpdateRunGuard::instance().active();
    for (QPushButton* b : {Button1, Button2, btnConnect, btnHttp}) b->setEnabled(idle);
    if (!downloading_) btnCancel->setEnabled(false);
}

void Tfmstk305::openProxySetting()
{
    if (!proxyPanel_) {
        proxyPanel_ = new PlProxy(this);
        // Back from the setting the window is active again and takes the proxy.
        connect(proxyPanel_, &QDialog::finished, this, &Tfmstk305::FormActivate);
    }
    proxyPanel_->open();
}

void Tfmstk305::status(const QString& text) { StatusBar1->showMessage(text); }

void Tfmstk305::setTicks(bool ticked)
{
    for (int row = 1; row <= vaSpread2Grid.maxRows(); ++row) vaSpread2Grid.setCheckCell(1, row, ticked);
}

void Tfmstk305::addRow(const QString& name)
{
    if (!dataserver::isDayFileName(name)) {
        Memo1->appendPlainText(name + QStringLiteral(" 不符合資料格式,略過..."));
        return;
    }
    ++rowCount_;
    vaSpread2Grid.setMaxRows(rowCount_);
    vaSpread2Grid.setCheckCell(1, rowCount_, false);
    vaSpread2Grid.setCell(2, rowCount_, name);
}

void Tfmstk305::ftpCall(bool ok)
{
    if (ok) return;
    if (closeRequested_) throw RunStopped{};
    throw std::runtime_error(NMFTP1.lastError().toStdString());
}

void Tfmstk305::HttpListing(const QString& site)
{
    UpdateRunGuard::Run run;
    if (!run.started()) return;
    running_ = true;
    try {
        rowCount_ = 0;
        site_ = site;
        vaSpread2Grid.setMaxRows(0);
        const DataServerSettings settings = DataServerSettings::load();
        host_ = settings.hostOfSite(site == QLatin1String("1") ? 1 : 2);
        status(QStringLiteral("站台連接中..."));
        const QString text = cmbYY->currentText().trimmed() + cmbMM->currentText().trimmed();
        bool ok = false;
        const int month = text.toInt(&ok);
        if (!ok) throw std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
        const HttpAnswer answer = NMHTTP1.get(dataserver::monthPageUrl(host_, QString::number(month)));
        if (answer.abandoned && closeRequested_) throw RunStopped{};
        if (answer.ok) {
            for (const QString& name : dataserver::hashList(answer.body)) addRow(name);
            status(kListed);
        } else {
            // Nothing could be listed: no success text.
            status(QStringLiteral("站台連接失敗! ") + answer.error);
        }
    } catch (const RunStopped&) {
    } catch (const std::exception& e) {
        messages::error(QString::fromUtf8(e.what()), this);
    }
    running_ = false;
    if (closeRequested_) close();
}

void Tfmstk305::NMFTP1ListItem(const QString& line)
{
    // While downloading the listing only moves the server into the month's folder.
    if (ftpListPhase_ != QLatin1String("1")) return;
    const dataserver::ListingEntry entry = dataserver::readListingLine(line);
    if (!entry.folder) addRow(entry.name);
}

void Tfmstk305::btnConnectClick()
{
    UpdateRunGuard::Run run;
    if (!run.started()) return;
    running_ = true;
    try {
        site_ = QStringLiteral("3");
        rowCount_ = 0;
        vaSpread2Grid.setMaxRows(0);
        status(QStringLiteral("站台連接中..."));
        const DataServerSettings settings = DataServerSettings::load();
        settings.hostOfSite(3);
        setUpFtpClient(NMFTP1, settings);
        NMFTP1.close();
        ftpCall(NMFTP1.connectToServer());
        ftpCall(NMFTP1.changeDir(dataserver::kFtpRoot + QLatin1Char('/') + cmbYY->currentText().trimmed() +
                                 cmbMM->currentText().trimmed()));
        ftpListPhase_ = QStringLiteral("1");
        ftpCall(NMFTP1.list());
        status(kListed);
    } catch (const RunStopped&) {
    } catch (const std::exception& e) {
        messages::error(QString::fromUtf8(e.what()), this);
    }
    running_ = false;
    if (closeRequested_) close();
}

void Tfmstk305::btnHttpClick()
{
    UpdateRunGuard::Run run;
    if (!run.started()) return;
    running_ = true;
    downloading_ = true;
    btnCancel->setEnabled(true);
    Memo1->clear();
    status(QStringLiteral("檔案下載中..."));
    try {
        if (site_ == QLatin1String("1") || site_ == QLatin1String("2"))
            HttpDownload();
        else if (site_ == QLatin1String("3"))
            FtpDownload();
        status(QStringLiteral("檔案下載完成..."));
    } catch (const RunStopped&) {
    } catch (const std::exception& e) {
        messages::error(QString::fromUtf8(e.what()), this);
    }
    downloading_ = false;
    btnCancel->setEnabled(false);
    running_ = false;
    if (closeRequested_) close();
}

void Tfmstk305::btnCancelClick()
{
    NMHTTP1.abandon();
    NMFTP1.abandon();
    btnCancel->setEnabled(false);
}

void Tfmstk305::HttpDownload()
{
    for (int row = 1; row <= rowCount_; ++row) {
        const QString tick = vaSpread2Grid.cell(1, row).trimmed();
        const QString name = vaSpread2Grid.cell(2, row).trimmed();
        if (tick != QLatin1String("1")) continue;
        if (!dataserver::isDayFileName(name)) {
            Memo1->appendPlainText(name + QStringLiteral(" 不符合資料格式,略過..."));
            continue;
        }
        btnCancel->setEnabled(true);  // each transfer can be abandoned on its own
        const HttpAnswer answer = NMHTTP1.get(dataserver::dayFileUrl(host_, name.left(6), name));
        if (answer.abandoned && closeRequested_) throw RunStopped{};
        if (answer.ok) {
            dataserver::writeDayFile(name, answer.body);
            Memo1->appendPlainText(name + QStringLiteral(" 已下載..."));
        } else if (!answer.abandoned) {
            Memo1->appendPlainText(name + QStringLiteral(" 下載失敗..."));
        }
    }
    status(QStringLiteral("Status: File Download Complete."));
    messages::show(QStringLiteral("下載完成!"), this);
}

void Tfmstk305::FtpDownload()
{
    ftpListPhase_ = QStringLiteral("2");
    for (int row = 1; row <= rowCount_; ++row) {
        const QString tick = vaSpread2Grid.cell(1, row).trimmed();
        const QString name = vaSpread2Grid.cell(2, row).trimmed();
        const bool valid = dataserver::isDayFileName(name);
        if (row == 1 && valid) {
            ftpCall(NMFTP1.changeDir(dataserver::ftpMonthFolder(name.left(6))));
            ftpCall(NMFTP1.list());
        }
        if (tick != QLatin1String("1")) continue;
        if (!valid) {
            Memo1->appendPlainText(name + QStringLiteral(" 不符合資料格式,略過..."));
            continue;
        }
        btnCancel->setEnabled(true);  // each transfer can be abandoned on its own
        const bool ok = NMFTP1.download(name, dataserver::dayFilePath(name));
        if (!ok && NMFTP1.lastFailure() == FtpClient::Failure::Abandoned && !closeRequested_) continue;
        ftpCall(ok);
        Memo1->appendPlainText(name + QStringLiteral(" 已下載..."));
    }
    status(QStringLiteral("Status: File Download Complete."));
    messages::show(QStringLiteral("下載完成!"), this);
}
