/*
 * The manual conversion window lists the day files of the Doc3 folder whose base names fall
 * between two dates, lets the user tick rows of a two-column grid and stores the ticked files one
 * after another through a DayFileImporter on the shared fmFnDb connection. "載入檔案" fills the grid
 * through ListDayFiles, "全選" and "取消" set every tick through setTicks, and "轉檔" reads the ticks
 * through tickedNames and runs the import. While an import runs, the four buttons are disabled. An
 * ImportError or other std::exception ends the run with an error box, and the buttons come back.
 */
#include "update/tfmstk308.h"

#include "platform/controls.h"
#include "platform/date_field.h"
#include "platform/date_text.h"
#include "platform/grid_view.h"
#include "platform/messages.h"
#include "store/fm_fn_db.h"
#include "update/day_file_importer.h"
#include "update/import_error.h"
#include "update/import_view.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

// Set by each constructed window; the destructor clears it only while it still points at that
// window, so a newer window's pointer survives an older one's deletion.
Tfmstk308* fmstk308 = nullptr;

namespace {

// A relative path, so every QDir built from it resolves against the current working folder.
const QString kDayFileFolder = QStringLiteral("Doc3");

}  // namespace

Tfmstk308::Tfmstk308(QWidget* parent)
    : Form(parent), Label1(new QLabel(QStringLiteral("起"), this)),
      dtDate1(new DateField(QStringLiteral("起"), QDate::currentDate(), this)),
      Label2(new QLabel(QStringLiteral("迄"), this)),
      dtDate2(new DateField(QStringLiteral("迄"), QDate::currentDate(), this)),
      Button1(new QPushButton(QStringLiteral("載入檔案"), this)), vaSpread1Grid(2, 0),
      vaSpread1(new SpreadView(&vaSpread1Grid, this)), Button4(new QPushButton(QStringLiteral("全選"), this)),
      Button6(new QPushButton(QStringLiteral("取消"), this)),
      rdsStkTypeUpdate(
          new RadioGroup(QStringLiteral("是否更新證券名稱"), {QStringLiteral("Yes"), QStringLiteral("No")}, this)),
      Button2(new QPushButton(QStringLiteral("轉檔"), this)), Memo2(new QPlainTextEdit(this)),
      Memo4(new QPlainTextEdit(this)), PBar1(new QProgressBar(this)), StatusBar1(new QStatusBar(this))
{
    fmstk308 = this;
    setWindowTitle(QStringLiteral("收盤資料手動更新"));
    // Index 1 is "No", so names are not updated unless the user picks index 0, which Button2Click
    // turns into options.updateNames.
    rdsStkTypeUpdate->setItemIndex(1);
    vaSpread1->gridModel()->setEditable(true);  // the tick cells are clicked
    // Grid column 1 holds the tick and column 2 the file's base name; rows and these columns are
    // counted from 1.
    vaSpread1Grid.setColWidth(0, 3);
    vaSpread1Grid.setColWidth(1, 3);
    vaSpread1Grid.setColWidth(2, 10);
    vaSpread1->applyColumnWidths();
    Memo2->setReadOnly(true);
    Memo2->setStyleSheet(QStringLiteral("QPlainTextEdit { color: red; background: black; }"));
    Memo4->setReadOnly(true);
    StatusBar1->setSizeGripEnabled(false);

    auto* title = new QLabel(QStringLiteral("收盤資料手動更新"), this);
    title->setAlignment(Qt::AlignCenter);
    auto* range = new QHBoxLayout;
    range->addWidget(Label1);
    range->addWidget(dtDate1);
    range->addWidget(Label2);
    range->addWidget(dtDate2);
    range->addWidget(Button1);
    range->addStretch();
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(Button4);
    ticks->addWidget(Button6);
    auto* left = new QVBoxLayout;
    left->addWidget(vaSpread1);
    left->addLayout(ticks);
    auto* right = new QVBoxLayout;
    right->addWidget(rdsStkTypeUpdate);
    right->addWidget(Button2);
    right->addWidget(Memo2, 1);
    right->addWidget(Memo4, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 1);
    middle->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(range);
    layout->addLayout(middle, 1);
    layout->addWidget(PBar1);
    layout->addWidget(StatusBar1);

    connect(Button1, &QPushButton::clicked, this, &Tfmstk308::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tfmstk308::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &Tfmstk308::Button4Click);
    connect(Button6, &QPushButton::clicked, this, &Tfmstk308::Button6Click);
}

Tfmstk308::~Tfmstk308()
{
    if (fmstk308 == this) fmstk308 = nullptr;
    // The view reads the grid, a member that is gone before the child widgets are.
    delete vaSpread1;
}

void Tfmstk308::Button1Click() { ListDayFiles(); }

