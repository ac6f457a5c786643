/*
 * Builds the labels of an analysis window's readout and writes a bar's values into them. The
 * constructor lays out the value strip on Panel3 and builds Panel5 inside the board's page,
 * pairing each of the board's captions with a new value label. show writes the texts, then for
 * each sub-pane with a readout it colours the visible labels over it, measures them, and moves
 * them to the places placePaneReadings returns. hidePaneLabels is the reset a readout starts from,
 * and show makes visible only the labels it places.
 */
#include "chart/readout_panel.h"

#include "chart/contrast.h"
#include "chart/control_board.h"
#include "chart/pane_readings.h"
#include "platform/flow_layout.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>

namespace {

// A label owned by `parent`, carrying the given object name.
QLabel* label(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

QColor colorOf(Canvas::Color c) { return QColor::fromRgb(static_cast<QRgb>(c) | 0xFF000000u); }

void setTextColor(QLabel* l, Canvas::Color c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colorOf(c));
    l->setPalette(p);
}

void setCaptionColors(QLabel* l, Canvas::Color back)
{
    // Labels do not paint their background by default, so without this the Window colour would
    // never show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, colorOf(back));
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
}

}  // namespace

ReadoutPanel::ReadoutPanel(QFrame& panel3, ControlBoard& board)
{
    // The strip wraps its texts onto more rows where the chart is narrow; each
    // value keeps the room of its widest text, so that the rows stay put while the
    // mouse moves.
    auto* strip = new FlowLayout(&panel3);
    strip->setContentsMargins(4, 3, 4, 3);
    strip->setSpacing(8);
    lbStkDate = label(QStringLiteral("lbStkDate"), &panel3);
    lbStkName = label(QStringLiteral("lbStkName"), &panel3);
    const QFontMetrics metrics = panel3.fontMetrics();
    // The minimum width is the widest text the value can hold, measured in the panel's font, so
    // the wrapped rows keep their places as the texts change.
    const auto reserve = [&](QLabel* l, const char* widest) {
        l->setMinimumWidth(metrics.horizontalAdvance(QString::fromUtf8(widest)));
    };
    reserve(lbStkDate, "9999/99/99");
    reserve(lbStkName, "9999 台灣積體電路");
    strip->addWidget(lbStkDate);
    strip->addWidget(lbStkName);
    // For each value: its caption, the label's object name, the member that receives the label,
    // and the widest text it must fit.
    const struct {
        const char* caption;
        const char* name;
        QLabel** target;
        const char* widest;
    } values[] = {{"最高", "lbStkH", &lbStkH, "99999.99"},
                  {"最低", "lbStkL", &lbStkL, "99999.99"},
                  {"收盤", "lbStkC", &lbStkC, "99999.99"},
                  {"開盤", "lbStkO", &lbStkO, "99999.99"},
                  {"總量", "lbStkQ", &lbStkQ, "9999999999"}};
    for (const auto& v : values) {
        auto* pair = new QHBoxLayout;
        pair->setSpacing(4);
        pair->addWidget(new QLabel(QString::fromUtf8(v.caption), &panel3));
        *v.target = label(QString::fromLatin1(v.name), &panel3);
        reserve(*v.target, v.widest);
        pair->addWidget(*v.target);
        // Caption and value go in as one layout item, so the flow layout never wraps between them.
        strip->addItem(pair);
    }

    Panel5 = new QWidget(board.Pl16A);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto* grid = new QGridLayout(Panel5);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(1);
    int row = 0;
    for (int i = 0; i < 6; ++i) {
        lbSpAv[i] = label(QStringLiteral("lbSpAv%1").arg(i + 1), Panel5);
        grid->addWidget(board.lbAv[i], row, 0);  // the caption moves beside its value
        grid->addWidget(lbSpAv[i], row++, 1);
    }
    lbSpSAR = label(QStringLiteral("lbSpSAR"), Panel5);
    grid->addWidget(board.lbSAR, row, 0);
    grid->addWidget(lbSpSAR, row++, 1);
    // The SAR value copies the visibility the board's SAR caption has now; later changes to that
    // caption are not followed here.
    lbSpSAR->setVisible(!board.lbSAR->isHidden());
    // The pane captions and their values take grid rows 7 to 10, after the six averages in rows 0
    // to 5 and the SAR in row 6.
    for (int i = 0; i < 4; ++i) {
        lbD[i] = label(QStringLiteral("lbD%1").arg(i + 1), Panel5);
        lbDV[i] = label(QStringLiteral("lbDV%1").arg(i + 1), Panel5);
        grid->addWidget(lbD[i], row, 0);
        grid->addWidget(lbDV[i], row++, 1);
    }
    // Pl16A must already have a layout; Panel5 is appended to it.
    board.Pl16A->layout()->addWidget(Panel5);
}

