/*
 * Tests of the help window, which menu item N46 opens as fmstk310, the about window, which N64
 * opens as fmstk311, and the shipped help pages themselves. The fixtures copy a shipped data
 * folder into a folder of the same name under the current directory, and the windows read their
 * files from there. The page tests read the seven chapter files straight from the data folder.
 * They check the pages' pictures, their menu roads and their statements against what the program
 * really has, such as the captions in frm000's menu bar and the Gann eighths that planPriceLevels
 * draws.
 */
#include "shell/tfmstk007.h"
#include "shell/tfmstk310.h"
#include "shell/tfmstk311.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"
#include "tests/shell/data_window_fixture.h"
#include "tests/support/screenshots.h"
#include "waves/price_levels.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

namespace {

// The source data folder comes from the build through the QUORVIA_DATA_DIR macro.
const QString kDataDir = QStringLiteral(QUORVIA_DATA_DIR);

// The shipped files of a data folder, copied into the working folder as the set-up does.
void copyShipped(const QString& folder)
{
    // Only plain files are copied. The destination is a relative path, so it resolves against the
    // current directory.
    const QDir from(kDataDir + QLatin1Char('/') + folder);
    for (const QString& name : from.entryList(QDir::Files))
        QFile::copy(from.filePath(name), folder + QLatin1Char('/') + name);
}

class Help : public ::testing::Test, public DataWindowTest {
protected:
    // SetUp runs after the DataWindowTest constructor, so the windows already exist when the pages
    // are copied, and the copy ends before the test body runs.
    void SetUp() override { copyShipped(QStringLiteral("htm")); }
};

TEST_F(Help, IsSizedByTheScreenAndItsBrowserFollows)
{
    struct Case {
        int screen;
        QSize window;
        QSize browser;
    };
    // The widths sit on each side of 800 and of 1024. In every case the browser is 30 narrower and
    // 100 shorter than the window, for example 600x450 gives 570x350.
    const Case cases[] = {{799, {600, 450}, {570, 350}},
                          {800, {750, 550}, {720, 450}},
                          {1023, {750, 550}, {720, 450}},
                          {1024, {1000, 700}, {970, 600}}};
    for (const Case& c : cases) {
        // The lambda captures the width by value, so each case sizes the window as if the screen
        // had that width.
        frm000->screenWidth = [w = c.screen] { return w; };
        trigger("N46");
        ASSERT_NE(fmstk310, nullptr);
        Tfmstk310* help = fmstk310;
        EXPECT_EQ(childOf(help)->size(), c.window) << c.screen;
        EXPECT_EQ(help->CppWebBrowser1->size(), c.browser) << c.screen;
        EXPECT_EQ(help->CppWebBrowser1->pos(), QPoint(0, 40));
        // Closing through Button1 clears the open flag, so the next iteration's trigger starts
        // from a closed window.
        help->Button1->click();
        EXPECT_FALSE(fmstk998->ToolWindowOpenFlag.Tfmstk310);
    }
}

TEST_F(Help, ShowsEachChapterFromTheWorkingFolder)
{
    trigger("N46");
    Tfmstk310* help = fmstk310;
    // A second trigger while the help window is open must not add a second child window.
    trigger("N46");
    EXPECT_EQ(frm000->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(help->cmbList->count(), 7);
    // It opens on the first chapter, the list showing its title.
    EXPECT_EQ(help->cmbList->currentIndex(), 0);
    EXPECT_EQ(help->cmbList->currentText(), "第一章 開始使用與資料下載");
    EXPECT_EQ(help->CppWebBrowser1->source().toLocalFile(), QDir::currentPath() + QStringLiteral("/htm/1.htm"));
    EXPECT_TRUE(help->CppWebBrowser1->document()->toPlainText().startsWith(help->cmbList->itemText(0)));
    for (int i = 0; i < 7; ++i) {
        help->cmbList->setCurrentIndex(i);
        const QString page = QStringLiteral("/htm/%1.htm").arg(i + 1);
        EXPECT_EQ(help->CppWebBrowser1->source().toLocalFile(), QDir::currentPath() + page);
        const QString text = help->CppWebBrowser1->document()->toPlainText();
        // Each page opens with its chapter's title, as the list names it.
        EXPECT_TRUE(text.startsWith(help->cmbList->itemText(i))) << i + 1;
        // More than 800 characters per page means each file holds a full chapter and not just its
        // title.
        EXPECT_GT(text.size(), 800) << i + 1;
    }
    EXPECT_EQ(help->cmbList->itemText(4), "第五章 波段分析");
}

// Where the browser shows the link to `page`: the middle of its first character.
std::optional<QPoint> linkOn(QTextBrowser* browser, const QString& page)
{
    // Searches every block and fragment and takes the first fragment whose anchor is exactly
    // `page`. It returns nullopt when no fragment has that anchor.
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != page) continue;
            QTextCursor at(browser->document());
            // The cursor is placed after the first character and made visible first, so the
            // browser scrolls before either rect is measured and both rects share the same scroll
            // offset.
            at.setPosition(fragment.position() + 1);
            browser->setTextCursor(at);
            browser->ensureCursorVisible();
            const QRect after = browser->cursorRect(at);
            at.setPosition(fragment.position());
            const QRect before = browser->cursorRect(at);
            // The x is the midpoint of the cursor rects before and after the first character:
            // lefts of 100 and 112 give 106.
            return QPoint((before.left() + after.left()) / 2, after.center().y());
        }
    return std::nullopt;
}