void Tfmstk308::ListDayFiles()
{
    // The words and the bar of an earlier run speak of a list this one replaces.
    StatusBar1->clearMessage();
    PBar1->reset();
    // The first date that reports a fault is named in a warning and nothing is listed.
    for (const DateField* field : {dtDate1, dtDate2}) {
        if (const QString fault = field->fault(); !fault.isEmpty()) {
            messages::warning(fault, this);
            return;
        }
    }
    const QDate first = dtDate1->date();
    const QDate last = dtDate2->date();
    // Both bounds are eight-digit texts, so "20240110" lies between "20240105" and "20240131" by
    // plain string comparison.
    const QString lower = first.toString(QStringLiteral("yyyyMMdd"));
    const QString upper = last.toString(QStringLiteral("yyyyMMdd"));
    QStringList names;
    // Text comparison of the base names, as the files are named by their date.
    for (const QString& file : QDir(kDayFileFolder).entryList(QDir::Files, QDir::Name)) {
        // Drops the last four characters, taken as the extension: "20240110.txt" gives "20240110".
        const QString base = file.left(file.size() - 4);
        if (base >= lower && base <= upper) names << base;
    }
    // Shrinking to zero first starts the new list from an empty grid before it is sized to the new
    // count.
    vaSpread1Grid.setMaxRows(0);
    vaSpread1Grid.setMaxRows(static_cast<int>(names.size()));
    // Row r shows names[r - 1], and every row starts unticked.
    for (int r = 1; r <= names.size(); ++r) {
        vaSpread1Grid.setCheckCell(1, r, false);
        vaSpread1Grid.setCell(2, r, names[r - 1]);
    }
    // An empty list gets a warning that tells a reversed range (起 later than 迄) apart from a range
    // with no files in it.
    if (!names.isEmpty()) return;
    const QString from = datetext::format(first);
    const QString to = datetext::format(last);
    messages::warning(first > last
                          ? QStringLiteral("起日 %1 晚於迄日 %2,其間沒有日資料檔!").arg(from, to)
                          : QStringLiteral("「%1」資料夾中沒有 %2 至 %3 之間的日資料檔!").arg(kDayFileFolder, from, to),
                      this);
}

QStringList Tfmstk308::tickedNames() const
{
    QStringList names;
    // Only a column-1 cell that reads "1" after trimming counts as ticked.
    for (int r = 1; r <= vaSpread1Grid.maxRows(); ++r)
        if (vaSpread1Grid.cell(1, r).trimmed() == QLatin1String("1")) names << vaSpread1Grid.cell(2, r).trimmed();
    return names;
}

void Tfmstk308::setTicks(bool ticked)
{
    // Every row from 1 to maxRows is set, so the buttons act on the whole list, whether or not a
    // row is visible.
    for (int r = 1; r <= vaSpread1Grid.maxRows(); ++r) vaSpread1Grid.setCheckCell(1, r, ticked);
}

void Tfmstk308::Button4Click() { setTicks(true); }

void Tfmstk308::Button6Click() { setTicks(false); }

void Tfmstk308::Button2Click()
{
    // A run over no file would store nothing, and its "轉檔完成!" would read as a stored day.
    if (vaSpread1Grid.maxRows() == 0) {
        messages::warning(QStringLiteral("清單中沒有日資料檔,沒有轉檔:請先設定起迄日期,按「載入檔案」列出日資料檔。"),
                          this);
        return;
    }
    // The ticked names are read once, before the buttons go grey; the run follows this snapshot in
    // grid order.
    const QStringList ticked = tickedNames();
    if (ticked.isEmpty()) {
        messages::warning(QStringLiteral("沒有勾選任何日資料檔,沒有轉檔:請勾選要轉檔的日資料檔,或按「全選」。"), this);
        return;
    }
    StatusBar1->showMessage(QStringLiteral("轉檔作業中...會花費較長時間...請勿關閉...不正常關閉會造成資料庫錯誤!"));
    // A second run may not start inside this one, nor may the list change under it.
    const QList<QWidget*> starters{Button1, Button2, Button4, Button6};
    for (QWidget* w : starters) w->setEnabled(false);
    try {
        // The view and the importer exist only inside this try block, so both are gone before the
        // buttons are enabled again.
        ImportView view(Memo2, Memo4, PBar1, this);
        DayFileImporter::Options options;
        options.updateNames = rdsStkTypeUpdate->itemIndex() == 0;
        // Writes through the shared fmFnDb connection.
        DayFileImporter importer(fmFnDb->ADOConnection1, &view, options);
        for (const QString& base : ticked)
            importer.importFile(QDir(kDayFileFolder).filePath(base + QStringLiteral(".txt")));
        // finish returns text only when something was left untidied; that text is shown as a
        // warning and the run still reports completion.
        if (const QString untidied = importer.finish(); !untidied.isEmpty()) messages::warning(untidied, this);
        const QString done = QStringLiteral("轉檔完成!");
        if (importer.daysWithoutIndex().isEmpty()) {
            messages::show(done, this);
        } else {
            // The stocks of those days are stored; the update still finds the days missing.
            messages::warning(done + QLatin1Char('\n') + importer.daysWithoutIndex().join(QStringLiteral("、")) +
                                  QStringLiteral(" 的日資料檔") + DailyCloseFile::noIndexText() +
                                  QStringLiteral(",這些日子的個股已存入,自動更新卻不會把這些日子算作已存入。"),
                              this);
        }
        StatusBar1->showMessage(done);
    } catch (const ImportError& e) {
        // The file name is prefixed only when the error carries one: an error for
        // Doc3/20240110.txt gives "20240110.txt 轉檔失敗,作業中止!".
        const QString stopped = (e.file().isEmpty() ? QString() : QFileInfo(e.file()).fileName() + QLatin1Char(' ')) +
                                QStringLiteral("轉檔失敗,作業中止!");
        Memo4->appendPlainText(stopped);
        StatusBar1->showMessage(stopped);
        messages::error(e.message(), this);
    } catch (const std::exception& e) {
        StatusBar1->showMessage(QStringLiteral("轉檔失敗,作業中止!"));
        messages::error(messages::failureText(e), this);
    }
    // Reached after success and after either caught failure, so the list can be reloaded and
    // another run started.
    for (QWidget* w : starters) w->setEnabled(true);
}
