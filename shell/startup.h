#pragma once

#include <QStringList>

// Creates the permanent windows in their order, shows the main window and runs the
// event loop, with Qt's own dialogs in Traditional Chinese. `arguments` are those
// after the program's name: "--all-menus" shows the menu's hidden items; an unknown
// one is named in a message box and the program goes on. A failure while the
// permanent windows are created (the database cannot be opened) is shown in the
// error box and ends the program with 1. A write past the process's file-size limit
// fails as on a full disk rather than ending the program.
int runProgram(const QStringList& arguments = {});

// The permanent objects, created in their order; throws when one cannot be made.
void createPermanentWindows();
// Frees them again in reverse order (for tests and the end of the run).
void destroyPermanentWindows();
