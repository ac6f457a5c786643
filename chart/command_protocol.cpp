/*
 * Looks mailbox codes up in two fixed tables and runs the mailbox step of a window being
 * activated. One table gives the cmbSize item of a size code, the other the action of a main code.
 * receiveCommands comes before the window acts and clearCommands after. Between windows only
 * SizeCommand survives, and it holds the last main code so that a newly activated window can
 * repeat it.
 */
#include "chart/command_protocol.h"

#include <array>

namespace command {

namespace {

namespace code = command::code;

struct SizeRow {
    const char* code;
    int item;
};
// Items follow cmbSize's order, from 100% at 0 down to 20% at 8; no code selects its tenth item,
// 10%.
constexpr std::array<SizeRow, 9> kSizes{{{code::Size100, 0},
                                         {code::Size90, 1},
                                         {code::Size80, 2},
                                         {code::Size70, 3},
                                         {code::Size60, 4},
                                         {code::Size50, 5},
                                         {code::Size40, 6},
                                         {code::Size30, 7},
                                         {code::Size20, 8}}};

using K = MainAction::Kind;
struct MainRow {
    const char* code;
    MainAction action;
};
// Pane and reading keep their defaults, Volume and None, in every action built here.
MainAction plain(K kind, int item = 0, bool on = false) { return {kind, item, on}; }
MainAction subPane(PaneKind pane) { return {K::SubPane, 0, false, pane}; }
// A reading draws the kind its choice names.
MainAction reading(ReadingKind kind) { return {K::Reading, 0, false, *readingChoice(kind).pane, kind}; }

// Built at static initialisation. The reading rows dereference the pane of their reading choice,
// so each reading kind listed must name one.
const std::array<MainRow, 31> kMains{{
    {code::RangePicker, plain(K::RangePicker)},
    {code::Redraw, plain(K::Redraw)},
    {code::UpperKD, subPane(PaneKind::KD)},
    {code::UpperRSI, subPane(PaneKind::RSI)},
    {code::UpperMTM, subPane(PaneKind::MTM)},
    {code::UpperMACD, subPane(PaneKind::MACD)},
    {code::UpperWilliams, subPane(PaneKind::Williams)},
    {code::UpperBias, subPane(PaneKind::Bias)},
    {code::UpperOBV, subPane(PaneKind::OBV)},
    {code::UpperVolume, subPane(PaneKind::Volume)},
    {code::ReadKD, reading(ReadingKind::KD)},
    {code::ReadRSI, reading(ReadingKind::RSI)},
    {code::ReadMTM, reading(ReadingKind::MTM)},
    {code::ReadMACD, reading(ReadingKind::MACD)},
    {code::ReadWilliams, reading(ReadingKind::Williams)},
    {code::ReadBias, reading(ReadingKind::Bias)},
    {code::EndReading, plain(K::EndReading)},
    {code::KByHandOn, plain(K::KByHand, 0, true)},
    {code::KByHandOff, plain(K::KByHand)},
    {code::KMarkOn, plain(K::KMark, 0, true)},
    {code::KMarkOff, plain(K::KMark)},
    {code::ScanTwoBars, plain(K::AutoScan, 1)},
    {code::ScanThreeBars, plain(K::AutoScan, 2)},
    {code::ScanUserPatterns, plain(K::AutoScan, 3)},
    {code::EndScan, plain(K::AutoScan, 0)},
    {code::WaveIndexHighLow, plain(K::Wave, 1)},
    {code::WaveChangeRange, plain(K::Wave, 2)},
    {code::WaveGann, plain(K::Wave, 3)},
    {code::WaveOff, plain(K::Wave, 0)},
    {code::ShowBuySell, plain(K::BuySell)},
    {code::Print, plain(K::Print)},
}};

}  // namespace

int sizeItem(const QString& code)
{
    for (const SizeRow& row : kSizes)
        if (code == QLatin1String(row.code)) return row.item;
    return -1;
}

MainAction mainAction(const QString& code)
{
    for (const MainRow& row : kMains)
        if (code == QLatin1String(row.code)) return row.action;
    // Unknown or empty text gives a default action of kind None.
    return {};
}

Received receiveCommands(tCommandMailbox& mailbox, QString& activeName, QString& lastName, const QString& windowName)
{
    activeName = windowName;
    Received r{mailbox.MainCommand, mailbox.PanelCommand, mailbox.SizeCommand, false};
    // On a switch the remembered main code replaces the mailbox's: after window A took "304",
    // activating B yields main "304" with windowChanged set. r.size keeps the value read before
    // the write below.
    if (activeName != lastName) {
        r.windowChanged = true;
        r.main = mailbox.SizeCommand;
    }
    if (!r.main.isEmpty()) mailbox.SizeCommand = r.main;
    // Set only after the comparison above, so the next activation compares against this window.
    lastName = windowName;
    return r;
}

void clearCommands(tCommandMailbox& mailbox)
{
    mailbox.MainCommand.clear();
    mailbox.PanelCommand.clear();
}

}  // namespace command
