#pragma once

// Creates the permanent windows in their order, shows the main window and runs the
// event loop. A failure while the permanent windows are created (the database
// cannot be opened) is shown in the error box and ends the program with 1.
int runProgram();

// The permanent objects, created in their order; throws when one cannot be made.
void createPermanentWindows();
// Frees them again in reverse order (for tests and the end of the run).
void destroyPermanentWindows();