// A link between chapters, or going back, changes the page the browser shows; the
// list names the chapter shown, and choosing a chapter from it shows that chapter.
TEST_F(Help, TheListFollowsTheChapterALinkShows)
{
    // A wide screen and a shown main window give the browser a real layout, so the computed point
    // matches where a click lands.
    frm000->screenWidth = [] { return 1280; };
    frm000->setGeometry(0, 0, 1280, 1024);
    frm000->show();
    trigger("N46");
    Tfmstk310* help = fmstk310;
    ASSERT_EQ(help->cmbList->currentIndex(), 0);
    const std::optional<QPoint> link = linkOn(help->CppWebBrowser1, QStringLiteral("4.htm"));
    ASSERT_TRUE(link);
    // This confirms that the computed point really lies on the link before the click is sent.
    ASSERT_EQ(help->CppWebBrowser1->anchorAt(*link), "4.htm");
    // The click goes to the viewport, whose coordinates are the ones cursorRect reports.
    QTest::mouseClick(help->CppWebBrowser1->viewport(), Qt::LeftButton, {}, *link);
    EXPECT_EQ(help->CppWebBrowser1->source().fileName(), "4.htm");
    EXPECT_EQ(help->cmbList->currentText(), "第四章 指標面板");
    keepPicture(frm000, QStringLiteral("help_after_link"));

    help->CppWebBrowser1->backward();
    EXPECT_EQ(help->CppWebBrowser1->source().fileName(), "1.htm");
    EXPECT_EQ(help->cmbList->currentIndex(), 0);
    // Chosen from the list, a chapter shows, the one the link showed as well.
    help->cmbList->setCurrentIndex(3);
    EXPECT_EQ(help->CppWebBrowser1->source().fileName(), "4.htm");
    // Setting the source directly, without touching the list, must still move the list to the
    // second chapter.
    help->CppWebBrowser1->setSource(QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("htm/2.htm"))));
    EXPECT_EQ(help->cmbList->currentIndex(), 1);
    help->cmbList->setCurrentIndex(3);
    EXPECT_EQ(help->CppWebBrowser1->source().fileName(), "4.htm");
}

TEST(HelpPages, EveryPictureTheyShowIsShipped)
{
    // Captures the double-quoted src of each img tag; a src in single quotes is not matched.
    const QRegularExpression img(QStringLiteral("<img[^>]*src=\"([^\"]+)\""));
    int pictures = 0;
    for (int i = 1; i <= 7; ++i) {
        QFile f(kDataDir + QStringLiteral("/htm/%1.htm").arg(i));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << i;
        const QString html = QString::fromUtf8(f.readAll());
        // The loop's increment counts each matched picture.
        for (auto m = img.globalMatch(html); m.hasNext(); ++pictures) {
            const QString src = m.next().captured(1);
            EXPECT_TRUE(QFile::exists(kDataDir + QStringLiteral("/htm/") + src)) << src.toStdString();
        }
    }
    // At least five pictures are required, so a pattern that matched nothing fails here instead of
    // passing empty.
    EXPECT_GE(pictures, 5);
}

