#pragma once

class Tfrm000;

// Wires the main menu's items to the windows built into the program.
void connectWindowCatalog(Tfrm000& frame);
