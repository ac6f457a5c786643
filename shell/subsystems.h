#pragma once

// Lets every subsystem register its control-board pages and chart layers with the
// analysis and scan windows (see board_page.h). Runs once, before the first window
// is built; later calls do nothing.
void attachSubsystems();