QString shippedPage(int chapter)
{
    QFile f(kDataDir + QStringLiteral("/htm/%1.htm").arg(chapter));
    // A file that cannot be opened gives an empty string, so every contains check on it is false.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The item of a menu whose caption is the text; a road's last step may also name a
// family of items by the start of their captions ("畫面大小" for "畫面大小100%" ...).
QAction* stepOf(const QList<QAction*>& items, const QString& text, bool last)
{
    // Hidden items are skipped, and an exact caption wins at once. Otherwise the loop counts the
    // visible captions that start with the text.
    int family = 0;
    for (QAction* a : items) {
        if (!a->isVisible()) continue;
        if (a->text() == text) return a;
        family += a->text().startsWith(text);
    }
    // Only the last step may match a family, and only one of two or more items. The first item is
    // returned just to mark the step as found: "畫面大小" matches through its several size items, but
    // a lone prefix match fails.
    return last && family >= 2 ? items.first() : nullptr;
}

// The eighths a Gann wave draws its levels at ("3/8", ...), read from the labels of
// a rebound from a high of 80 to a low of 50.
QStringList drawnGannEighths()
{
    // Bar 0 holds the high of 80 and bar 1 the low of 50.
    StkDataList bars(2);
    bars[0].High = 80;
    bars[0].Low = 70;
    bars[1].High = 60;
    bars[1].Low = 50;
    WaveState wave;
    std::array<double, 4> markState{};
    int clicks = 1;
    // The first call, with one click on bar 0, records its state in wave and markState. The second
    // call, with two clicks on bar 1, reads that state and returns the marks.
    planPriceLevels({WaveChoice::GannRebound, bars, 0, 10, 100, 0}, clicks, wave, markState);
    clicks = 2;
    const std::vector<WaveMark> marks =
        planPriceLevels({WaveChoice::GannRebound, bars, 1, 20, 100, 0}, clicks, wave, markState);
    // Takes the factor between ")*" and "=" in each label, so a label holding ")*0.375=" yields
    // 0.375 × 8 = 3, giving "3/8". Labels with no such factor are skipped.
    const QRegularExpression fraction(QStringLiteral("\\)\\*(\\d\\.\\d+)="));
    QStringList eighths;
    for (const WaveMark& m : marks)
        if (const QRegularExpressionMatch f = fraction.match(m.Label); f.hasMatch())
            eighths << QStringLiteral("%1/8").arg(qRound(f.captured(1).toDouble() * 8));
    return eighths;
}

// The chapters tell how the drawing tools draw and how long their shapes show,
// what saving a colour scheme does to the open windows, and which Gann eighths
// the wave analysis draws.
TEST(HelpPages, TellWhatTheToolsDo)
{
    const QString waves = shippedPage(5);
    const QStringList eighths = drawnGannEighths();
    // Exactly five eighths are drawn; the chapter must name each of them and none of 1/8, 2/8 or
    // 8/8.
    ASSERT_EQ(eighths.size(), 5);
    for (const QString& eighth : eighths) EXPECT_TRUE(waves.contains(eighth)) << eighth.toStdString();
    for (const char* notDrawn : {"1/8", "2/8", "8/8"}) EXPECT_FALSE(waves.contains(notDrawn)) << notDrawn;

    struct Says {
        int chapter;
        const char* text;
        bool said;
    };
    // Each case gives a chapter, an exact HTML snippet and whether that snippet must appear. The
    // false cases are wordings the page must not contain.
    const Says cases[] = {
        {5, "<b>按一下</b>定出起點，<b>移動滑鼠</b>時圖形跟著伸展，<b>再按一下</b>就畫好了", true},
        {5, "<b>只顯示到圖表下一次重畫為止</b>", true},
        {5, "圖形只保留到程式結束為止", false},
        {7, "新的配色方案<b>立即套用到所有已開啟的分析畫面</b>", true},
        {7, "已開啟的分析畫面仍使用原來的天數與配色", false},
    };
    for (const Says& c : cases)
        EXPECT_EQ(shippedPage(c.chapter).contains(QString::fromUtf8(c.text)), c.said) << c.chapter << ": " << c.text;
}

class HelpRoads : public ::testing::Test, public DataWindowTest {};

// A road such as 「K線分析」→「手動分析」→「開始手動分析」 leads through the menu as it
// shows, caption by caption.
TEST_F(HelpRoads, EveryMenuRoadThePagesNameLeadsToAShownItem)
{
    // A road is two or more 「…」 captions joined by →; step captures the caption inside each pair
    // of brackets.
    const QRegularExpression road(QStringLiteral("「[^」]*」(?:→「[^」]*」)+"));
    const QRegularExpression step(QStringLiteral("「([^」]*)」"));
    int roads = 0;
    for (int i = 1; i <= 7; ++i) {
        for (auto m = road.globalMatch(shippedPage(i)); m.hasNext(); ++roads) {
            const QString whole = m.next().captured(0);
            QStringList steps;
            for (auto s = step.globalMatch(whole); s.hasNext();) steps << s.next().captured(1);
            // Each road starts from the menu bar's top items and descends into the submenu of each
            // step found.
            QList<QAction*> items = frm000->menuBar()->actions();
            for (int k = 0; k < steps.size(); ++k) {
                QAction* found = stepOf(items, steps[k], k == steps.size() - 1);
                ASSERT_NE(found, nullptr) << i << ".htm: " << whole.toStdString();
                if (found->menu()) items = found->menu()->actions();
            }
        }
    }
    // At least 20 roads must be found across the seven pages, so the road pattern cannot silently
    // match nothing.
    EXPECT_GE(roads, 20);
}

TEST_F(HelpRoads, TheWatchListChapterNamesTheHeadingThatKeepsAnEntry)
{
    trigger("N17");
    ASSERT_NE(fmstk007, nullptr);
    // The page must quote this grid cell's exact text in 「」, so a changed heading is caught here.
    const QString heading = fmstk007->grid2.cell(1, 0);
    const QString page = shippedPage(7);
    EXPECT_TRUE(page.contains(QStringLiteral("「%1」").arg(heading))) << heading.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("勾選表示保留")));
}

