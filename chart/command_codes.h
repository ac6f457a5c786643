#pragma once

// The codes the main menu leaves in the command mailbox for the analysis windows,
// named once for the menu's table and for the windows that act on them.
namespace command::code {

// Panel codes: the panel to show.
inline constexpr char PanelKLine[] = "0011A";
inline constexpr char PanelIndicators[] = "0012A";
inline constexpr char PanelDisplay[] = "0013A";
inline constexpr char PanelDrawing[] = "0014A";
inline constexpr char PanelQuery[] = "0015A";
inline constexpr char PanelInfo[] = "0016A";
inline constexpr char PanelBoard[] = "0017A";  // the control board itself
inline constexpr char PanelWave[] = "0017B";

// Size codes: the display ratio, 100 % down to 20 %.
inline constexpr char Size100[] = "0018A";
inline constexpr char Size90[] = "0018B";
inline constexpr char Size80[] = "0018C";
inline constexpr char Size70[] = "0018D";
inline constexpr char Size60[] = "0018E";
inline constexpr char Size50[] = "0018F";
inline constexpr char Size40[] = "0018G";
inline constexpr char Size30[] = "0018H";
inline constexpr char Size20[] = "0018I";

// Main codes.
inline constexpr char RangePicker[] = "000";  // opens a new range picker
inline constexpr char Redraw[] = "205";
// The upper sub-pane's kind.
inline constexpr char UpperKD[] = "301";
inline constexpr char UpperRSI[] = "302";
inline constexpr char UpperMTM[] = "303";
inline constexpr char UpperMACD[] = "304";
inline constexpr char UpperWilliams[] = "305";
inline constexpr char UpperBias[] = "306";
inline constexpr char UpperOBV[] = "307";
inline constexpr char UpperVolume[] = "308";
// An indicator reading with its kind in the upper sub-pane, and its end.
inline constexpr char ReadKD[] = "311";
inline constexpr char ReadRSI[] = "312";
inline constexpr char ReadMTM[] = "313";
inline constexpr char ReadMACD[] = "314";
inline constexpr char ReadWilliams[] = "315";
inline constexpr char ReadBias[] = "316";
inline constexpr char EndReading[] = "317";
// The K-line page.
inline constexpr char KByHandOn[] = "401";
inline constexpr char KByHandOff[] = "402";
inline constexpr char KMarkOn[] = "403";
inline constexpr char KMarkOff[] = "404";
inline constexpr char ScanTwoBars[] = "411";
inline constexpr char ScanThreeBars[] = "412";
inline constexpr char ScanUserPatterns[] = "413";
inline constexpr char EndScan[] = "414";
// The wave page and the buy/sell page.
inline constexpr char WaveIndexHighLow[] = "501";
inline constexpr char WaveChangeRange[] = "502";
inline constexpr char WaveGann[] = "503";
inline constexpr char WaveOff[] = "504";
inline constexpr char ShowBuySell[] = "505";
// The four chart pictures saved for the screen printout.
inline constexpr char Print[] = "PRINT";

}  // namespace command::code
