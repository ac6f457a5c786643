/*
 * Exercises the wave-analysis and drawing pages of an analysis window by firing menu codes,
 * clicking page buttons and sending mouse events to the chart's paint box, then checking page
 * state, chart mode, cursors, stored shapes and red pixels in the painted image. The WaveWindow
 * fixture queries a fixed stock and date range before each test, so every test starts with bars on
 * the chart; its helpers turn bar indices and prices into pixel positions. WavePageSizes repeats a
 * layout check at three screen sizes. DrawingWindow builds on the fixture, one run per shape kind,
 * to draw, take up, resize, move and delete a shape, and the order of presses, moves and releases
 * decides each mode change.
 */
#include "tests/chart/window_fixture.h"

#include "chart/chart_drawing.h"
#include "chart/control_board.h"
#include "chart/tfmstk001.h"
#include "platform/controls.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"
#include "waves/drawing_page.h"
#include "waves/tfmstk997.h"
#include "waves/wave_page.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Pixels are compared with this value exactly, so only pure red counts as a wave level.
constexpr Canvas::Color kRed = 0xFF0000;

class WaveWindow : public ::testing::Test {
protected:
    // ASSERT_FALSE inside SetUp ends the test before its body when the query brings no bars, since
    // every test indexes into them.
    void SetUp() override
    {
        w = f.openAnalysisWindow();
        f.query(w, "All", "2330", 0, "2002/06/03", "2002/12/31");
        ASSERT_FALSE(w->View.Bars.empty());
    }
    WavePage& wave() { return *w->boardPage<WavePage>(); }
    DrawingPage& drawing() { return *w->boardPage<DrawingPage>(); }
    // Events go to the paint box widget, while the pixel checks read the image held by
    // View.PaintBox1.
    void press(int x, int y) { sendMouse(w->PaintBox1, QEvent::MouseButtonPress, x, y); }
    void move(int x, int y) { sendMouse(w->PaintBox1, QEvent::MouseMove, x, y); }
    void release(int x, int y) { sendMouse(w->PaintBox1, QEvent::MouseButtonRelease, x, y); }
    // A pixel inside bar i's slot.
    int xOf(int i) const { return static_cast<int>(w->View.Bars[static_cast<std::size_t>(i)].X) + 1; }
    // Maps a price to an image row through ChartDrawing's priceY over the current chart slice, so
    // level lines can be looked for where the chart puts that price.
    int rowOf(double price) const
    {
        return pixelOf(ChartDrawing(fmstk998->chartSlice()).priceY(w->View.PaintBox1, price));
    }
    // Counts exact red pixels along one row over the image's full width; callers treat more than
    // nine tenths of the width (over 1152 of 1280) as a line that crosses the chart.
    int redIn(int row) const
    {
        int n = 0;
        for (int x = 0; x < w->View.PaintBox1.width(); ++x) n += w->View.PaintBox1.pixel(x, row) == kRed;
        return n;
    }

    // Built with the largest of the sizes the size suite uses; the pictures below are kept only at
    // this size.
    WindowFixture f{1280};
    Tfmstk001* w = nullptr;
};

// ---- The wave page ------------------------------------------------------------

