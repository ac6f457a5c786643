/*
 * Opens the threshold window through the main window's hidden menu item and checks four things.
 * Each trigger adds a separate MDI child. The button writes "2/3" and "1/3" into the long and
 * medium edits and the matching KType1 fields, while the short edits keep whatever they hold.
 * Every group, label and edit lies inside its parent. Closing the sub-window deletes the widget
 * and clears the global pointer. Each test opens its own window through the helper below.
 */
#include "patterns/candle_classes.h"
#include "patterns/tfmstk301.h"
#include "shell/tfrm000.h"
#include "tests/chart/window_fixture.h"
#include "tests/support/screenshots.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ThresholdWindow : public ::testing::Test {
protected:
    // Reads the window back from the active sub-window, so it relies on the trigger leaving the
    // new window active; the cast gives null when the active widget is of another type.
    Tfmstk301* open()
    {
        f.trigger("k4");  // k線設定
        return qobject_cast<Tfmstk301*>(frm000->mdiArea()->activeSubWindow()->widget());
    }
    WindowFixture f{1280};
};

TEST_F(ThresholdWindow, HiddenMenuItemOpensANewWindowEachTime)
{
    // The item is hidden, yet open() below still reaches the window through it.
    EXPECT_FALSE(frm000->item(QStringLiteral("k4"))->isVisible());
    Tfmstk301* first = open();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("fmstk301"));
    // Pins the sub-window's exact position and size, so any change to its placement fails here.
    EXPECT_EQ(frm000->mdiArea()->activeSubWindow()->geometry(), QRect(111, 338, 696, 480));
    Tfmstk301* second = open();
    ASSERT_NE(second, nullptr);
    // A second trigger builds a new window rather than raising the first one.
    EXPECT_NE(first, second);
    // The global pointer follows the latest window, not the first.
    EXPECT_EQ(fmstk301, second);
    EXPECT_EQ(frm000->mdiArea()->subWindowList().size(), 2);
}

TEST_F(ThresholdWindow, Button1FillsTheLongAndMediumEditsOnly)
{
    Tfmstk301* w = open();
    const std::array<QLineEdit*, 6> longs{w->txt001, w->txt011, w->txt021, w->txt101, w->txt111, w->txt121};
    const std::array<QLineEdit*, 6> mediums{w->txt002, w->txt012, w->txt022, w->txt102, w->txt112, w->txt122};
    const std::array<QLineEdit*, 6> shorts{w->txt003, w->txt013, w->txt023, w->txt103, w->txt113, w->txt123};
    for (const auto& edits : {longs, mediums, shorts})
        for (QLineEdit* e : edits) EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    // KType1 starts empty, so every value checked after the click comes from the button alone.
    EXPECT_TRUE(w->KType1.BodyLong.isEmpty());

    QTest::mouseClick(w->Button1, Qt::LeftButton);
    for (QLineEdit* e : longs) EXPECT_EQ(e->text(), QStringLiteral("2/3")) << e->objectName().toStdString();
    for (QLineEdit* e : mediums) EXPECT_EQ(e->text(), QStringLiteral("1/3")) << e->objectName().toStdString();
    for (QLineEdit* e : shorts) EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    const Tfmstk301::tKType1& k = w->KType1;
    for (const QString* v :
         {&k.BodyLong, &k.UpperShadowLong, &k.LowerShadowLong, &k.TombstoneLong, &k.TLong, &k.DojiLong})
        EXPECT_EQ(*v, QStringLiteral("2/3"));
    for (const QString* v :
         {&k.BodyMedium, &k.UpperShadowMedium, &k.LowerShadowMedium, &k.TombstoneMedium, &k.TMedium, &k.DojiMedium})
        EXPECT_EQ(*v, QStringLiteral("1/3"));

    // The user's own text is overwritten by the next press, and nothing else reads it.
    const CandleClass before = classifyCandle(100, 105, 106, 99);
    w->txt001->clear();
    QTest::keyClicks(w->txt001, QStringLiteral("9/10"));
    // The short edit gets text too, to show the button leaves a filled short edit as it is.
    QTest::keyClicks(w->txt003, QStringLiteral("1/9"));
    // The classifier's code for the same candle is unchanged after typing, so the edits feed
    // nothing into it.
    EXPECT_EQ(classifyCandle(100, 105, 106, 99).Code, before.Code);
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    EXPECT_EQ(w->txt001->text(), QStringLiteral("2/3"));
    EXPECT_EQ(w->txt003->text(), QStringLiteral("1/9"));
    // Saves a picture of the sub-window after the second press.
    keepPicture(frm000->mdiArea()->activeSubWindow(), QStringLiteral("threshold_window"));
}

TEST_F(ThresholdWindow, EveryLabelAndEditFitsItsGroup)
{
    Tfmstk301* w = open();
    for (QGroupBox* outer : {w->GroupBody, w->GroupNoBody}) {
        EXPECT_TRUE(w->rect().contains(outer->geometry())) << outer->title().toStdString();
        const auto inner = outer->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly);
        // Each outer group must hold exactly three direct child groups, and each of those three
        // labels.
        ASSERT_EQ(inner.size(), 3);
        for (QGroupBox* g : inner) {
            EXPECT_TRUE(outer->rect().contains(g->geometry())) << g->title().toStdString();
            const auto labels = g->findChildren<QLabel*>();
            EXPECT_EQ(labels.size(), 3);
            for (QLabel* l : labels) {
                EXPECT_TRUE(g->rect().contains(l->geometry())) << l->text().toStdString();
                // Measures the trimmed caption, so padding spaces don't count against the label's
                // width.
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text().trimmed()), l->width())
                    << l->text().toStdString();
            }
            for (QLineEdit* e : g->findChildren<QLineEdit*>())
                EXPECT_TRUE(g->rect().contains(e->geometry())) << e->objectName().toStdString();
        }
    }
    EXPECT_TRUE(w->rect().contains(w->Button1->geometry()));
    EXPECT_EQ(w->Button1->text(), QStringLiteral("Button1"));
}

TEST_F(ThresholdWindow, ClosingFreesTheWindow)
{
    Tfmstk301* w = open();
    QPointer<Tfmstk301> alive(w);
    frm000->mdiArea()->activeSubWindow()->close();
    // Closing only schedules deletion; flushing deferred deletes here is what lets the QPointer
    // see the window gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    // The global pointer is cleared along with the window.
    EXPECT_EQ(fmstk301, nullptr);
}

}  // namespace
