#include "chart/command_protocol.h"

#include <array>

namespace command {

namespace {

namespace code = command::code;

struct SizeRow {
    const char* code;
    int item;
};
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
// cmbImg2 items: 0 Volume, 1 KD, 2 RSI, 3 Bias, 4 威廉指標, 5 MTM, 6 OSC, 7 MACD, 8 OBV.
// rdsIndicator items: 0 無, 1 KD, 2 RSI, 3 MTM, 4 MACD, 5 威廉指標, 6 乖離率.
const std::array<MainRow, 31> kMains{{
    {code::RangePicker, {K::RangePicker, 0, 0, false}},
    {code::Redraw, {K::Redraw, 0, 0, false}},
    {code::UpperKD, {K::SubPane, 1, 0, false}},
    {code::UpperRSI, {K::SubPane, 2, 0, false}},
    {code::UpperMTM, {K::SubPane, 5, 0, false}},
    {code::UpperMACD, {K::SubPane, 7, 0, false}},
    {code::UpperWilliams, {K::SubPane, 4, 0, false}},
    {code::UpperBias, {K::SubPane, 3, 0, false}},
    {code::UpperOBV, {K::SubPane, 8, 0, false}},
    {code::UpperVolume, {K::SubPane, 0, 0, false}},
    {code::ReadKD, {K::Reading, 1, 1, false}},
    {code::ReadRSI, {K::Reading, 2, 2, false}},
    {code::ReadMTM, {K::Reading, 5, 3, false}},
    {code::ReadMACD, {K::Reading, 7, 4, false}},
    {code::ReadWilliams, {K::Reading, 4, 5, false}},
    {code::ReadBias, {K::Reading, 3, 6, false}},
    {code::EndReading, {K::EndReading, 0, 0, false}},
    {code::KByHandOn, {K::KByHand, 0, 0, true}},
    {code::KByHandOff, {K::KByHand, 0, 0, false}},
    {code::KMarkOn, {K::KMark, 0, 0, true}},
    {code::KMarkOff, {K::KMark, 0, 0, false}},
    {code::ScanTwoBars, {K::AutoScan, 1, 0, false}},
    {code::ScanThreeBars, {K::AutoScan, 2, 0, false}},
    {code::ScanUserPatterns, {K::AutoScan, 3, 0, false}},
    {code::EndScan, {K::AutoScan, 0, 0, false}},
    {code::WaveIndexHighLow, {K::Wave, 1, 0, false}},
    {code::WaveChangeRange, {K::Wave, 2, 0, false}},
    {code::WaveGann, {K::Wave, 3, 0, false}},
    {code::WaveOff, {K::Wave, 0, 0, false}},
    {code::ShowBuySell, {K::BuySell, 0, 0, false}},
    {code::Print, {K::Print, 0, 0, false}},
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
    return {};
}

Received receiveCommands(tCommandMailbox& mailbox, QString& activeName, QString& lastName, const QString& windowName)
{
    activeName = windowName;
    Received r{mailbox.MainCommand, mailbox.PanelCommand, mailbox.SizeCommand, false};
    if (activeName != lastName) {
        r.windowChanged = true;
        r.main = mailbox.SizeCommand;
    }
    if (!r.main.isEmpty()) mailbox.SizeCommand = r.main;
    lastName = windowName;
    return r;
}

void clearCommands(tCommandMailbox& mailbox)
{
    mailbox.MainCommand.clear();
    mailbox.PanelCommand.clear();
}

}  // namespace command
