/*
 * The manual download window. The year and month boxes and the three site buttons list a month
 * into a tick grid, and the download button fetches the ticked rows; both run through
 * manualdownload inside runStep. The window is the steps' StepEvents: status goes to the status
 * bar, log lines to the memo, and each transfer start enables 取消下載. A listing records the site,
 * host and row count that the next download reuses. The run guard's state enables or disables the
 * site and download buttons.
 */
#include "update/tfmstk305.h"

#include "platform/date_text.h"
#include "platform/grid_view.h"
#include "platform/messages.h"
#include "update/data_server_settings.h"
#include "update/update_run_guard.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The first year the data server holds.
constexpr int kFirstYear = 2002;

QComboBox* editableBox(QWidget* parent)
{
    // The box is editable, so a year or month can be typed as well as picked; listMonth checks the
    // typed year.
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    return box;
}

void addNumbers(QComboBox* box, int first, int last, int width)
{
    // Each number is zero-padded to the width, so with width 2 the number 3 gives "03", which
    // matches the "MM" text looked up below.
    for (int i = first; i <= last; ++i) box->addItem(QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0')));
}

}  // namespace

Tfmstk305::Tfmstk305(QWidget* parent)
    : DownloadForm(parent), txtTitle(new QLabel(QStringLiteral("收盤價下載"), this)),
      Label1(new QLabel(QStringLiteral("您的電腦系統日期:"), this)), lbTime(new QLabel(this)), cmbYY(editableBox(this)),
      cmbMM(editableBox(this)), Button1(new QPushButton(QStringLiteral("連接站一"), this)),
      Button2(new QPushButton(QStringLiteral("連接站二"), this)),
      btnConnect(new QPushButton(QStringLiteral("連接站三"), this)), vaSpread2Grid(2, 0),
      vaSpread2(new SpreadView(&vaSpread2Grid, this)), Button4(new QPushButton(QStringLiteral("全選"), this)),
      Button6(new QPushButton(QStringLiteral("取消"), this)), btnHttp(new QPushButton(QStringLiteral("下載"), this)),
      btnCancel(new QPushButton(QStringLiteral("取消下載"), this)), Memo1(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("收盤價下載"));
    txtTitle->setAlignment(Qt::AlignCenter);
    Memo1->setReadOnly(true);
    vaSpread2->gridModel()->setEditable(true);  // the tick cells are clicked
    // Row 0 holds the column headings, so the ticks and names start at row 1.
    vaSpread2Grid.setCell(1, 0, QStringLiteral("選取"));
    vaSpread2Grid.setCell(2, 0, QStringLiteral("檔案名稱"));
    vaSpread2Grid.setColWidth(2, 16);
    vaSpread2->applyColumnWidths();

    // The years run to this one, so that the window opens on today's month.
    const QDate today = QDate::currentDate();
    addNumbers(cmbYY, kFirstYear, today.year(), 4);
    addNumbers(cmbMM, 1, 12, 2);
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
    // btnProxy and StatusBar1 come from DownloadForm; this window only places them.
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
    connectFtpEvents();
    // The site and download buttons follow the run guard, so no listing or download can be started
    // while the guard is active.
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
    // Abandoned and None show nothing: an abandoned request comes from 取消下載, and the download step
    // goes on.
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
    // 取消下載 is left out of this list. It is enabled only during a download, by btnHttpClick and
    // transferStarting.
    for (QPushButton* b : {Button1, Button2, btnConnect, btnHttp}) b->setEnabled(idle);
    // Outside a download, any guard change leaves 取消下載 disabled. During one, it stays as the
    // download set it.
    if (!downloading_) btnCancel->setEnabled(false);
}

void Tfmstk305::status(const QString& text) { DownloadForm::status(text); }

void Tfmstk305::log(const QString& line) { Memo1->appendPlainText(line); }

// Each transfer can be abandoned on its own.
void Tfmstk305::transferStarting() { btnCancel->setEnabled(true); }

bool Tfmstk305::stopRequested() const { return DownloadForm::stopRequested(); }

