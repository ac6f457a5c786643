/*
 * The maintenance conversion window runs four operations, each wrapped by run, which disables the
 * four buttons and turns any std::exception into an error box. The index-day copy writes through
 * the shared fmFnDb connection. The grid import, the week and month columns and the folder import
 * use connection_, opened at construction on the database file of the working folder. The 8 x 2000
 * grid is filled by pasting tab-separated clipboard text. Button3 imports that grid in the mode
 * chosen in rdsList1, and Button9 feeds every file of Doc3, in name order, to a DayFileImporter in
 * maintenance mode.
 */
#include "update/tfrm_db_trans.h"

#include "platform/controls.h"
#include "platform/grid_view.h"
#include "platform/messages.h"
#include "store/fm_fn_db.h"
#include "update/daily_close_file.h"
#include "update/day_file_importer.h"
#include "update/import_error.h"
#include "update/import_view.h"
#include "update/maintenance_conversion.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

// Cleared only by the destructor of the window it points at.
TfrmDbTrans* frmDbTrans = nullptr;

namespace {

const QString kDayFileFolder = QStringLiteral("Doc3");
constexpr int kGridRows = 2000;
constexpr int kGridCols = 8;
// The dates a message names at most; more are counted.
constexpr qsizetype kNamedDates = 10;

// The days the index conversion left out, for the end of its message.
QString leftOutText(const QStringList& dates)
{
    // An empty list adds nothing, so the message ends with the copied count.
    if (dates.isEmpty()) return {};
    QString named = dates.mid(0, kNamedDates).join(QStringLiteral("、"));
    if (dates.size() > kNamedDates) named += QStringLiteral("等");
    return QStringLiteral("\n另有%1天的資料不是有效的數字,沒有轉入:%2。").arg(dates.size()).arg(named);
}

}  // namespace

