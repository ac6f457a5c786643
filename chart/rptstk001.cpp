/*
 * Builds the printout window around a print preview of the saved chart pictures, and handles
 * printing and page setup. The constructor loads the four pictures first; only when that succeeds
 * does it add the toolbar and the preview. The preview's paintRequested signal calls printReport
 * to lay the report out on whichever printer it is handed. Both actions change the shared printer_
 * through Qt's dialogs, then print through the preview or refresh it.
 */
#include "chart/rptstk001.h"

#include "chart/screen_printout.h"
#include "chart/tfmstk001.h"
#include "platform/messages.h"

#include <QAction>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QVBoxLayout>

Trptstk001::Trptstk001(const ReportCaption& caption, QWidget* parent) : Form(parent), caption_(caption)
{
    setObjectName(QStringLiteral("rptstk001"));
    setWindowTitle(QStringLiteral("畫面列印"));
    printer_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(kReportMarginMm, kReportMarginMm, kReportMarginMm, kReportMarginMm),
                                       QPageLayout::Millimeter));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // On a read error the window keeps only its empty layout, with no toolbar and no preview, and
    // QuickRep1 stays null.
    const QString error = loadScreenPictures(pictures_);
    if (!error.isEmpty()) {
        messages::error(error, this);
        return;
    }
    loaded_ = true;

    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    PrintAction = tools->addAction(QStringLiteral("列印"), this, &Trptstk001::askAndPrint);
    PrintAction->setShortcut(QKeySequence::Print);
    // The tooltip shows the shortcut as the platform writes it.
    PrintAction->setToolTip(
        QStringLiteral("列印 (%1)").arg(PrintAction->shortcut().toString(QKeySequence::NativeText)));
    PageSetupAction = tools->addAction(QStringLiteral("版面設定"), this, &Trptstk001::setUpPage);
    // Several printouts may be open: the shortcut belongs to the one that has the focus.
    for (QAction* action : {PrintAction, PageSetupAction}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    layout->addWidget(tools);

    QuickRep1 = new QPrintPreviewWidget(&printer_, this);
    QuickRep1->setObjectName(QStringLiteral("QuickRep1"));
    QuickRep1->setZoomFactor(1.0);
    layout->addWidget(QuickRep1);
    connect(QuickRep1, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { printReport(*printer); });
}

void Trptstk001::askAndPrint()
{
    QPrintDialog dialog(&printer_, this);
    dialog.setWindowTitle(QStringLiteral("列印"));
    // Printing goes through the preview widget, so paper gets the same printReport layout the
    // preview shows.
    if (dialog.exec() == QDialog::Accepted) QuickRep1->print();
}

void Trptstk001::setUpPage()
{
    QPageSetupDialog dialog(&printer_, this);
    dialog.setWindowTitle(QStringLiteral("版面設定"));
    // The preview is painted again so that it shows the new paper, orientation or margins.
    if (dialog.exec() == QDialog::Accepted) QuickRep1->updatePreview();
}

void Trptstk001::printReport(QPrinter& printer) const
{
    QPainter painter(&printer);
    // The preview records the page as a picture and shows it at the screen's
    // resolution, smaller than the chart pictures' own pixels; a printer gets
    // many dots for each of them.
    const bool preview = painter.paintEngine()->type() == QPaintEngine::Picture;
    // resolution() is in dots per inch, and dividing by 25.4 gives dots per millimetre: 1200 dpi
    // gives about 47.2.
    paintScreenReport(painter, printer.resolution() / 25.4, pictures_, caption_,
                      preview ? PictureScaling::Smooth : PictureScaling::Sharp);
}

Trptstk001* makeScreenPrintout(Tfmstk001* active)
{
    // A null active form, or one that has not run a query, gets the message and no window.
    if (!active || !active->hasRunQuery()) {
        messages::show(QStringLiteral("請先查詢個股資料，再執行畫面列印!"));
        return nullptr;
    }
    // Made without a parent; the caller places it.
    return new Trptstk001(reportCaptionOf(active->View, active->queriedName()));
}