void Tfmstk305::setTicks(bool ticked)
{
    // The loop starts at row 1 because row 0 holds the headings; an empty grid ends it at once.
    for (int row = 1; row <= vaSpread2Grid.maxRows(); ++row) vaSpread2Grid.setCheckCell(1, row, ticked);
}

void Tfmstk305::listMonth(autoupdate::Site site)
{
    // A month without its year lists nothing: refused before the grid or the site change.
    const QString year = cmbYY->currentText().trimmed();
    // Only the year is checked here. A month that is no whole number makes
    // manualdownload::listMonth throw when the site is HTTP.
    if (const QString fault = manualdownload::yearFault(year); !fault.isEmpty()) {
        messages::warning(fault, this);
        return;
    }
    // Typed in full width or not, the year and month are the same numbers.
    const QString month = datetext::foldFullWidth(year + cmbMM->currentText().trimmed());
    runStep([this, site, month] {
        // The row count and grid are cleared before asking the site. If the listing throws,
        // rowCount_ stays 0 and a later download reads no rows, not the previous month's. host_
        // keeps its old value until a listing returns.
        rowCount_ = 0;
        site_ = site;
        vaSpread2Grid.setMaxRows(0);
        const manualdownload::Listing listing =
            manualdownload::listMonth(site, month, DataServerSettings::load(), NMHTTP1, NMFTP1, *this);
        host_ = listing.host;
        rowCount_ = static_cast<int>(listing.names.size());
        vaSpread2Grid.setMaxRows(rowCount_);
        // Row r shows name r - 1, and every tick starts cleared.
        for (int row = 1; row <= rowCount_; ++row) {
            vaSpread2Grid.setCheckCell(1, row, false);
            vaSpread2Grid.setCell(2, row, listing.names[row - 1]);
        }
    });
}

void Tfmstk305::btnHttpClick()
{
    runStep([this] {
        // downloading_ tells updateButtons to leave 取消下載 alone while the run guard changes during
        // the download.
        downloading_ = true;
        btnCancel->setEnabled(true);
        Memo1->clear();
        status(QStringLiteral("檔案下載中..."));
        // The guard resets both values however the step ends: a normal return, the early returns
        // for a stop or failed files, or an exception.
        const auto done = qScopeGuard([this] {
            downloading_ = false;
            btnCancel->setEnabled(false);
        });
        // Before the first listing site_ is empty, so nothing is fetched and the step only reports
        // completion.
        if (site_) {
            const manualdownload::Download download =
                manualdownload::downloadTicked(*site_, host_, vaSpread2Grid, rowCount_, NMHTTP1, NMFTP1, *this);
            // A stopped step shows no box, because its window is closing.
            if (download.outcome == manualdownload::Outcome::Stopped) return;
            // A failed or cancelled file is no download: the box says which are missing.
            QString done = download.failed.isEmpty()
                               ? QStringLiteral("下載完成!")
                               : QStringLiteral("下載未完成!\n") + download.failed.join(QLatin1Char('\n'));
            if (!download.cancelled.isEmpty())
                done += QStringLiteral("\n已取消下載,未存入的檔案:") + download.cancelled.join(QStringLiteral("、"));
            // A run with no failures but with cancelled files still gets the plain box, and it
            // ends with the completed status below.
            if (download.failed.isEmpty()) {
                messages::show(done, this);
            } else {
                // The status under the warning says the same: the run ended without them.
                status(QStringLiteral("檔案下載未完成,%1 個檔案未能下載!").arg(download.failed.size()));
                messages::warning(done, this);
                return;
            }
        }
        status(QStringLiteral("檔案下載完成..."));
    });
}

void Tfmstk305::btnCancelClick()
{
    // Both clients are abandoned because the last listing's site may be HTTP or FTP.
    // downloadTicked skips the abandoned request and moves to the next ticked row, where
    // transferStarting enables this button again.
    NMHTTP1.abandon();
    NMFTP1.abandon();
    btnCancel->setEnabled(false);
}
