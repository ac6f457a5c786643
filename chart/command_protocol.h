#pragma once

#include "tfmstk998.h"

#include <QString>

// The codes the main menu leaves in the CommandMailbox for the analysis windows,
// and the mailbox step every analysis or scan window runs on its activation.
namespace command {

// The cmbSize item a size code selects; -1 for any other text.
int sizeItem(const QString& code);

// The panels a panel code shows.
enum class Panel { None, Pl11A, Pl12A, Pl13A, Pl14A, Pl15A, Pl16A, Panel1, Pl17B };
Panel panelOf(const QString& code);

// What a main code asks of the receiving window.
struct MainAction {
    enum class Kind {
        None,          // not a main code
        Redraw,        // "205": full redraw, reloading the quote table with this window's bars
        SubPane,       // cmbImg2 := item, click
        Reading,       // cmbImg2 := item, click; rdsIndicator := reading, click
        EndReading,    // rdsIndicator := 0, click
        KByHand,       // chkKByHand := on, click
        KMark,         // chkKMark := on; a change clicks
        AutoScan,      // rdsList2 := item, click
        Wave,          // wave page shown and active; Pl17B shown unless item 0; rdsType := item
        BuySell,       // PlBS shown, its page shown and active
        Print,         // the four chart pictures
    };
    Kind kind = Kind::None;
    int item = 0;
    int reading = 0;
    bool on = false;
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
Received receiveCommands(Tfmstk998& state, const QString& windowName);

// After acting: the main and panel codes are used up; SizeCommand stays.
void clearCommands(Tfmstk998& state);

}  // namespace command
