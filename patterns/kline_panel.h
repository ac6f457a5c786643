#pragma once

#include "chart/bar_data.h"
#include "chart/canvas.h"
#include "patterns/kline_pictures.h"
#include "patterns/kline_readings.h"
#include "state/chart_records.h"

#include <QFrame>
#include <array>
#include <functional>

class ChartImage;
class QLabel;
class QTabWidget;
class QTextEdit;
class RadioGroup;

// "K線分析" panel (`PlK`) of an analysis window: the reading of the clicked candle,
// its two-bar, three-bar and user patterns, small pictures of the last two to five
// bars beside their virtual candle, and the explanation texts of the position the
// user picks. The readings are written into the explanation window first, which
// keeps them for the whole program, and copied from there.
class KLinePanel : public QFrame, public KLineReadingTarget {
    Q_OBJECT
public:
    explicit KLinePanel(QWidget* parent = nullptr);

    void setPatternCode(CandlePage page, const QString& code) override;
    void setReading(KLineBox box, const QString& text) override;

    // Draws the pictures of the four multi-bar pages with the chart's scale and
    // colours, and reads their virtual candles.
    void DrawKPages(const StkDataList& bars, const KPageBars& pageBars, const ChartSlice& chart);
    // Loads the five explanation boxes from the explanation window's pattern codes
    // at the chosen position; a missing file leaves its box empty and shows one
    // error box for all five.
    void rdsKTypeClick();
    // Runs whenever a page becomes visible (the panel shown, a page chosen).
    std::function<void()> onPageShown;

    QTabWidget* PageControl1;
    QLabel* Label3;
    RadioGroup* rdsKType;
    QTextEdit* RichEdit1;
    QTextEdit* RichEdit2;
    QTextEdit* RichEdit3;
    QTextEdit* RichEdit4;
    QTextEdit* RichEdit5;
    QTextEdit* RichEdit6;
    QTextEdit* RichEdit8;
    QTextEdit* RichEdit10;
    QTextEdit* RichEdit11;
    QTextEdit* RichEdit12;
    QTextEdit* rhK2;
    QTextEdit* rhK3;
    QTextEdit* rhK4;
    QTextEdit* rhK5;
    QTextEdit* rhK6;
    std::array<Canvas, 4> Pictures;  // Image1a .. Image4a
    std::array<ChartImage*, 4> Images{};

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTextEdit* box(KLineBox box) const;
};