TEST_F(WaveWindow, MenuCodesOpenThePageAndChooseTheKind)
{
    f.trigger("N36");  // "以漲跌幅計算"
    WavePage& p = wave();
    EXPECT_FALSE(w->Panel1->panel("Pl17B")->isHidden());
    EXPECT_EQ(w->Panel1->PageControl2->currentWidget(), w->Panel1->page("Pl17B"));
    // The kind item follows the menu code: index 2 for the code that chooses the change kind.
    EXPECT_EQ(p.rdsType->itemIndex(), 2);
    EXPECT_EQ(p.rdsUD->count(), 4);
    EXPECT_EQ(p.rdsUD->itemText(3), "空頭");
    EXPECT_EQ(p.rdsUD->itemIndex(), 0);
    EXPECT_EQ(p.choice().kind, WaveAnalysisKind::Change);
    EXPECT_EQ(p.choice().direction, WaveAnalysisDirection::Rebound);
    EXPECT_TRUE(p.Wave.WaveActive);
    EXPECT_EQ(w->viewMode(), ChartMode::Wave);
    EXPECT_FALSE(w->dayLineTracking());
    EXPECT_TRUE(w->shpLine1->isHidden());

    p.rdsUD->button(2)->click();  // 多頭
    EXPECT_EQ(p.choice().direction, WaveAnalysisDirection::Bull);
    // Closing the analysis empties the direction group, returns the chart to View mode with
    // day-line tracking, and hides the panel.
    f.trigger("N53");  // "關閉波段分析"
    EXPECT_EQ(p.rdsType->itemIndex(), 0);
    EXPECT_EQ(p.rdsUD->count(), 0);
    EXPECT_EQ(w->viewMode(), ChartMode::View);
    EXPECT_TRUE(w->dayLineTracking());
    EXPECT_TRUE(w->Panel1->panel("Pl17B")->isHidden());

    // Reopens the page with another kind so that the page's own close button is tested from an
    // open state.
    f.trigger("N37");
    p.Button2->click();  // "關閉" hides the page's tab too
    EXPECT_EQ(p.rdsType->itemIndex(), 0);
    // The close button is checked through the tab's visibility, a separate flag from the panel's
    // hidden state checked above.
    EXPECT_FALSE(w->Panel1->PageControl2->isTabVisible(w->Panel1->PageControl2->indexOf(w->Panel1->page("Pl17B"))));
}

// The parameter is the screen size handed to WindowFixture.
class WavePageSizes : public ::testing::TestWithParam<int> {};

