#pragma once

#include "chart/bar_readout.h"

#include <QLabel>
#include <QRect>
#include <array>
#include <vector>

class ControlBoard;
class QFrame;

// The labels an analysis window's bar readout writes: the value strip `Panel3`
// above the chart and the information panel `Panel5` on the board's page "資訊",
// where each moving-average caption gets its value beside it.
class ReadoutPanel {
public:
    ReadoutPanel(QFrame& panel3, ControlBoard& board);

    QLabel *lbStkDate, *lbStkName, *lbStkH, *lbStkL, *lbStkC, *lbStkO, *lbStkQ;
    QWidget* Panel5;
    std::array<QLabel*, 6> lbSpAv{};
    QLabel* lbSpSAR;
    std::array<QLabel*, 4> lbD{};   // lbD1 … lbD4: captions of the upper (1, 2) and lower (3, 4) pane
    std::array<QLabel*, 4> lbDV{};  // their values

    // How every readout begins: the labels over the panes hidden, in white.
    static void hidePaneLabels(const std::array<QLabel*, 8>& lbIndex);
    // Where the sub-panes lie under the labels over them, the panes' ground, and
    // the panels floating over the charts, which the labels keep off.
    struct Panes {
        QRect upper, lower;
        Canvas::Color ground = 0;
        std::vector<QRect> covered;
    };
    // Writes a bar's texts; a pane without a kind keeps its labels. The labels
    // over a pane are laid inside it (pane_readings.h), each on a patch of the
    // pane's ground in a colour that reads there.
    void show(const BarReadout& r, const std::array<QLabel*, 8>& lbIndex, const Panes& panes);
};
