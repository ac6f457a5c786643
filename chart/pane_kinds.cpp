/*
 * Builds two tables at compile time, the pane kinds and the indicator readings, and serves them by
 * list position. rowOf gives each kind one aggregate row: its two list captions, a drawer lambda
 * that takes the kind's periods from the PaneSource, the indicator it computes, its line style and
 * frame, its series with colours and caption texts, and its reading. rowsInListOrder lays the rows
 * out by enum value, and static_asserts check that each row sits at its own index and that no kind
 * lies past the count. The reading rows are built and checked the same way. PeriodText keeps a
 * pointer to a period field rather than its number, so captions show the periods current when they
 * are asked for.
 */
#include "chart/pane_kinds.h"

#include "chart/indicator_panes.h"
#include "indicators/quote_columns.h"

namespace {

using P = IndicatorPeriods;
using C = SeriesColors;

// A null member pointer makes PeriodText::of return the text alone.
constexpr PeriodText text(const char* t) { return {nullptr, t}; }
// The period field is read only when of() runs; with P::KD set to 9 the caption becomes 9 followed
// by the text.
constexpr PeriodText text(int P::*period, const char* t) { return {period, t}; }
// The same prefix fills both caption slots of the series; rows whose two slots differ, such as
// RSI's series and MACD's second, spell out all four fields.
constexpr PaneSeries series(int column, SeriesColor color, PeriodText prefix)
{
    return {column, color, prefix, prefix};
}

// The row of each kind. The switch names every kind: a kind added to the enum
// without a row here fails the build (-Werror=switch). nullopt for a number that
// is no kind.
constexpr std::optional<PaneKindInfo> rowOf(PaneKind kind)
{
    switch (kind) {
    case PaneKind::Volume:
        // The only row that fills the third series slot: three averages, each captioned with its
        // own period field V1, V2 and V3, while the second slot stays empty and it has no reading.
        return PaneKindInfo{PaneKind::Volume,
                            "Volume",
                            "Volume",
                            [](const PaneSource& s, Canvas& i) { DrawVolumePane(s, i); },
                            Indicator::VolumeAverages,
                            PaneLines::VolumeBars,
                            PaneFrame::PriceGrid,
                            series(quotecol::Volume, &C::VolumeBarColor, text("成交量:")),
                            {},
                            {series(quotecol::VolumeMA1, &C::VolumeMA1Color, text(&P::V1, "日:")),
                             series(quotecol::VolumeMA2, &C::VolumeMA2Color, text(&P::V2, "日:")),
                             series(quotecol::VolumeMA3, &C::VolumeMA3Color, text(&P::V3, "日:"))},
                            std::nullopt,
                            std::nullopt,
                            std::nullopt,
                            text("成交量"),
                            text(""),
                            text("成交量"),
                            text(""),
                            0};
    // Every KD caption and the drawer read the single KD period, so changing P::KD changes them
    // all together.
    case PaneKind::KD:
        return PaneKindInfo{PaneKind::KD,
                            "KD",
                            "KD",
                            [](const PaneSource& s, Canvas& i) { DrawKDPane(s, s.periods.KD, i); },
                            Indicator::KD,
                            PaneLines::KDPair,
                            PaneFrame::PriceGrid,
                            series(quotecol::K, &C::KColor, text(&P::KD, "日K值:")),
                            series(quotecol::D, &C::DColor, text(&P::KD, "日D值:")),
                            {},
                            text(&P::KD, "日K值"),
                            text(&P::KD, "日D值"),
                            ReadingKind::KD,
                            text(&P::KD, "日K值"),
                            text(&P::KD, "日D值"),
                            text(&P::KD, "日K值"),
                            text(&P::KD, "日D值")};
    // Each RSI series reads its own period and gives two different prefixes, so both are written
    // as braced rows rather than through series(); it is the only row framed with SplitPriceGrid.
    case PaneKind::RSI:
        return PaneKindInfo{PaneKind::RSI,
                            "RSI",
                            "RSI",
                            [](const PaneSource& s, Canvas& i) { DrawRSIPane(s, s.periods.RSI1, s.periods.RSI2, i); },
                            Indicator::RSI,
                            PaneLines::Lines,
                            PaneFrame::SplitPriceGrid,
                            {quotecol::RSI1, &C::RSI1Color, text(&P::RSI1, "日RSI值:"), text(&P::RSI1, "日RSI:")},
                            {quotecol::RSI2, &C::RSI2Color, text(&P::RSI2, "日RSI值:"), text(&P::RSI2, "日RSI:")},
                            {},
                            text(&P::RSI1, "日RSI"),
                            text(&P::RSI2, "日RSI"),
                            ReadingKind::RSI,
                            text(&P::RSI1, "日RSI值"),
                            text(&P::RSI2, "日RSI值"),
                            text(&P::RSI1, "日RSI值"),
                            text(&P::RSI2, "日RSI值")};
    // One series only; text("") in the unused caption slots yields an empty QString from of().
    case PaneKind::Bias:
        return PaneKindInfo{PaneKind::Bias,
                            "Bias",
                            "Bias",
                            [](const PaneSource& s, Canvas& i) { DrawBiasPane(s, s.periods.Bias, i); },
                            Indicator::Bias,
                            PaneLines::Lines,
                            PaneFrame::PriceGrid,
                            series(quotecol::Bias, &C::BiasColor, text(&P::Bias, "日乖離:")),
                            {},
                            {},
                            text(&P::Bias, "日乖離"),
                            text(""),
                            ReadingKind::Bias,
                            text(&P::Bias, "日乖離"),
                            text(""),
                            text(&P::Bias, "日乖離"),
                            text("")};
    // The only row drawn with LinesFromFullHeight.
    case PaneKind::Williams:
        return PaneKindInfo{PaneKind::Williams,
                            "威廉指標",
                            "威廉指標",
                            [](const PaneSource& s, Canvas& i) { DrawWilliamsPane(s, s.periods.WR, i); },
                            Indicator::Williams,
                            PaneLines::LinesFromFullHeight,
                            PaneFrame::PriceGrid,
                            series(quotecol::Williams, &C::WilliamsColor, text(&P::WR, "日威廉:")),
                            {},
                            {},
                            text(&P::WR, "日威廉"),
                            text(""),
                            ReadingKind::Williams,
                            text(&P::WR, "日威廉"),
                            text(""),
                            text(&P::WR, "日威廉"),
                            text("")};
        // OSC reads out under the MTM captions; only its series differ.
    case PaneKind::MTM:
        // The drawer takes both MTM and AVMTM, and the average series and its captions follow
        // AVMTM, not MTM.
        return PaneKindInfo{PaneKind::MTM,
                            "MTM動量指標",
                            "MTM動量指標",
                            [](const PaneSource& s, Canvas& i) { DrawMTMPane(s, s.periods.MTM, s.periods.AVMTM, i); },
                            Indicator::MTM,
                            PaneLines::Lines,
                            PaneFrame::LevelLines,
                            series(quotecol::MTM, &C::MTMColor, text(&P::MTM, "日MTM:")),
                            series(quotecol::MTMAverage, &C::MTMAvgColor, text(&P::AVMTM, "日MTM均值:")),
                            {},
                            text(&P::MTM, "日MTM"),
                            text(&P::AVMTM, "日平均MTM"),
                            ReadingKind::MTM,
                            text(&P::MTM, "日MTM值"),
                            text(&P::AVMTM, "日MTM均值"),
                            text(&P::MTM, "日MTM值"),
                            text(&P::AVMTM, "日MTM均值")};
    case PaneKind::OSC:
        // Computes Indicator::MTM with the same two periods and the same reading as MTM, but draws
        // the OSC and OSCAverage columns with the LevelLinesAt100 frame.
        return PaneKindInfo{PaneKind::OSC,
                            "OSC 動量指標",
                            "OSC動量指標",
                            [](const PaneSource& s, Canvas& i) { DrawOSCPane(s, s.periods.MTM, s.periods.AVMTM, i); },
                            Indicator::MTM,
                            PaneLines::Lines,
                            PaneFrame::LevelLinesAt100,
                            series(quotecol::OSC, &C::OSCColor, text(&P::MTM, "日MTM:")),
                            series(quotecol::OSCAverage, &C::OSCAvgColor, text(&P::AVMTM, "日MTM均值:")),
                            {},
                            text(&P::MTM, "日OSC"),
                            text(&P::AVMTM, "日OSC"),
                            ReadingKind::MTM,
                            text(&P::MTM, "日MTM值"),
                            text(&P::AVMTM, "日MTM均值"),
                            text(&P::MTM, "日MTM值"),
                            text(&P::AVMTM, "日MTM均值")};
    case PaneKind::MACD:
        // The lambda passes only EMA1 and EMA2, while the captions name EMA2 for DIF and the MACD
        // period for the second series.
        return PaneKindInfo{PaneKind::MACD,
                            "MACD",
                            "MACD",
                            [](const PaneSource& s, Canvas& i) { DrawMACDPane(s, s.periods.EMA1, s.periods.EMA2, i); },
                            Indicator::MACD,
                            PaneLines::MACDPair,
                            PaneFrame::None,
                            series(quotecol::DIF, &C::DIFColor, text(&P::EMA2, "日DIF:")),
                            {quotecol::MACD, &C::MACDColor, text(&P::MACD, "日MACD:"), text(&P::MACD, "日MACD均值:")},
                            {},
                            std::nullopt,
                            std::nullopt,
                            ReadingKind::MACD,
                            text(&P::EMA2, "日DIF"),
                            text(&P::MACD, "日MACD"),
                            text(&P::EMA2, "日DIF值"),
                            text(&P::MACD, "日MACD均值")};
    case PaneKind::OBV:
        // No field of the row names a period, so the OBV captions never change, and it has no
        // reading.
        return PaneKindInfo{PaneKind::OBV,
                            "OBV",
                            "OBV",
                            [](const PaneSource& s, Canvas& i) { DrawOBVPane(s, i); },
                            Indicator::OBV,
                            PaneLines::Lines,
                            PaneFrame::OBVGrid,
                            series(quotecol::OBV, &C::OBVColor, text("OBV:")),
                            {},
                            {},
                            std::nullopt,
                            std::nullopt,
                            std::nullopt,
                            text("OBV"),
                            text(""),
                            text("OBV"),
                            text("")};
    }
    // Reached for a number that is no named kind, such as kPaneKindCount itself; the static_assert
    // below depends on that.
    return std::nullopt;
}

// The rows in list order, each kind's row at its number.
constexpr std::array<PaneKindInfo, kPaneKindCount> rowsInListOrder()
{
    std::array<PaneKindInfo, kPaneKindCount> rows{};
    // Calling .value() on a missing row is not a constant expression, so an index below the count
    // without a row fails the build instead of leaving a blank row.
    for (int i = 0; i < kPaneKindCount; ++i) rows[i] = rowOf(static_cast<PaneKind>(i)).value();
    return rows;
}

constexpr std::array<PaneKindInfo, kPaneKindCount> kKinds = rowsInListOrder();

constexpr bool rowsInTheirPlaces()
{
    for (int i = 0; i < kPaneKindCount; ++i)
        if (kKinds[i].kind != static_cast<PaneKind>(i)) return false;
    return true;
}
static_assert(rowsInTheirPlaces(), "a pane kind's row carries another kind");
// Together with .value() above, every kind below the count has a row and the number just past it
// has none.
static_assert(!rowOf(static_cast<PaneKind>(kPaneKindCount)), "a pane kind lies past kPaneKindCount");

// The items of the reading choice, each naming the kind it draws; as with the
// pane kinds, a reading without its row fails the build.
constexpr std::optional<ReadingChoice> readingRowOf(ReadingKind kind)
{
    switch (kind) {
    // The no-reading item draws no kind and has an empty second text.
    case ReadingKind::None: return ReadingChoice{kind, "無", "", std::nullopt};
    case ReadingKind::KD: return ReadingChoice{kind, "KD指標", "KD指標分析", PaneKind::KD};
    case ReadingKind::RSI: return ReadingChoice{kind, "RSI", "RSI指標分析", PaneKind::RSI};
    case ReadingKind::MTM: return ReadingChoice{kind, "MTM", "MTM指標分析", PaneKind::MTM};
    case ReadingKind::MACD: return ReadingChoice{kind, "MACD", "MACD分析", PaneKind::MACD};
    case ReadingKind::Williams: return ReadingChoice{kind, "威廉指標", "威廉指標分析", PaneKind::Williams};
    case ReadingKind::Bias: return ReadingChoice{kind, "乖離率", "乖離率分析", PaneKind::Bias};
    }
    return std::nullopt;
}

constexpr std::array<ReadingChoice, kReadingKindCount> readingRows()
{
    std::array<ReadingChoice, kReadingKindCount> rows{};
    // Same construction as the pane rows: a reading below the count without a row stops
    // compilation.
    for (int i = 0; i < kReadingKindCount; ++i) rows[i] = readingRowOf(static_cast<ReadingKind>(i)).value();
    return rows;
}

constexpr std::array<ReadingChoice, kReadingKindCount> kReadings = readingRows();
// No number just past the reading count is a named reading.
static_assert(!readingRowOf(static_cast<ReadingKind>(kReadingKindCount)), "a reading lies past kReadingKindCount");

}  // namespace

