#include "command_protocol.h"

#include <array>

namespace command {

namespace {

struct SizeRow {
    const char* code;
    int item;
};
constexpr std::array<SizeRow, 9> kSizes{{{"0018A", 0},
                                         {"0018B", 1},
                                         {"0018C", 2},
                                         {"0018D", 3},
                                         {"0018E", 4},
                                         {"0018F", 5},
                                         {"0018G", 6},
                                         {"0018H", 7},
                                         {"0018I", 8}}};

struct PanelRow {
    const char* code;
    Panel panel;
};
constexpr std::array<PanelRow, 8> kPanels{{{"0011A", Panel::Pl11A},
                                           {"0012A", Panel::Pl12A},
                                           {"0013A", Panel::Pl13A},
                                           {"0014A", Panel::Pl14A},
                                           {"0015A", Panel::Pl15A},
                                           {"0016A", Panel::Pl16A},
                                           {"0017A", Panel::Panel1},
                                           {"0017B", Panel::Pl17B}}};

using K = MainAction::Kind;
struct MainRow {
    const char* code;
    MainAction action;
};
// cmbImg2 items: 0 Volume, 1 KD, 2 RSI, 3 Bias, 4 威廉指標, 5 MTM, 6 OSC, 7 MACD, 8 OBV.
// rdsIndicator items: 0 無, 1 KD, 2 RSI, 3 MTM, 4 MACD, 5 威廉指標, 6 乖離率.
const std::array<MainRow, 30> kMains{{
    {"205", {K::Redraw, 0, 0, false}},
    {"301", {K::SubPane, 1, 0, false}},
    {"302", {K::SubPane, 2, 0, false}},
    {"303", {K::SubPane, 5, 0, false}},
    {"304", {K::SubPane, 7, 0, false}},
    {"305", {K::SubPane, 4, 0, false}},
    {"306", {K::SubPane, 3, 0, false}},
    {"307", {K::SubPane, 8, 0, false}},
    {"308", {K::SubPane, 0, 0, false}},
    {"311", {K::Reading, 1, 1, false}},
    {"312", {K::Reading, 2, 2, false}},
    {"313", {K::Reading, 5, 3, false}},
    {"314", {K::Reading, 7, 4, false}},
    {"315", {K::Reading, 4, 5, false}},
    {"316", {K::Reading, 3, 6, false}},
    {"317", {K::EndReading, 0, 0, false}},
    {"401", {K::KByHand, 0, 0, true}},
    {"402", {K::KByHand, 0, 0, false}},
    {"403", {K::KMark, 0, 0, true}},
    {"404", {K::KMark, 0, 0, false}},
    {"411", {K::AutoScan, 1, 0, false}},
    {"412", {K::AutoScan, 2, 0, false}},
    {"413", {K::AutoScan, 3, 0, false}},
    {"414", {K::AutoScan, 0, 0, false}},
    {"501", {K::Wave, 1, 0, false}},
    {"502", {K::Wave, 2, 0, false}},
    {"503", {K::Wave, 3, 0, false}},
    {"504", {K::Wave, 0, 0, false}},
    {"505", {K::BuySell, 0, 0, false}},
    {"PRINT", {K::Print, 0, 0, false}},
}};

}  // namespace

int sizeItem(const QString& code)
{
    for (const SizeRow& row : kSizes)
        if (code == QLatin1String(row.code)) return row.item;
    return -1;
}

Panel panelOf(const QString& code)
{
    for (const PanelRow& row : kPanels)
        if (code == QLatin1String(row.code)) return row.panel;
    return Panel::None;
}

MainAction mainAction(const QString& code)
{
    for (const MainRow& row : kMains)
        if (code == QLatin1String(row.code)) return row.action;
    return {};
}

Received receiveCommands(Tfmstk998& state, const QString& windowName)
{
    auto& mailbox = state.CommandMailbox;
    state.ActiveAnalysisName = windowName;
    Received r{mailbox.MainCommand, mailbox.PanelCommand, mailbox.SizeCommand, false};
    if (state.ActiveAnalysisName != state.LastAnalysisName) {
        r.windowChanged = true;
        r.main = mailbox.SizeCommand;
    }
    if (!r.main.isEmpty()) mailbox.SizeCommand = r.main;
    state.LastAnalysisName = windowName;
    return r;
}

void clearCommands(Tfmstk998& state)
{
    state.CommandMailbox.MainCommand.clear();
    state.CommandMailbox.PanelCommand.clear();
}

}  // namespace command
