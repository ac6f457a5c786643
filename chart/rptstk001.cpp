#include "rptstk001.h"

#include "messages.h"
#include "screen_printout.h"
#include "tfmstk001.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>

Trptstk001::Trptstk001(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("rptstk001"));
    setWindowTitle(QStringLiteral("rptstk001"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString error = LoadScreenPictures(pictures_);
    if (!error.isEmpty()) {
        messages::error(error, this);
        return;
    }
    loaded_ = true;
    QuickRep1 = new QPrintPreviewWidget(this);
    QuickRep1->setObjectName(QStringLiteral("QuickRep1"));
    QuickRep1->setZoomFactor(1.0);
    layout->addWidget(QuickRep1);
    connect(QuickRep1, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) { printReport(*printer); });
}

void Trptstk001::printReport(QPrinter& printer) const
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(kReportMarginMm, kReportMarginMm, kReportMarginMm, kReportMarginMm),
                                      QPageLayout::Millimeter));
    QPainter painter(&printer);
    PaintScreenReport(painter, printer.resolution() / 25.4, pictures_);
}

Trptstk001* MakeScreenPrintout(Tfmstk001* active)
{
    if (!active || active->QueryDone != QLatin1String("Y")) {
        messages::show(QStringLiteral("請先查詢個股資料，再執行畫面列印!"));
        return nullptr;
    }
    return new Trptstk001;
}
