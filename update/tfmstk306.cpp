#include "update/tfmstk306.h"

#include "platform/messages.h"
#include "store/fm_fn_db.h"
#include "update/data_server_settings.h"
#include "update/update_run_guard.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <exception>

namespace {

const QString kIncomplete = QStringLiteral("部分資料無法從站台取得,資料未能完整更新!");
const QString kUntidied = QStringLiteral("資料已存入,但資料庫檔案未能整理!");

QPlainTextEdit* memo(QWidget* parent)
{
    auto* m = new QPlainTextEdit(parent);
    m->setReadOnly(true);
    return m;
}

}  // namespace

Tfmstk306::Tfmstk306(QWidget* parent)
    : DownloadForm(parent), txtTitle(new QLabel(QStringLiteral("收盤資料自動更新"), this)),
      cmbAuto1(new QPushButton(QStringLiteral("自動化更新站一"), this)),
      cmbAuto2(new QPushButton(QStringLiteral("自動化更新站二"), this)),
      cmbAuto3(new QPushButton(QStringLiteral("自動化更新站三"), this)), Memo3(memo(this)), Memo4(memo(this)),
      Memo2(memo(this)), PBar1(new QProgressBar(this)), importView_(Memo2, Memo4, PBar1, this)
{
    setWindowTitle(QStringLiteral("收盤資料自動更新"));
    txtTitle->setAlignment(Qt::AlignCenter);
    Memo2->setStyleSheet(QStringLiteral("QPlainTextEdit { color: red; background: black; }"));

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
    // The only FTP event this window shows.
    connect(&NMFTP1, &FtpClient::transactionEnded, this, [this] { status(QStringLiteral("Complete Data Transfer.")); });
    // A file is done once its group of files is committed.
    importView_.setFileStoredHandler(
        [this](const QString& source) { log(QFileInfo(source).fileName() + QStringLiteral("更新完成...")); });
    connect(&UpdateRunGuard::instance(), &UpdateRunGuard::activeChanged, this, &Tfmstk306::updateButtons);
    updateButtons();
}

Tfmstk306::~Tfmstk306() = default;

void Tfmstk306::updateButtons()
{
    const bool idle = !UpdateRunGuard::instance().active();
    for (QPushButton* b : {cmbAuto1, cmbAuto2, cmbAuto3}) b->setEnabled(idle);
}

void Tfmstk306::status(const QString& text) { DownloadForm::status(text); }

void Tfmstk306::log(const QString& text) { Memo3->appendPlainText(text); }

void Tfmstk306::started() { Memo3->clear(); }

void Tfmstk306::requestFailed(const HttpAnswer& answer, const QString& said)
{
    // A transfer that the program stopped at its size or time limit, or an answer it
    // refused, is no busy server: a box says what happened, as it does for FTP, once
    // the run has ended, one box for all of them.
    if (answer.overLimit || answer.refused)
        refused_ << said;
    else
        messages::show(QStringLiteral("主機忙線中!"), this);
}

void Tfmstk306::sayRefused()
{
    if (!refused_.isEmpty()) messages::error(refused_.join(QLatin1Char('\n')), this);
    refused_.clear();
}

bool Tfmstk306::stopRequested() const { return DownloadForm::stopRequested(); }

void Tfmstk306::updateRun(autoupdate::Site site)
{
    runStep([this, site] {
        // The bar, the stored and converted lines and the status of an earlier run
        // are done with: beside a new attempt's box they would read as its own.
        StatusBar1->clearMessage();
        Memo2->clear();
        Memo4->clear();
        PBar1->reset();
        NMFTP1.close();
        NMHTTP1.close();
        refused_.clear();
        autoupdate::RunResult result;
        try {
            result = autoupdate::runUpdate(site, DataServerSettings::load(), fmFnDb->ADOConnection1, NMHTTP1, NMFTP1,
                                           importView_, *this);
        } catch (const std::exception&) {
            sayRefused();  // before the box of what ended the run
            throw;
        }
        sayRefused();
        switch (result.outcome) {
        case autoupdate::Outcome::Stopped: break;
        case autoupdate::Outcome::Incomplete:
            log(kIncomplete);
            status(kIncomplete);
            break;
        case autoupdate::Outcome::Complete: log(QStringLiteral("轉換完成...")); break;
        }
        if (!result.untidied.isEmpty()) {
            if (result.outcome != autoupdate::Outcome::Incomplete) status(kUntidied);
            messages::warning(result.untidied, this);
        } else if (result.outcome == autoupdate::Outcome::Complete) {
            // Before the box: behind it the status no longer warns of the import.
            status(QStringLiteral("恭喜您!轉換完成!"));
            messages::show(QStringLiteral("轉換完成!"), this);
        }
    });
}
