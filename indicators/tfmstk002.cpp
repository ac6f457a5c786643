#include "indicators/tfmstk002.h"

#include "indicators/quote_table.h"
#include "indicators/stock_caption.h"
#include "platform/grid_view.h"
#include "state/open_flags.h"

#include <QPushButton>

Tfmstk002* fmstk002 = nullptr;

Tfmstk002::Tfmstk002(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("行情對照表"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setOpenFlag(sharedOpenFlag(&tToolWindowOpenFlag::fmstk002));
    resize(512, 370);

    Button1 = new QPushButton(QStringLiteral("離開"), this);
    Button1->setGeometry(208, 312, 75, 25);
    // Closing only hides the window; its open flag is cleared on the way.
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
}

void Tfmstk002::FormActivate()
{
    // The bar columns' headings are the window's; the computations write their own.
    TextGrid& grid = quoteTable().grid();
    const QStringList headings = {QStringLiteral("開盤"),   QStringLiteral("收盤"), QStringLiteral("最高價"),
                                  QStringLiteral("最低價"), QStringLiteral("總量"), QStringLiteral("漲跌幅%")};
    for (int col = 1; col <= headings.size(); ++col) grid.setCell(col, 0, headings[col - 1]);
}

void Tfmstk002::showEvent(QShowEvent* event)
{
    if (!vaSpread1) {
        vaSpread1 = new SpreadView(&quoteTable().grid(), this);
        vaSpread1->setGeometry(8, 0, 481, 305);
        vaSpread1->show();
        // Every reload of the table reshapes the grid: another window's bars, perhaps.
        connect(vaSpread1->model(), &QAbstractItemModel::modelReset, this, &Tfmstk002::showHeldStock);
    }
    showHeldStock();
    Form::showEvent(event);
    // Shown over the frame the window is not necessarily activated (no window
    // manager, or the frame keeps the focus): its headings must not wait for a click.
    activate();
    vaSpread1->fitColumns();
}

void Tfmstk002::showHeldStock()
{
    const QString& code = quoteTable().code();
    if (code == titleCode_) return;
    titleCode_ = code;
    setWindowTitle(captionNamingStock(QStringLiteral("行情對照表"), code));
}

void Tfmstk002::hideEvent(QHideEvent* event)
{
    delete vaSpread1;
    vaSpread1 = nullptr;
    Form::hideEvent(event);
}
