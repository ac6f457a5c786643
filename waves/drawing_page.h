#pragma once

#include "chart/board_page.h"
#include "waves/drawing_tools.h"

#include <QString>

class QToolButton;
class RadioGroup;
class ChartHost;

// The control board's page "繪圖" (`tb14A` with the panel `Pl14A`): `rdsDraw`
// switches the drawing tools off ("繪圖關閉", no tool button shown), to drawing
// new shapes ("繪圖開始", with the shape buttons "直線", "矩形", "三角形") or to
// editing them ("繪圖編輯", with "刪除圖形", "改變大小", "移動"). The chart's mouse goes to the drawing tools
// in the drawing modes (ChartMode::Draw to ChartMode::TakenUp). The shapes stay in the shape store for the
// run under this window's name and are forgotten when the window goes.
class DrawingPage : public BoardPage {
public:
    // Its shapes go into `shapes`, which outlives the page.
    DrawingPage(ChartHost& host, QWidget& panel, ShapeStore& shapes);
    ~DrawingPage() override;

    RadioGroup* rdsDraw;
    QWidget* Panel6;
    QToolButton* sdLine;  // "直線"
    QToolButton* sdRec;   // "矩形"
    QToolButton* sdTri;   // "三角形"
    QToolButton* sdCut;   // "刪除圖形"
    QToolButton* sdSize;  // "改變大小"
    QToolButton* sdMove;  // "移動"
    DrawingTools Tools;

    void queryStarted() override;
    bool chartMouseEvent(ChartImage& image, QMouseEvent& event) override;

    void rdsDrawClick();

private:
    DrawingTools::EditButton editButton() const;
    void showCursor();

    ChartHost& host_;
    ShapeStore& shapes_;
};

// The window's interaction mode becomes `mode`: a shape taken up for editing goes
// back into its list, a shape left half drawn goes, and a change of mode starts
// the click count afresh.
void setViewMode(ChartHost& host, ChartMode mode);