class About : public ::testing::Test, public DataWindowTest {
protected:
    // The about window's logo is read from the copied gif folder.
    void SetUp() override { copyShipped(QStringLiteral("gif")); }
};

TEST_F(About, ShowsTheLogoTheProductLineAndTheWarning)
{
    trigger("N64");
    ASSERT_NE(fmstk311, nullptr);
    Tfmstk311* about = fmstk311;
    EXPECT_EQ(childOf(about)->size(), QSize(500, 300));
    EXPECT_EQ(about->windowTitle(), "關於Quorvia");
    EXPECT_EQ(about->lbName->text(), "Quorvia晨星版 1.0    ");
    EXPECT_FALSE(about->Label1->text().isEmpty());
    EXPECT_FALSE(about->Label2->text().isEmpty());
    EXPECT_EQ(about->Button1->text(), " 關閉");
    const QImage logo = about->Image6->pixmap().toImage();
    // The logo must load at its full 185x49 size.
    ASSERT_EQ(logo.size(), QSize(185, 49));
    // The logo's dark blue ground and its light lettering.
    const QColor ground = logo.pixelColor(3, 3);
    EXPECT_LT(ground.red(), 60);
    EXPECT_GT(ground.blue(), 90);
    int light = 0;
    // More than 200 pixels with lightness above 200 show that the light lettering was drawn on the
    // dark ground.
    for (int x = 0; x < logo.width(); ++x)
        for (int y = 0; y < logo.height(); ++y) light += logo.pixelColor(x, y).lightness() > 200 ? 1 : 0;
    EXPECT_GT(light, 200);
}

TEST_F(About, OpensOnceAndIsRestoredWhenMinimised)
{
    trigger("N64");
    QMdiSubWindow* child = childOf(fmstk311);
    child->showMinimized();
    // With the window minimised, a second trigger restores it rather than adding a second child.
    trigger("N64");
    EXPECT_EQ(frm000->mdiArea()->subWindowList().size(), 1);
    EXPECT_FALSE(child->isMinimized());
    fmstk311->Button1->click();
    EXPECT_FALSE(fmstk998->ToolWindowOpenFlag.Tfmstk311);
    EXPECT_EQ(frm000->mdiArea()->subWindowList().size(), 0);
}

}  // namespace
