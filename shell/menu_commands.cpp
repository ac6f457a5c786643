/*
 * Maps main-menu item names to the slot and command code each one leaves in the mailbox, all in
 * one fixed table. menuCommands hands out the whole table for wiring, and menuCommandCode looks up
 * one item by name. Entries marked ownHandler are still listed so that the frame can take their
 * code, though it wires them itself.
 */
#include "shell/menu_commands.h"

#include "chart/command_codes.h"

#include <cstring>

namespace {

namespace code = command::code;
using S = MenuCommand::Slot;

// Item names must be unique, since a lookup stops at the first match. Codes need not be: N901 and
// N55 both carry Size90, and N55 is wired by hand.
const MenuCommand kCommands[] = {
    // "面板"
    {"N52", S::Panel, code::PanelBoard},
    {"N41", S::Panel, code::PanelKLine},
    {"N42", S::Panel, code::PanelIndicators},
    {"N43", S::Panel, code::PanelDisplay},
    {"N44", S::Panel, code::PanelDrawing},
    {"N45", S::Panel, code::PanelQuery},
    {"N51", S::Panel, code::PanelInfo},
    {"N56", S::Panel, code::PanelWave},
    // The sub-panes and the indicator readings.
    {"KD2", S::Main, code::UpperKD},
    {"RSI2", S::Main, code::UpperRSI},
    {"MTM2", S::Main, code::UpperMTM},
    {"MACD2", S::Main, code::UpperMACD},
    {"N30", S::Main, code::UpperWilliams},
    {"N31", S::Main, code::UpperBias},
    {"OBV2", S::Main, code::UpperOBV},
    {"N32", S::Main, code::UpperVolume},
    {"KD3", S::Main, code::ReadKD},
    {"RSI3", S::Main, code::ReadRSI},
    {"MTM3", S::Main, code::ReadMTM},
    {"MACD3", S::Main, code::ReadMACD},
    {"N33", S::Main, code::ReadWilliams},
    {"N34", S::Main, code::ReadBias},
    {"N28", S::Main, code::EndReading},
    // "K線分析"
    {"N39", S::Main, code::KByHandOn},
    {"N40", S::Main, code::KByHandOff},
    {"K7", S::Main, code::ScanTwoBars},
    {"K8", S::Main, code::ScanThreeBars},
    {"K9", S::Main, code::ScanUserPatterns},
    {"N62", S::Main, code::EndScan},
    {"mnKMarkOpen", S::Main, code::KMarkOn, true},
    {"mnKMarkClose", S::Main, code::KMarkOff, true},
    // The waves and the buy/sell page.
    {"N35", S::Main, code::WaveIndexHighLow},
    {"N36", S::Main, code::WaveChangeRange},
    {"N37", S::Main, code::WaveGann},
    {"N53", S::Main, code::WaveOff},
    {"N61", S::Main, code::ShowBuySell},
    // "行情對照表" redraws the active window so that the table holds its rows.
    {"N19", S::Main, code::Redraw, true},
    // The display sizes; "還原視窗" restores only the active window.
    {"N57", S::Size, code::Size100},
    {"N901", S::Size, code::Size90},
    {"N801", S::Size, code::Size80},
    {"N701", S::Size, code::Size70},
    {"N501", S::Size, code::Size60},
    {"N502", S::Size, code::Size50},
    {"N63", S::Size, code::Size40},
    {"N301", S::Size, code::Size30},
    {"N201", S::Size, code::Size20},
    {"N55", S::Size, code::Size90, true},
};

}  // namespace

// The span covers the static table, so it stays valid for the whole run of the program.
std::span<const MenuCommand> menuCommands() { return kCommands; }

const char* menuCommandCode(const char* item)
{
    // A linear scan with an exact, case-sensitive comparison of names. The item must be a
    // null-terminated string, and an item with no match gives nullptr.
    for (const MenuCommand& c : kCommands)
        if (std::strcmp(c.item, item) == 0) return c.code;
    return nullptr;
}
