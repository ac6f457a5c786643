#pragma once

#include "chart/command_codes.h"
#include "chart/pane_kinds.h"
#include "state/window_records.h"

#include <QString>

// What the codes the main menu leaves in the CommandMailbox ask of the analysis
// windows, and the mailbox step every analysis or scan window runs on its activation.
// The panel codes belong to the control board's pages (ControlBoard::panelOfCode).
namespace command {

// The cmbSize item a size code selects; -1 for any other text.
int sizeItem(const QString& code);

// What a main code asks of the receiving window.
struct MainAction {
    enum class Kind {
        None,        // not a main code
        Redraw,      // "205": full redraw, reloading the quote table with this window's bars
        SubPane,     // cmbImg2 := pane, click
        Reading,     // cmbImg2 := pane, click; rdsIndicator := reading, click
        EndReading,  // rdsIndicator := none, click
        // Codes the subsystems' board pages take:
        KByHand,      // K-line page: chkKByHand := on, click
        KMark,        // K-line page: chkKMark := on; a change clicks
        AutoScan,     // K-line page: rdsList2 := item, click
        Wave,         // wave page shown and active; Pl17B shown unless item 0; rdsType := item
        BuySell,      // buy/sell page: PlBS shown, its page shown and active
        Print,        // the four chart pictures
        RangePicker,  // a new range picker, 150 × 250
    };
    Kind kind = Kind::None;
    int item = 0;  // the item of the page's own choice (AutoScan, Wave)
    bool on = false;
    PaneKind pane = PaneKind::Volume;         // SubPane, Reading
    ReadingKind reading = ReadingKind::None;  // Reading
};
MainAction mainAction(const QString& code);

// The codes one activation acts on.
struct Received {
    QString main;
    QString panel;
    QString size;
    bool windowChanged = false;  // another analysis window ran the protocol last
};

// What a window does with the mailbox on its activation, before it acts on the
// codes: names this window as the active one, takes the codes, lets the last command follow the user to a newly
// active window and remembers a main code in SizeCommand. Closing the previous
// window's companions on a change is the caller's part, as it needs the windows.
// `activeName` and `lastName` are the names of the window that ran the protocol now and last.
Received receiveCommands(tCommandMailbox& mailbox, QString& activeName, QString& lastName, const QString& windowName);

// After acting: the main and panel codes are used up; SizeCommand stays.
void clearCommands(tCommandMailbox& mailbox);

}  // namespace command
