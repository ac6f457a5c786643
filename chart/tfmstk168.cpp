#include "tfmstk168.h"

#include "tfmstk998.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

Tfmstk168* fmstk168 = nullptr;

Tfmstk168::Tfmstk168(QWidget* parent) : Tfmstk001(QStringLiteral("fmstk168"), BoardWindow::Scan, parent)
{
    resize(785, 524);
    sBar1->hide();
    txtDataDay1 = new QLineEdit(Panel1->Pl15A);
    txtDataDay1->setObjectName(QStringLiteral("txtDataDay1"));
    txtDataDay1->setReadOnly(true);
    Panel1->Pl15A->layout()->addWidget(txtDataDay1);
    fmstk168 = this;
}

Tfmstk168::~Tfmstk168()
{
    if (fmstk168 == this) fmstk168 = nullptr;
}

void Tfmstk168::sBar2Change()
{
    if (ChartLoaded == QLatin1String("Y")) paintLayers();
}

void Tfmstk168::FormActivate()
{
    // No stock hand-off here: the mailbox first, then the empty chart.
    ApplyMainCommand();
    if (QueryDone != QLatin1String("Y")) paintEmptyChart();
    View.DaySpanStep = 30;
    txtDataDay1->setText(QStringLiteral("30"));
}
