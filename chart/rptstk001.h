#pragma once

#include "chart/screen_printout.h"
#include "platform/form.h"

#include <QImage>
#include <QPrinter>
#include <array>

class QAction;
class QPrintPreviewWidget;

// The printout window: a child window holding the preview of the one-page report of
// the four chart pictures saved by the active analysis window, from which the user
// prints ("列印", Ctrl+P) after choosing the page ("版面設定") if he likes. It loads the
// pictures when it is made; when they cannot be read it says so in the error box,
// and stays open and empty until the user closes it.
class Trptstk001 : public Form {
    Q_OBJECT
public:
    // The report of the pictures saved last, captioned with what they show.
    explicit Trptstk001(const ReportCaption& caption, QWidget* parent = nullptr);

    // Whether the four pictures were read and the preview shows them.
    bool loaded() const { return loaded_; }
    QPrintPreviewWidget* QuickRep1 = nullptr;
    QAction* PrintAction = nullptr;      // 列印: the printer dialog, then the print
    QAction* PageSetupAction = nullptr;  // 版面設定: paper, orientation and margins

    // The printer the preview shows and prints on; the report's page, A4 portrait
    // with 10 mm margins, until the user sets another.
    QPrinter& printer() { return printer_; }

    // Lays the report out on the printer's page.
    void printReport(QPrinter& printer) const;

private:
    void askAndPrint();
    void setUpPage();

    QPrinter printer_{QPrinter::HighResolution};
    std::array<QImage, 4> pictures_;
    ReportCaption caption_;
    bool loaded_ = false;
};

// The screen printout of "畫面列印" for the active child form: an analysis or scan
// window that has run its query saves its pictures through the command mailbox
// ("PRINT"), and a new printout window, captioned with that window's stock and
// chart dates, is returned for the caller to place in the frame. A window without
// a query gets a message and no printout (nullptr).
class Tfmstk001;
Trptstk001* makeScreenPrintout(Tfmstk001* active);
