/*
 * Keeps a small picker window in step with the query page of the analysis window that `fmstk001`
 * points to. On activation, and after the stored lists are read again, it copies that window's
 * category, stock and date items into its own combos. Each choice in the picker first fills the
 * picker's own lists through `lists_`, then sets the same index on the analysis window's controls
 * and fills that window's lists. "確定" hands the picker's four texts to that window's query. Each
 * step that touches the analysis window does nothing while `fmstk001` is null.
 */
#include "chart/tfmstk401.h"

#include "chart/control_board.h"
#include "chart/stock_lists.h"
#include "chart/tfmstk001.h"
#include "platform/controls.h"
#include "state/open_flags.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

Tfmstk401* fmstk401 = nullptr;

Tfmstk401::Tfmstk401(QWidget* parent) : StoredListsForm(parent)
{
    setObjectName(QStringLiteral("fmstk401"));
    setWindowTitle(QStringLiteral("fmstk401"));
    setOpenFlag(sharedOpenFlag(&tToolWindowOpenFlag::Tfmstk401));
    const auto combo = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    cmbStkType = combo("cmbStkType");
    cmbStk = combo("cmbStk");
    cmbStkBgDate = combo("cmbStkBgDate");
    cmbStkEndDate = combo("cmbStkEndDate");
    rdsDataType = new RadioGroup(QString(), {QStringLiteral("日"), QStringLiteral("週"), QStringLiteral("月")}, this);
    rdsDataType->setObjectName(QStringLiteral("rdsDataType"));
    // Index 0 selects "日" as the starting period, so the group never begins with no choice.
    rdsDataType->setItemIndex(0);
    Button4 = new QPushButton(QStringLiteral("確定"), this);
    Button4->setObjectName(QStringLiteral("Button4"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(cmbStkType, 0, 0, 1, 2);
    grid->addWidget(cmbStk, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("起"), this), 2, 0);
    grid->addWidget(cmbStkBgDate, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("迄"), this), 3, 0);
    grid->addWidget(cmbStkEndDate, 3, 1);
    grid->addWidget(rdsDataType, 4, 0, 1, 2);
    grid->addWidget(Button4, 5, 0, 1, 2);

    onComboClick(cmbStkType, [this] { cmbStkTypeClick(); });
    onComboClick(cmbStk, [this] { cmbStkClick(); });
    // `QueryLists` takes the four combos, so it can only be built after all of them exist.
    lists_ = std::make_unique<QueryLists>(cmbStkType, cmbStk, cmbStkBgDate, cmbStkEndDate, this);
    rdsDataType->onClick = [this] { rdsDataTypeClick(); };
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    fmstk401 = this;
}

Tfmstk401::~Tfmstk401()
{
    // The pointer is cleared only while it still names this picker, so a newer picker's
    // registration survives this one's destruction.
    if (fmstk401 == this) fmstk401 = nullptr;
}

void Tfmstk401::MirrorComboItems(const QComboBox& source, QComboBox& target)
{
    target.clear();
    for (int i = 0; i < source.count(); ++i) target.addItem(source.itemText(i));
    // The copy leaves nothing selected: a source of three items gives a target of three items with
    // empty current text, and the user must choose again.
    target.setCurrentIndex(-1);
}

void Tfmstk401::FormActivate() { mirrorQueryPage(); }

QString Tfmstk401::refreshStoredLists()
{
    // Every window hears the news in turn; the analysis window's lists are read
    // again once all have heard it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Categories and dates are refilled first; the stock list is refilled in their
            // completion, and the copy from the analysis window runs only after that. The queued
            // call makes all of this run after the function has returned its empty text.
            refillKeepingChoices({cmbStkType, cmbStkBgDate, cmbStkEndDate}, [this] {
                refillKeepingChoices({cmbStk}, stocklists::codeOf, [this] { mirrorQueryPage(); });
            });
        },
        Qt::QueuedConnection);
    return {};
}

void Tfmstk401::mirrorQueryPage()
{
    if (!fmstk001) return;
    const ControlBoard& b = *fmstk001->Panel1;
    MirrorComboItems(*b.cmbStkType, *cmbStkType);
    MirrorComboItems(*b.cmbStk, *cmbStk);
    MirrorComboItems(*b.cmbStkBgDate, *cmbStkBgDate);
    MirrorComboItems(*b.cmbStkEndDate, *cmbStkEndDate);
}

void Tfmstk401::cmbStkTypeClick()
{
    const stocklists::StockListType listType = stocklists::listTypeOf(cmbStkType->currentText().trimmed());
    FillPickerStockList(listType);
    // The picker's stock list is filled even when no analysis window exists.
    if (!fmstk001) return;
    // The analysis window reads its own category text, so its index moves first.
    fmstk001->Panel1->cmbStkType->setCurrentIndex(cmbStkType->currentIndex());
    fmstk001->FillStockList(listType);
}

void Tfmstk401::FillPickerStockList(stocklists::StockListType listType) { lists_->fillStocks(listType); }

void Tfmstk401::cmbStkClick()
{
    const QString item = cmbStk->currentText().trimmed();
    FillPickerDateLists(item);
    if (!fmstk001) return;
    fmstk001->FillDateLists(item);
    QComboBox* target = fmstk001->Panel1->cmbStk;
    // The index is copied first and then the text, after that window's date lists were filled for
    // the chosen stock.
    target->setCurrentIndex(cmbStk->currentIndex());
    target->setCurrentText(cmbStk->currentText());
}

void Tfmstk401::FillPickerDateLists(const QString& stockItem) { lists_->fillDates(stockItem); }

void Tfmstk401::rdsDataTypeClick()
{
    // Only the period choice is copied; no query runs until "確定" is pressed.
    if (fmstk001) fmstk001->Panel1->rdsDataType->setItemIndex(rdsDataType->itemIndex());
}

void Tfmstk401::Button4Click()
{
    // The query runs on the analysis window's own page: its stock and period follow
    // the picker, its dates are those set when its stock was chosen. The picker's
    // page is checked as that window checks its own.
    if (fmstk001)
        fmstk001->queryFrom({cmbStkType->currentText(), cmbStk->currentText(), cmbStkBgDate->currentText(),
                             cmbStkEndDate->currentText()});
}