QString PeriodText::of(const IndicatorPeriods& p) const
{
    // The captions are stored as UTF-8 bytes; a period's current value is printed in decimal ahead
    // of the text, so a period of 14 gives 14 followed by it.
    const QString t = QString::fromUtf8(text);
    return period ? QString::number(p.*period) + t : t;
}

std::optional<PaneKind> paneKindAt(int listIndex)
{
    // Any index outside 0 to kPaneKindCount − 1, such as -1, gives nullopt.
    if (listIndex < 0 || listIndex >= kPaneKindCount) return std::nullopt;
    return static_cast<PaneKind>(listIndex);
}

// List position and enum value are the same number, as kKinds is laid out by enum value and
// checked by rowsInTheirPlaces.
int paneListIndex(PaneKind kind) { return static_cast<int>(kind); }

// `kind` must be a named kind, since the array is indexed without a range check; paneKindAt yields
// only those.
const PaneKindInfo& paneKindInfo(PaneKind kind) { return kKinds[paneListIndex(kind)]; }

QStringList paneListItems(bool upper)
{
    QStringList items;
    // Items come out in table order, so item i is the kind of value i, which is the kind
    // paneKindAt(i) returns.
    for (const PaneKindInfo& k : kKinds) items << QString::fromUtf8(upper ? k.upperListItem : k.lowerListItem);
    return items;
}

// The row is found at the position readingItemOf gives for the kind.
const ReadingChoice& readingChoice(ReadingKind kind) { return kReadings[readingItemOf(kind)]; }

QStringList readingChoiceItems()
{
    QStringList items;
    // Every reading, including the no-reading row, gives one item, in the order of the enum
    // values.
    for (const ReadingChoice& r : kReadings) items << QString::fromUtf8(r.item);
    return items;
}