// The direction items of every kind, at every display size of the menu, from the
// moment the kind is chosen: each item holds its whole text, inside its group, and
// no item covers another.
TEST_P(WavePageSizes, DirectionItemsStandApartAndWholeAtEverySize)
{
    // Each size builds its own fixture instead of the 1280 one that WaveWindow holds.
    WindowFixture f{GetParam()};
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/06/03", "2002/12/31");
    WavePage& page = *w->boardPage<WavePage>();
    // An ASSERT inside this lambda returns only from the lambda, so a failed item does not stop
    // the loops below.
    const auto expectWhole = [&] {
        RadioGroup& group = *page.rdsUD;
        ASSERT_GE(group.count(), 2);
        for (int i = 0; i < group.count(); ++i) {
            const QRadioButton* item = group.button(i);
            ASSERT_TRUE(item->isVisible()) << i;
            // An item narrower or shorter than its size hint would cut its text.
            EXPECT_GE(item->width(), item->sizeHint().width()) << i;
            EXPECT_GE(item->height(), item->sizeHint().height()) << i;
            EXPECT_TRUE(group.contentsRect().contains(item->geometry())) << i;
            for (int k = i + 1; k < group.count(); ++k)
                EXPECT_FALSE(item->geometry().intersects(group.button(k)->geometry())) << i << "," << k;
        }
    };
    for (const char* size : {"N57", "N801", "N502", "N301", "N201"}) {
        for (const char* kind : {"N35", "N36", "N37"}) {
            SCOPED_TRACE(std::string(size) + " " + kind);
            f.activate(w);
            f.trigger(size);
            // Lets the size change settle before the kind is chosen; no events are processed
            // between choosing the kind and the check.
            QApplication::processEvents();
            // Whole as soon as the kind is chosen: a picture taken at once shows it so.
            f.trigger(kind);
            expectWhole();
            if (GetParam() == 1280 && std::string(size) == "N57")
                keepPicture(w->Panel1->page("Pl17B"), QStringLiteral("wave_page_%1").arg(QString::fromLatin1(kind)));
        }
        // The user's own choice of a kind on the page shown.
        SCOPED_TRACE(std::string(size) + " clicked");
        // Choosing kind 2 and then kind 1 makes the second click a real change of kind, whatever
        // the menu left chosen.
        page.rdsType->button(2)->click();
        page.rdsType->button(1)->click();
        expectWhole();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WavePageSizes, ::testing::Values(1280, 900, 640),
                         [](const auto& info) { return std::to_string(info.param); });

TEST(WavePanel, ThePanelCodeActsBeforeTheFirstQuery)
{
    WindowFixture f;
    Tfmstk001* w = f.openAnalysisWindow();
    // Either flag is accepted, since no query has run and the panel may never have been shown.
    EXPECT_TRUE(w->Panel1->panel("Pl17B")->isHidden() || !w->Panel1->panel("Pl17B")->isVisible());
    f.trigger("N56");  // "波段分析面板"
    EXPECT_TRUE(w->Panel1->panel("Pl17B")->isVisible());
}

TEST_F(WaveWindow, TwoClicksDrawTheReboundLevels)
{
    f.trigger("N36");
    const int first = 20, second = 40;
    const auto& bars = w->View.Bars;
    press(xOf(first), 50);
    // The first press records the press point, selects the bar under it and takes that bar's high
    // as the first price.
    EXPECT_EQ(w->lastChartPress().x(), xOf(first));
    EXPECT_EQ(w->selectedBar(), first);
    EXPECT_EQ(w->clickCount(), 1);
    EXPECT_DOUBLE_EQ(wave().Wave.WaveFirstPrice, bars[first].High);
    press(xOf(second), 80);
    // The click count goes back to 0 once the second press completes the pair.
    EXPECT_EQ(w->clickCount(), 0);
    EXPECT_TRUE(wave().Wave.WaveStage);
    // The two clicked prices as solid red lines across the chart.
    EXPECT_GT(redIn(rowOf(bars[first].High)), w->View.PaintBox1.width() * 9 / 10);
    EXPECT_GT(redIn(rowOf(bars[second].Low)), w->View.PaintBox1.width() * 9 / 10);
    EXPECT_DOUBLE_EQ(fmstk998->WaveMarkState[1], bars[second].Low);
    // A redraw takes the marks away.
    w->sBar2Change();
    EXPECT_LT(redIn(rowOf(bars[second].Low)), w->View.PaintBox1.width() / 2);
}

TEST_F(WaveWindow, WaveCursorsTellThePriceOfTheNextClick)
{
    f.trigger("N36");  // 反彈: the high first, then the low
    // Hovering before any press already shows the cursor for the first price; after each press the
    // cursor switches, and it comes back to the first one once a pair is done.
    move(xOf(10), 50);
    const QCursor high = w->PaintBox1->cursor();
    EXPECT_EQ(high.shape(), Qt::BitmapCursor);
    press(xOf(10), 50);
    move(xOf(20), 50);
    const QCursor low = w->PaintBox1->cursor();
    EXPECT_EQ(low.shape(), Qt::BitmapCursor);
    EXPECT_NE(high.pixmap().toImage(), low.pixmap().toImage());
    press(xOf(20), 50);
    move(xOf(30), 50);
    EXPECT_EQ(w->PaintBox1->cursor().pixmap().toImage(), high.pixmap().toImage());
}

TEST_F(WaveWindow, SmallAndLargeStepTheMarginAndDrawTheLevelsAgain)
{
    f.trigger("N35");  // 指數高低 上檔壓力
    press(xOf(30), 50);
    const double base = w->View.Bars[30].Low;
    // Five clicks of the small button bring the margin to 1.0, 0.2 at a time; the sixth click
    // below shows that it stays there.
    for (int i = 0; i < 5; ++i) wave().Button9->click();  // "小"
    EXPECT_DOUBLE_EQ(w->View.PriceScaleMargin, 1.0);
    EXPECT_GT(redIn(rowOf(base)), 100);  // the base line again, on the widest scale
    // At the widest margin the pane's top price matches the wave range's top.
    EXPECT_DOUBLE_EQ(fmstk998->PaneScale.PriceTop, fmstk998->WaveRangeTop);
    wave().Button9->click();
    EXPECT_DOUBLE_EQ(w->View.PriceScaleMargin, 1.0);
    wave().Button8->click();  // "大"
    EXPECT_DOUBLE_EQ(w->View.PriceScaleMargin, 0.8);
    EXPECT_GT(redIn(rowOf(base)), 100);
    // "無" brings the margin back to 0.
    wave().rdsType->setItemIndex(0);
    EXPECT_DOUBLE_EQ(w->View.PriceScaleMargin, 0);
}

TEST_F(WaveWindow, AWindowDrawsOnlyItsOwnPagesChoice)
{
    f.trigger("N36");  // this window: 反彈
    // The second window's page is given the other direction, so presses in the first window show
    // whose page choice they follow.
    Tfmstk001* other = f.openAnalysisWindow();
    f.query(other, "All", "2330", 0, "2002/06/03", "2002/12/31");
    f.trigger("N36");
    other->boardPage<WavePage>()->rdsUD->button(1)->click();  // the other window: 回檔
    EXPECT_EQ(other->boardPage<WavePage>()->choice().direction, WaveAnalysisDirection::Pullback);
    f.activate(w);
    press(xOf(20), 50);
    press(xOf(40), 50);
    EXPECT_EQ(wave().choice().direction, WaveAnalysisDirection::Rebound);
    EXPECT_DOUBLE_EQ(fmstk998->WaveMarkState[1], w->View.Bars[40].Low);  // 反彈 takes the low
}

// ---- The drawing page ---------------------------------------------------------

struct ShapeCase {
    const char* kind;
    int x1, y1, x2, y2;  // the two presses that draw it
    int hitX, hitY;      // a point that finds it
};

// Inherits WaveWindow's SetUp, so each shape case starts on a queried chart.
class DrawingWindow : public WaveWindow, public ::testing::WithParamInterface<ShapeCase> {
protected:
    // Counts only the stored shapes of the case's kind; any kind other than Line or Rec counts
    // triangles.
    std::size_t count() const
    {
        const QString k = QString::fromLatin1(GetParam().kind);
        if (k == "Line") return fmstk997->LineList.size();
        if (k == "Rec") return fmstk997->RectList.size();
        return fmstk997->TriList.size();
    }
    QToolButton* shapeButton()
    {
        const QString k = QString::fromLatin1(GetParam().kind);
        return k == "Line" ? drawing().sdLine : k == "Rec" ? drawing().sdRec : drawing().sdTri;
    }
    void draw(const ShapeCase& c)
    {
        // Draw mode, then the shape tool; the first press anchors the shape, the moves drag its
        // far end, and the second press ends it.
        drawing().rdsDraw->button(1)->click();
        shapeButton()->click();
        press(c.x1, c.y1);
        move((c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2);
        move(c.x2, c.y2);
        press(c.x2, c.y2);
    }
    void takeUp(int x, int y)
    {
        // Edit mode; the move before the press lets the hover find the shape at that point.
        drawing().rdsDraw->button(2)->click();
        move(x, y);
        press(x, y);
        release(x, y);
    }
};

TEST_P(DrawingWindow, DrawSelectResizeMoveAndDelete)
{
    const ShapeCase& c = GetParam();
    // Taken before drawing, so that deletion can be checked by an exact image match.
    const QImage blank = w->View.PaintBox1.image();
    draw(c);
    ASSERT_EQ(count(), 1u);
    EXPECT_EQ(w->viewMode(), ChartMode::Draw);
    EXPECT_NE(w->View.PaintBox1.image(), blank);

    // Taking a shape up removes it from the store while it stays selected, so the count drops to
    // 0.
    takeUp(c.hitX, c.hitY);
    EXPECT_EQ(w->viewMode(), ChartMode::TakenUp);
    EXPECT_EQ(count(), 0u);
    EXPECT_TRUE(drawing().Tools.ShapeSelected);

    // Resize: the second end follows the mouse to (x2 + 30, y2 + 20).
    drawing().sdSize->click();
    press(c.x2, c.y2);
    EXPECT_EQ(w->viewMode(), ChartMode::Resize);
    move(c.x2 + 15, c.y2 + 10);
    move(c.x2 + 30, c.y2 + 20);
    release(c.x2 + 30, c.y2 + 20);
    // The release ends the resize in Edit mode and puts the shape back in the store.
    EXPECT_EQ(w->viewMode(), ChartMode::Edit);
    ASSERT_EQ(count(), 1u);

    // Move it 10 right and 5 down.
    takeUp(c.hitX, c.hitY);
    ASSERT_EQ(count(), 0u);
    drawing().sdMove->click();
    // The drag starts away from the shape; only its offset, 10 right and 5 down, is applied to the
    // taken-up shape.
    press(100, 100);
    move(105, 102);
    move(110, 105);
    release(110, 105);
    ASSERT_EQ(count(), 1u);
    move(c.hitX + 10, c.hitY + 5);
    // The move cursor at the shifted hit point shows that the shape moved with the drag.
    EXPECT_EQ(w->PaintBox1->cursor().shape(), Qt::SizeAllCursor);

    // Delete: gone from the store and from the chart.
    takeUp(c.hitX + 10, c.hitY + 5);
    drawing().sdCut->click();
    press(5, 5);
    EXPECT_EQ(count(), 0u);
    EXPECT_EQ(w->View.PaintBox1.image(), blank);
    move(c.hitX + 10, c.hitY + 5);
    // A pointing hand at that point means no shape is under the mouse any more.
    EXPECT_EQ(w->PaintBox1->cursor().shape(), Qt::PointingHandCursor);
}

// The cases share coordinates: the hit point (200, 110) is the midpoint of the two presses at
// (100, 60) and (300, 160).
INSTANTIATE_TEST_SUITE_P(Shapes, DrawingWindow,
                         ::testing::Values(ShapeCase{"Line", 100, 60, 300, 160, 200, 110},
                                           ShapeCase{"Rec", 100, 60, 300, 160, 200, 110},
                                           ShapeCase{"Tri", 100, 60, 300, 160, 200, 110}));

// "繪圖關閉" leaves no tool button on the page, whichever tools were shown.
TEST_F(WaveWindow, DrawingOffHidesEveryToolButton)
{
    DrawingPage& d = drawing();
    const QToolButton* const shapes[] = {d.sdLine, d.sdRec, d.sdTri};
    const QToolButton* const edits[] = {d.sdCut, d.sdSize, d.sdMove};
    f.trigger("N44");                 // 面板 > 繪圖面板
    // Both shown states are tried, because each shows a different set of tools before drawing is
    // turned off.
    for (const int shown : {1, 2}) {  // 繪圖開始, 繪圖編輯
        d.rdsDraw->button(shown)->click();
        for (const QToolButton* b : shown == 1 ? shapes : edits) ASSERT_TRUE(b->isVisible()) << shown;
        d.rdsDraw->button(0)->click();
        EXPECT_EQ(w->viewMode(), ChartMode::View);
        for (const QToolButton* b : shapes) EXPECT_TRUE(b->isHidden()) << shown << ' ' << b->toolTip().toStdString();
        for (const QToolButton* b : edits) EXPECT_TRUE(b->isHidden()) << shown << ' ' << b->toolTip().toStdString();
    }
    // Keeps a picture of the whole main form with every tool hidden.
    keepPicture(frm000, QStringLiteral("drawing_off"));
}

TEST_F(WaveWindow, AQueryPutsAShapeTakenUpBackAndAClosedWindowsShapesGo)
{
    DrawingPage& d = drawing();
    d.rdsDraw->button(1)->click();
    d.sdRec->click();
    press(100, 60);
    move(200, 120);
    press(200, 120);
    d.rdsDraw->button(2)->click();
    move(150, 90);
    press(150, 90);
    // The rectangle taken up has left the store before the query.
    ASSERT_TRUE(fmstk997->RectList.empty());
    w->Panel1->Button4->click();  // "查詢"
    EXPECT_EQ(w->viewMode(), ChartMode::View);
    ASSERT_EQ(fmstk997->RectList.size(), 1u);
    EXPECT_FALSE(d.Tools.ShapeSelected);
    // Presses in the view mode do not draw, although "繪圖編輯" is still chosen.
    d.sdSize->click();
    press(150, 90);
    release(170, 100);
    EXPECT_EQ(fmstk997->RectList.size(), 1u);

    const QString name = w->objectName();
    f.subWindowOf(w)->close();
    // Runs the deferred deletes, so that the closed window's teardown takes its shapes out of the
    // store before the checks.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Any rectangle left with this window's name would show which shapes survived the close.
    for (const auto& r : fmstk997->RectList) EXPECT_NE(r.WindowName.toStdString(), name.toStdString());
    EXPECT_TRUE(fmstk997->RectList.empty());
}

}  // namespace
