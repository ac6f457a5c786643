#pragma once

#include <span>

// A main-menu item that leaves a code in the command mailbox for the analysis windows.
struct MenuCommand {
    enum class Slot { Panel, Main, Size };
    const char* item;  // the menu item's name
    Slot slot;
    const char* code;
    // The item does more than send its code, or sends it under its own rule; the
    // frame wires it by hand and takes the code from here.
    bool ownHandler = false;
};

// Every menu item that sends a code.
std::span<const MenuCommand> menuCommands();
// The code of such an item; nullptr for any other item.
const char* menuCommandCode(const char* item);