void ReadoutPanel::hidePaneLabels(const std::array<QLabel*, 8>& lbIndex)
{
    for (QLabel* l : lbIndex) {
        l->hide();
        // Resets the colour too, undoing whatever colour a previous reading set.
        setTextColor(l, 0xFFFFFF);
    }
}

namespace {

// A little of the ground either side of a reading's text.
constexpr int kPatchPadding = 2;

// A reading on a patch of its pane's ground, so that no bar or line drawn under it
// crosses it, in its series' colour where that reads on the ground, else in that
// colour made lighter or darker until it does (blue on black, lime on white).
void colorReading(QLabel* l, Canvas::Color color, Canvas::Color ground)
{
    setTextColor(l, legibleOn(color, ground));
    l->setAutoFillBackground(true);
    // The side margins widen the filled patch by kPatchPadding pixels on each side of the text.
    l->setContentsMargins(kPatchPadding, 0, kPatchPadding, 0);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, colorOf(ground));
    l->setPalette(p);
}

}  // namespace

void ReadoutPanel::show(const BarReadout& r, const std::array<QLabel*, 8>& lbIndex, const Panes& panes)
{
    lbStkO->setText(r.lbStkO);
    lbStkC->setText(r.lbStkC);
    lbStkH->setText(r.lbStkH);
    lbStkL->setText(r.lbStkL);
    lbStkDate->setText(r.lbStkDate);
    lbStkQ->setText(r.lbStkQ);
    lbStkName->setText(r.lbStkName);
    for (int i = 0; i < 6; ++i) lbSpAv[i]->setText(r.lbSpAv[i]);
    lbSpSAR->setText(r.lbSpSAR);

    // `first` is the pane's first slot in lbD and lbDV (0 for upper, 2 for lower); `places` maps
    // its four readings to slots of lbIndex.
    const auto showPane = [&](const std::optional<PaneReadout>& pane, int first, std::array<int, 4> places,
                              const QRect& area) {
        if (!pane) return;
        lbD[first]->setText(pane->caption1);
        lbD[first + 1]->setText(pane->caption2);
        // A caption gets a filled background only when the readout gives a colour; otherwise it
        // keeps the colours it had.
        if (pane->caption1Back) setCaptionColors(lbD[first], *pane->caption1Back);
        if (pane->caption2Back) setCaptionColors(lbD[first + 1], *pane->caption2Back);
        lbDV[first]->setText(pane->value1);
        lbDV[first + 1]->setText(pane->value2);
        std::vector<QLabel*> shown;
        std::vector<QSize> sizes;
        for (int i = 0; i < 4; ++i) {
            const PaneValueLabel& v = pane->labels[i];
            // Hidden readings take no slot, so `shown` and `sizes` stay parallel: entry i is the
            // i-th visible reading, not reading i.
            if (!v.visible) continue;
            QLabel* l = lbIndex[places[i]];
            l->setText(v.text);
            colorReading(l, v.color, panes.ground);
            l->adjustSize();
            shown.push_back(l);
            sizes.push_back(l->size());
        }
        // The result is indexed like `sizes`; an empty entry means the reading found no room clear
        // of the covered panels.
        const std::vector<std::optional<QPoint>> at = placePaneReadings(area, sizes, panes.covered);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // A reading without a place is neither moved nor shown, so it stays as it was before
            // this readout.
            if (!at[i]) continue;
            shown[i]->move(*at[i]);
            shown[i]->show();
            // Raised so that it stands above any widget drawn over the pane.
            shown[i]->raise();
        }
    };
    // The upper pane's readings use slots 0, 1, 4 and 5 of lbIndex, and the lower pane's use 2, 3,
    // 6 and 7.
    showPane(r.upper, 0, {0, 1, 4, 5}, panes.upper);
    showPane(r.lower, 2, {2, 3, 6, 7}, panes.lower);
}