TfrmDbTrans::TfrmDbTrans(QWidget* parent)
    : Form(parent), Button1(new QPushButton(QStringLiteral("加權指數轉檔"), this)),
      Button3(new QPushButton(QStringLiteral("收盤價轉檔"), this)),
      Button8(new QPushButton(QStringLiteral("Button8"), this)),
      Button9(new QPushButton(QStringLiteral("自動轉檔"), this)), vaSpread1Grid(kGridCols, kGridRows),
      vaSpread1(new SpreadView(&vaSpread1Grid, this)),
      rdsList1(new RadioGroup(QString(), {QStringLiteral("檢查資枓並更新"), QStringLiteral("直接更新")}, this)),
      Memo1(new QPlainTextEdit(this)), Memo2(new QPlainTextEdit(this)), Memo3(new QPlainTextEdit(this)),
      PBar1(new QProgressBar(this)), Label1(new QLabel(this)), cmbList1(new QComboBox(this)),
      // Its own connection, to the database of the working folder it was opened in.
      connection_(std::make_unique<Database>(QDir::current().absoluteFilePath(QString::fromLatin1(kDatabaseFile))))
{
    frmDbTrans = this;
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("frmDbTrans"));
    resize(828, 525);
    // Index 1 is "直接更新". Button3 and Button9 cast this index to ImportMode, so the order of the
    // items must match that enum's values.
    rdsList1->setItemIndex(1);
    vaSpread1->gridModel()->setEditable(true);
    // Button8 passes every code in the box, not only the selected one.
    cmbList1->addItems(maintenance::weekMonthUpgradeCodes());

    auto* buttons = new QGridLayout;
    buttons->addWidget(Button1, 0, 0);
    buttons->addWidget(Button3, 0, 1);
    buttons->addWidget(Button9, 1, 0);
    buttons->addWidget(Button8, 1, 1);
    buttons->addWidget(cmbList1, 2, 0);
    buttons->addWidget(Label1, 2, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(buttons);
    right->addWidget(rdsList1);
    right->addWidget(Memo1, 1);
    right->addWidget(Memo2, 1);
    right->addWidget(Memo3, 1);
    right->addWidget(PBar1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(vaSpread1, 3);
    layout->addLayout(right, 2);

    connect(Button1, &QPushButton::clicked, this, &TfrmDbTrans::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmDbTrans::Button3Click);
    connect(Button8, &QPushButton::clicked, this, &TfrmDbTrans::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TfrmDbTrans::Button9Click);
    // Fires only while the focus is in the grid or one of its children; pasting elsewhere is
    // untouched.
    auto* paste = new QShortcut(QKeySequence::Paste, vaSpread1, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(paste, &QShortcut::activated, this, &TfrmDbTrans::vaSpread1Paste);
}

TfrmDbTrans::~TfrmDbTrans()
{
    if (frmDbTrans == this) frmDbTrans = nullptr;
    // The view reads the grid, a member that is gone before the child widgets are.
    delete vaSpread1;
}

template <typename Work>
void TfrmDbTrans::run(Work work)
{
    const QList<QWidget*> starters{Button1, Button3, Button8, Button9};
    for (QWidget* w : starters) w->setEnabled(false);
    try {
        work();
    } catch (const std::exception& e) {
        messages::error(messages::failureText(e), this);
    }
    for (QWidget* w : starters) w->setEnabled(true);
}

void TfrmDbTrans::Button1Click()
{
    run([this] {
        // Uses the shared fmFnDb connection, not connection_.
        const maintenance::IndexDaysCopy copy = maintenance::ConvertIndexDays(fmFnDb->ADOConnection1);
        // Zero index days means AllStk held no index rows at all; otherwise the box reports the
        // copied days plus any left-out dates.
        if (copy.indexDays == 0)
            messages::show(QStringLiteral("資料表AllStk沒有加權指數的資料,沒有可轉檔的日期!\n"
                                          "請先在表格填入代號WEIGT的列,按「收盤價轉檔」存入AllStk。"),
                           this);
        else
            messages::show(QStringLiteral("轉換完成!已將%1天的加權指數資料轉入AllStk1。").arg(copy.copied) +
                               leftOutText(copy.leftOut),
                           this);
    });
}

void TfrmDbTrans::Button3Click()
{
    run([this] {
        const auto mode = static_cast<ImportMode>(rdsList1->itemIndex());
        // Called per row: Label1 shows the 1-based row number, and the grid scrolls that row
        // (model row row - 1) to the top.
        const auto result = maintenance::ImportGridQuotes(*connection_, vaSpread1Grid, mode, [this](int row) {
            Label1->setText(QString::number(row));
            vaSpread1->scrollTo(vaSpread1->model()->index(row - 1, 0), QAbstractItemView::PositionAtTop);
        });
        // Each code the import found without week or month columns is listed in Memo3.
        for (const QString& code : result.codesWithoutWeekMonth) Memo3->appendPlainText(code);
        messages::show(QStringLiteral("轉換完成!"), this);
    });
}

void TfrmDbTrans::Button8Click()
{
    QStringList codes;
    // The codes are copied out of the combo box before run and captured by value.
    for (int i = 0; i < cmbList1->count(); ++i) codes << cmbList1->itemText(i);
    run([this, codes] { maintenance::AddWeekMonthColumns(*connection_, codes); });
}

void TfrmDbTrans::Button9Click()
{
    run([this] {
        // Cleared so that Memo3 lists only this run's stored files and failure line.
        Memo3->clear();
        ImportView view(Memo2, nullptr, PBar1, this);
        // A file is done once its group of files is committed.
        view.setFileStoredHandler([this](const QString& name) { Memo3->appendPlainText(name); });
        DayFileImporter::Options options;
        options.mode = static_cast<ImportMode>(rdsList1->itemIndex());
        options.maintenance = true;
        // Writes through connection_, the window's own connection.
        DayFileImporter importer(*connection_, &view, options);
        // The folder is read through its path: the working folder never changes.
        const QDir folder(kDayFileFolder);
        QString current;
        try {
            // Name order, which is date order for names of the form yyyymmdd.
            for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
                // Kept so that a failure whose error names no file can still name the file being
                // handled.
                current = name;
                QStringList lines;
                // A read failure first lets finish store the files read before it, then rethrows
                // to the outer catch.
                try {
                    lines = DailyCloseFile::read(folder.filePath(name)).lines();
                } catch (const ImportError&) {
                    // The files read before it are stored.
                    if (const QString untidied = importer.finish(); !untidied.isEmpty())
                        messages::warning(untidied, this);
                    throw;
                }
                // Memo1 shows the lines of the file about to be parsed.
                Memo1->setPlainText(lines.join(QLatin1Char('\n')));
                importer.ParseDailyFile(lines, name);
            }
            if (const QString untidied = importer.finish(); !untidied.isEmpty()) messages::warning(untidied, this);
        } catch (const ImportError& e) {
            Memo3->appendPlainText((e.file().isEmpty() ? current : QFileInfo(e.file()).fileName()) +
                                   QStringLiteral(" 轉檔失敗,作業中止!"));
            // Rethrown so that run shows the error box and the completion box is skipped.
            throw;
        }
        messages::show(QStringLiteral("轉換完成!"), this);
    });
}

void TfrmDbTrans::vaSpread1Paste()
{
    const QModelIndex at = vaSpread1->currentIndex();
    // The model index is 0-based and the grid is 1-based; with no current cell the paste starts at
    // column 1, row 1.
    const int col0 = at.isValid() ? at.column() + 1 : 1;
    const int row0 = at.isValid() ? at.row() + 1 : 1;
    QString text = QGuiApplication::clipboard()->text();
    // CRLF becomes LF, and one trailing newline is dropped, so a copied block "a\tb\r\n" pastes as
    // one row, not as a row plus an empty one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    const QStringList rows = text.split(QLatin1Char('\n'));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(QLatin1Char('\t'));
        for (int c = 0; c < cells.size(); ++c) vaSpread1Grid.setCell(col0 + c, row0 + r, cells[c]);
    }
}
