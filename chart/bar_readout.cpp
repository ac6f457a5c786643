#include "bar_readout.h"

#include "chart_view.h"
#include "indicator_panes.h"
#include "number_text.h"
#include "price_overlays.h"
#include "quote_columns.h"
#include "quote_table.h"
#include "tfm098.h"

namespace {

using Color = Canvas::Color;

QString fixed2(double v) { return numtext::formatFixed(v, 2); }

// One value of a pane: its column, the prefix of its label over the pane and the
// series' colour.
struct PaneValue {
    int column;
    QString prefix;
    Color color;
};

struct PaneTexts {
    QString caption1, caption2;
    int decimals = 2;
    std::optional<PaneValue> first, second;
    // The volume averages, on the pane only.
    std::array<std::optional<PaneValue>, 3> extra;
};

PaneTexts textsOf(int kind, bool upper, const IndicatorPeriods& p, const SeriesColors& c)
{
    const auto n = [](int period) { return QString::number(period); };
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    PaneTexts t;
    switch (kind) {
    case Volume:
        t.caption1 = s("成交量");
        t.decimals = 0;
        t.first = PaneValue{quotecol::Volume, s("成交量:"), c.VolumeBarColor};
        t.extra = {PaneValue{quotecol::VolumeMA1, n(p.V1) + s("日:"), c.VolumeMA1Color}, PaneValue{quotecol::VolumeMA2, n(p.V2) + s("日:"), c.VolumeMA2Color},
                   PaneValue{quotecol::VolumeMA3, n(p.V3) + s("日:"), c.VolumeMA3Color}};
        break;
    case KD:
        t.caption1 = n(p.KD) + s("日K值");
        t.caption2 = n(p.KD) + s("日D值");
        t.first = PaneValue{quotecol::K, t.caption1 + s(":"), c.KColor};
        t.second = PaneValue{quotecol::D, t.caption2 + s(":"), c.DColor};
        break;
    case RSI: {
        t.caption1 = n(p.RSI1) + s("日RSI值");
        t.caption2 = n(p.RSI2) + s("日RSI值");
        const QString unit = upper ? s("日RSI值:") : s("日RSI:");
        t.first = PaneValue{quotecol::RSI1, n(p.RSI1) + unit, c.RSI1Color};
        t.second = PaneValue{quotecol::RSI2, n(p.RSI2) + unit, c.RSI2Color};
        break;
    }
    case Bias:
        t.caption1 = n(p.Bias) + s("日乖離");
        t.first = PaneValue{quotecol::Bias, t.caption1 + s(":"), c.BiasColor};
        break;
    case Williams:
        t.caption1 = n(p.WR) + s("日威廉");
        t.first = PaneValue{quotecol::Williams, t.caption1 + s(":"), c.WilliamsColor};
        break;
    case MTM:
    case OSC: {
        // OSC reads out under the MTM captions; only its columns differ.
        const bool mtm = kind == MTM;
        t.caption1 = n(p.MTM) + s("日MTM值");
        t.caption2 = n(p.AVMTM) + s("日MTM均值");
        t.first = PaneValue{mtm ? quotecol::MTM : quotecol::OSC, n(p.MTM) + s("日MTM:"), mtm ? c.MTMColor : c.OSCColor};
        t.second = PaneValue{mtm ? quotecol::MTMAverage : quotecol::OSCAverage, n(p.AVMTM) + s("日MTM均值:"), mtm ? c.MTMAvgColor : c.OSCAvgColor};
        break;
    }
    case MACD:
        t.caption1 = n(p.EMA2) + (upper ? s("日DIF") : s("日DIF值"));
        t.caption2 = n(p.MACD) + (upper ? s("日MACD") : s("日MACD均值"));
        t.first = PaneValue{quotecol::DIF, n(p.EMA2) + s("日DIF:"), c.DIFColor};
        t.second = PaneValue{quotecol::MACD, t.caption2 + s(":"), c.MACDColor};
        break;
    case OBV:
        t.caption1 = s("OBV");
        t.first = PaneValue{quotecol::OBV, s("OBV:"), c.OBVColor};
        break;
    }
    return t;
}

std::optional<PaneReadout> paneReadout(int kind, bool upper, const StkData::tStkData& bar, const QuoteTable& table,
                                       bool indexShow, const IndicatorPeriods& p, const SeriesColors& c)
{
    if (kind < 0 || kind >= kPaneKindCount) return std::nullopt;
    const PaneTexts t = textsOf(kind, upper, p, c);
    PaneReadout r;
    r.caption1 = t.caption1;
    r.caption2 = t.caption2;
    if (t.first) r.caption1Back = t.first->color;
    if (t.second) r.caption2Back = t.second->color;
    // Fills a value label (when given) and the pane label at `slot`.
    const auto fill = [&](const std::optional<PaneValue>& value, QString* valueLabel, int slot) {
        if (!value) return;
        const std::optional<double> v = table.value(value->column, bar.Row);
        if (!v) {
            if (valueLabel) valueLabel->clear();
            return;
        }
        const QString text = numtext::formatFixed(*v, t.decimals);
        if (valueLabel) *valueLabel = text;
        if (indexShow) r.labels[static_cast<std::size_t>(slot)] = {value->prefix + text, true, value->color};
    };
    fill(t.first, &r.value1, 0);
    fill(t.second, &r.value2, 1);
    // The volume's averages take the second, third and fourth labels.
    for (int i = 0; i < 3; ++i) fill(t.extra[static_cast<std::size_t>(i)], nullptr, i + 1);
    return r;
}

}  // namespace

int BarUnderX(const StkDataList& bars, int x)
{
    const int n = static_cast<int>(bars.size());
    for (int i = 0; i < n; ++i) {
        const double left = bars[static_cast<std::size_t>(i)].X;
        if (i == n - 1) return x > left ? i : -1;
        if (left < x && x < bars[static_cast<std::size_t>(i) + 1].X) return i;
    }
    return -1;
}

std::optional<BarReadout> ReadBar(const StkData::tStkData& bar, const QuoteTable& table, const ReadoutChoice& choice,
                                  const IndicatorPeriods& periods, const SeriesColors& colors)
{
    for (double v : {bar.Open, bar.Close, bar.High, bar.Low, bar.Volume})
        if (v < 0.001) return std::nullopt;
    BarReadout r;
    r.lbStkO = fixed2(bar.Open);
    r.lbStkC = fixed2(bar.Close);
    r.lbStkH = fixed2(bar.High);
    r.lbStkL = fixed2(bar.Low);
    r.lbStkDate = bar.Date;
    r.lbStkQ = fixed2(bar.Volume);
    r.lbStkName = choice.stockItem.trimmed();
    for (std::size_t i = 0; i < 6; ++i) {
        const std::optional<double> v = table.value(quotecol::PriceAverages[i], bar.Row);
        r.lbSpAv[i] = v && choice.averages[i] ? fixed2(*v) : QString();
    }
    const std::optional<double> sar = table.value(quotecol::SAR, bar.Row);
    r.lbSpSAR = sar && choice.sar ? fixed2(*sar) : QString();
    r.upper = paneReadout(choice.upperKind, true, bar, table, choice.indexShow, periods, colors);
    r.lower = paneReadout(choice.lowerKind, false, bar, table, choice.indexShow, periods, colors);
    return r;
}

void HighlightQuoteRow(TextGrid& grid, int row)
{
    grid.setActiveCell(grid.activeCol(), row);
    Tfm098::HighlightGridRow(grid);
}

bool HoldsQuoteRows(const ChartView& view, const QuoteTable& table) { return table.owner() == view.Owner; }
