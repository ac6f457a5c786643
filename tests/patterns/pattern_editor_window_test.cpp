#include "chart/tfmstk001.h"
#include "patterns/kline_page.h"
#include "patterns/kline_panel.h"
#include "patterns/tfmstk304.h"
#include "patterns/user_patterns.h"
#include "platform/date_text.h"
#include "platform/grid_view.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"
#include "store/fm_fn_db.h"
#include "store/stock_table.h"
#include "tests/chart/window_fixture.h"
#include "tests/support/screenshots.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using sketch::kCanvas;

const QString kWorkedKey = QStringLiteral("1L12S23E0211113131111");

// Chinese text arrives as the input method's commit, as it does from a user's IME.
void typeText(QWidget* box, const QString& text)
{
    box->setFocus();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
}

class PatternEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.trigger("K5");
        e = fmstk304;
        ASSERT_NE(e, nullptr);
    }

    // A click where the user points (editor pixels): on whatever lies there.
    void clickAt(QPoint p)
    {
        QWidget* target = e->childAt(p);
        ASSERT_NE(target, nullptr) << p.x() << "," << p.y();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(e, p));
    }
    // The mouse moved to a point of the canvas (canvas pixels).
    void moveOver(QPoint p) { QTest::mouseMove(e->Image1, p); }
    QPoint placeOf(const char* name) const { return e->shape(QString::fromLatin1(name))->pos(); }
    // Picks a shape up where it lies, moves it over the canvas and drops it there.
    void carry(const char* name, QPoint canvasPoint)
    {
        clickAt(e->shape(QString::fromLatin1(name))->geometry().center());
        ASSERT_TRUE(e->isCarried(QString::fromLatin1(name))) << name;
        moveOver(canvasPoint);
        ASSERT_EQ(placeOf(name), kCanvas.topLeft() + canvasPoint) << name;
        clickAt(kCanvas.topLeft() + canvasPoint + QPoint(2, 2));
        ASSERT_FALSE(e->isCarried(QString::fromLatin1(name))) << name;
    }
    void composeWorkedKey()
    {
        carry("USP1", {5, 152});  // snaps to 150 below the canvas top
        carry("DSP3", {35, 122});
        carry("ESP1", {65, 137});
    }
    void press(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // The worked key stored under a name and loaded back from the list.
    void storeAndLoadWorkedKey(const QString& name)
    {
        composeWorkedKey();
        typeText(e->txtKTypeName, name);
        press(e->btnAdd);
        openListRow(1);
    }
    // A double-click on a row of the list, as the user gives it.
    void openListRow(int row)
    {
        QWidget* viewport = e->vaSpread1->viewport();
        const QPoint at = e->vaSpread1->visualRect(e->vaSpread1->model()->index(row - 1, 0)).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    }
    TextGrid& list() { return e->vaSpread1Grid; }
    // Closes the editor and opens it again: a new window lists what is stored now.
    void reopen()
    {
        press(e->Button3);
        QApplication::processEvents();
        f.trigger("K5");
        e = fmstk304;
        ASSERT_NE(e, nullptr);
    }
    // A stock "9999" of flat ground whose last three days are the worked key's,
    // queried in a new analysis window with K-line tracking ticked.
    Tfmstk001* openWorkedStock()
    {
        Database& db = fmFnDb->ADOConnection1;
        db.exec(QStringLiteral("insert into 證券別 values ('9999', '型態股', '1')"));
        stocktable::ensure(db, QStringLiteral("9999"));
        QStringList days;
        for (QDate d(2002, 11, 1); days.size() < 30; d = d.addDays(1))
            if (d.dayOfWeek() <= 5) days << datetext::toIso(d);
        for (int i = 0; i < 30; ++i) {
            double open = 10.0 + (i % 3) * 0.05, close = 10.02 + (i % 2) * 0.03;
            if (i == 27) open = 9.50, close = 10.00;
            if (i == 28) open = 10.20, close = 10.00;
            if (i == 29) open = 10.10, close = 10.10;
            Query q(db);
            q.setSql(QStringLiteral("insert into \"9999\" values (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {days[i], open, close, std::max(open, close) + 0.2, std::min(open, close) - 0.2, 1000, 1, 11});
            q.execSql();
        }
        Tfmstk001* w = f.openAnalysisWindow();
        f.query(w, "All", "9999", 0, "2002/11/01", datetext::format(QDate::fromString(days.last(), Qt::ISODate)));
        EXPECT_EQ(w->View.Bars.size(), 30u);
        w->boardPage<KLinePage>()->chkKByHand->setChecked(true);
        return w;
    }
    // Unticks and ticks K-line tracking, which reloads the stored patterns.
    static void reloadPatterns(Tfmstk001* w)
    {
        QCheckBox* box = w->boardPage<KLinePage>()->chkKByHand;
        box->setChecked(false);
        box->setChecked(true);
    }
    // The first line of the user-pattern reading after a click on the day line at bar i.
    static QString clickBar(Tfmstk001* w, int i)
    {
        w->ShowBarReadout(static_cast<int>(w->View.Bars[static_cast<std::size_t>(i)].X) + 1, 10);
        QTest::mouseClick(w->shpLine1, Qt::LeftButton);
        return w->boardPage<KLinePage>()->PlK->RichEdit11->toPlainText().section(QLatin1Char('\n'), 0, 0);
    }
    bool allOnPalette() const
    {
        for (const sketch::PaletteShape& s : sketch::paletteShapes())
            if (placeOf(s.name) != s.palettePlace) return false;
        return true;
    }
    QMdiSubWindow* editorWindow() const
    {
        for (QMdiSubWindow* w : frm000->mdiArea()->subWindowList())
            if (w->widget() == e) return w;
        return nullptr;
    }

    WindowFixture f;
    Tfmstk304* e = nullptr;
};

TEST_F(PatternEditor, OneEditorFromTheMenuGuardedByItsFlag)
{
    QAction* item = frm000->item(QStringLiteral("K5"));
    EXPECT_EQ(item->text(), QStringLiteral("自訂K線警訊"));
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(e->windowTitle(), QStringLiteral("K線自訂型態資料維護"));
    EXPECT_EQ(e->txtTitle->text(), QStringLiteral("三日K線自訂型態資料維護"));
    EXPECT_TRUE(fmstk998->ToolWindowOpenFlag.Tfmstk304);
    ASSERT_NE(editorWindow(), nullptr);
    EXPECT_EQ(editorWindow()->size(), QSize(650, 522));
    EXPECT_FALSE(e->btnDelete->isEnabled());
    EXPECT_FALSE(e->btnUpdate->isEnabled());
    EXPECT_TRUE(allOnPalette());

    editorWindow()->showMinimized();
    f.trigger("K5");
    int editors = 0;
    for (QMdiSubWindow* w : frm000->mdiArea()->subWindowList())
        editors += qobject_cast<Tfmstk304*>(w->widget()) != nullptr;
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(fmstk304, e);
    EXPECT_FALSE(editorWindow()->isMinimized());

    press(e->Button3);  // 離開
    QApplication::processEvents();
    EXPECT_FALSE(fmstk998->ToolWindowOpenFlag.Tfmstk304);
    f.trigger("K5");
    ASSERT_NE(fmstk304, nullptr);
    e = fmstk304;
    EXPECT_NE(editorWindow(), nullptr);
    EXPECT_TRUE(fmstk998->ToolWindowOpenFlag.Tfmstk304);
}

TEST_F(PatternEditor, TheCanvasIsTheYellowGridOverThePane)
{
    const Canvas& c = e->Image1Canvas;
    ASSERT_EQ(c.width(), 120);
    ASSERT_EQ(c.height(), 330);
    for (int y : {0, 150, 300, 315}) EXPECT_EQ(c.pixel(50, y), 0xFFFF00u) << y;
    for (int x : {0, 30, 60, 90}) EXPECT_EQ(c.pixel(x, 100), 0xFFFF00u) << x;
    EXPECT_EQ(c.pixel(50, 100), fmstk998->ChartColors.PaneBack);
}

// The Done-when walk: the worked key composed with the mouse, stored, loaded
// back, changed and deleted.
TEST_F(PatternEditor, ComposesStoresReloadsChangesAndDeletes)
{
    composeWorkedKey();
    EXPECT_EQ(placeOf("USP1"), QPoint(125, 206));
    typeText(e->txtKTypeName, QStringLiteral("  我的三日型 "));
    typeText(e->Memo1, QStringLiteral("長紅後\n小黑"));
    press(e->btnAdd);
    EXPECT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join('|').toStdString();
    EXPECT_EQ(e->lbMsg->text(), QStringLiteral("新增成功!"));
    ASSERT_EQ(list().maxRows(), 1);
    EXPECT_EQ(list().cell(1, 1), kWorkedKey);
    EXPECT_EQ(list().cell(2, 1), QStringLiteral("我的三日型"));
    EXPECT_EQ(list().cell(3, 1), QStringLiteral("長紅後\n小黑"));
    EXPECT_EQ(list().cell(4, 1), QStringLiteral("206"));
    EXPECT_EQ(list().cell(5, 1), QStringLiteral("176"));
    EXPECT_EQ(list().cell(6, 1), QStringLiteral("191"));
    EXPECT_EQ(list().cell(7, 1), QStringLiteral("00001"));
    EXPECT_EQ(placeOf("ESP1"), QPoint(185, 191));  // the canvas keeps its shapes
    keepPicture(editorWindow(), QStringLiteral("pattern_editor_composed"));

    press(e->btnCancel);
    EXPECT_TRUE(allOnPalette());
    EXPECT_TRUE(e->txtKTypeName->text().isEmpty());
    openListRow(1);
    EXPECT_EQ(e->txtKTypeName->text(), QStringLiteral("我的三日型"));
    EXPECT_EQ(e->Memo1->toPlainText(), QStringLiteral("長紅後\n小黑"));
    EXPECT_EQ(e->SelectedKMId, QStringLiteral("00001"));
    EXPECT_EQ(placeOf("USP1"), QPoint(125, 206));
    EXPECT_EQ(placeOf("DSP3"), QPoint(155, 176));
    EXPECT_EQ(placeOf("ESP1"), QPoint(185, 191));
    EXPECT_TRUE(e->btnDelete->isEnabled());
    EXPECT_TRUE(e->btnUpdate->isEnabled());

    // Day 3 raised to day 2's open, and a new name.
    carry("ESP1", {65, 122});
    e->txtKTypeName->selectAll();
    typeText(e->txtKTypeName, QStringLiteral("改過"));
    press(e->btnUpdate);
    EXPECT_EQ(e->lbMsg->text(), QStringLiteral("修改成功!"));
    ASSERT_EQ(list().maxRows(), 1);
    EXPECT_EQ(list().cell(1, 1), QStringLiteral("1L12S23E0211112121111"));
    EXPECT_EQ(list().cell(2, 1), QStringLiteral("改過"));
    EXPECT_EQ(list().cell(6, 1), QStringLiteral("176"));
    EXPECT_EQ(list().cell(7, 1), QStringLiteral("00001"));  // the only row: its key is free again
    EXPECT_FALSE(e->btnDelete->isEnabled());
    EXPECT_FALSE(e->btnUpdate->isEnabled());

    // Deleting asks first; "no" keeps the pattern.
    openListRow(1);
    f.boxes.queue(messages::Answer::No);
    press(e->btnDelete);
    ASSERT_EQ(f.boxes.texts(messages::Kind::Question).size(), 1);
    EXPECT_TRUE(f.boxes.texts(messages::Kind::Question)[0].contains(QStringLiteral("改過")));
    EXPECT_EQ(list().maxRows(), 1);
    EXPECT_EQ(readUserPatterns(fmFnDb->ADOConnection1).size(), 1u);
    EXPECT_EQ(placeOf("ESP1"), QPoint(185, 176));

    f.boxes.queue(messages::Answer::Yes);
    press(e->btnDelete);
    EXPECT_EQ(e->lbMsg->text(), QStringLiteral("刪除成功!"));
    EXPECT_EQ(list().maxRows(), 0);
    EXPECT_TRUE(readUserPatterns(fmFnDb->ADOConnection1).empty());
    EXPECT_TRUE(allOnPalette());
    EXPECT_FALSE(e->btnDelete->isEnabled());
}

TEST_F(PatternEditor, EscapeNeverDeletes)
{
    composeWorkedKey();
    typeText(e->txtKTypeName, QStringLiteral("留著"));
    press(e->btnAdd);
    openListRow(1);
    for (QWidget* w : std::initializer_list<QWidget*>{e->btnDelete, e->txtKTypeName, e->vaSpread1, e}) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Escape);
    }
    QTest::keyClick(editorWindow(), Qt::Key_Escape);
    EXPECT_TRUE(f.boxes.texts(messages::Kind::Question).isEmpty());
    EXPECT_EQ(readUserPatterns(fmFnDb->ADOConnection1).size(), 1u);
    EXPECT_TRUE(e->btnDelete->isEnabled());
}

TEST_F(PatternEditor, AnActivationKeepsTheUnsavedWork)
{
    carry("USP1", {5, 152});
    carry("DSP3", {35, 122});
    typeText(e->txtKTypeName, QStringLiteral("未存"));
    typeText(e->Memo1, QStringLiteral("草稿"));
    insertUserPattern(fmFnDb->ADOConnection1,
                      {QStringLiteral("00007"), kWorkedKey, QStringLiteral("別人存的"), {}, 1, 2, 3});

    Tfmstk001* analysis = f.openAnalysisWindow();
    ASSERT_NE(analysis, nullptr);
    frm000->mdiArea()->setActiveSubWindow(editorWindow());
    ASSERT_EQ(frm000->mdiArea()->activeSubWindow(), editorWindow());
    // The activation ran: the list shows the row stored meanwhile.
    ASSERT_EQ(list().maxRows(), 1);
    EXPECT_EQ(list().cell(2, 1), QStringLiteral("別人存的"));
    EXPECT_EQ(placeOf("USP1"), QPoint(125, 206));
    EXPECT_EQ(placeOf("DSP3"), QPoint(155, 176));
    EXPECT_EQ(e->txtKTypeName->text(), QStringLiteral("未存"));
    EXPECT_EQ(e->Memo1->toPlainText(), QStringLiteral("草稿"));
    EXPECT_EQ(e->Image1Canvas.pixel(50, 150), 0xFFFF00u);
}

TEST_F(PatternEditor, ShapesFollowTheMouseAndSnapOrGoBack)
{
    // Picked up and dropped before it moved: snapped where it stands, on the palette.
    clickAt(e->shape(QStringLiteral("DSP1"))->geometry().center());
    clickAt(e->shape(QStringLiteral("DSP1"))->geometry().center());
    EXPECT_EQ(placeOf("DSP1"), QPoint(10, 41));

    // Only the first carried shape in the carrying order follows the mouse.
    clickAt(e->shape(QStringLiteral("DSP2"))->geometry().center());
    clickAt(e->shape(QStringLiteral("USP3a"))->geometry().center());
    moveOver({20, 40});
    EXPECT_EQ(placeOf("DSP2"), kCanvas.topLeft() + QPoint(20, 40));
    EXPECT_EQ(placeOf("USP3a"), QPoint(40, 410));
    clickAt(kCanvas.topLeft() + QPoint(22, 42));  // drops DSP2
    EXPECT_EQ(placeOf("DSP2"), kCanvas.topLeft() + QPoint(20, 30));
    EXPECT_TRUE(e->isCarried(QStringLiteral("USP3a")));
    moveOver({40, 200});
    clickAt(kCanvas.topLeft() + QPoint(42, 202));
    EXPECT_EQ(placeOf("USP3a"), kCanvas.topLeft() + QPoint(40, 195));

    // Moves over a shape lying on the canvas still reach the carried one.
    clickAt(e->shape(QStringLiteral("ESP1"))->geometry().center());
    moveOver({25, 35});  // over DSP2
    EXPECT_EQ(placeOf("ESP1"), kCanvas.topLeft() + QPoint(25, 35));
    moveOver({100, 20});
    clickAt(kCanvas.topLeft() + QPoint(102, 22));  // the rightmost quarter
    EXPECT_EQ(placeOf("ESP1"), QPoint(10, 450));
    EXPECT_EQ(e->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PatternEditor, ACarriedShapeIsMeasuredWhereItStands)
{
    carry("USP1", {5, 152});
    carry("DSP3", {35, 122});
    clickAt(e->shape(QStringLiteral("ESP1"))->geometry().center());
    moveOver({65, 137});  // not dropped: not snapped
    typeText(e->txtKTypeName, QStringLiteral("拿著"));
    press(e->btnAdd);
    ASSERT_EQ(list().maxRows(), 1);
    EXPECT_EQ(list().cell(6, 1), QStringLiteral("193"));
    EXPECT_TRUE(e->isCarried(QStringLiteral("ESP1")));
}

// The columns meet at a quarter and a half of the canvas width; a shape on
// either line is one day, and a later collection keeps nothing of an earlier one.
TEST_F(PatternEditor, ShapesOnTheColumnLinesAreOneDayEach)
{
    carry("USP3", {0, 60});
    carry("USP3a", {30, 60});
    carry("USP3b", {60, 60});
    typeText(e->txtKTypeName, QStringLiteral("三連"));
    press(e->btnAdd);
    EXPECT_TRUE(f.boxes.texts().isEmpty());
    ASSERT_EQ(list().maxRows(), 1);
    EXPECT_EQ(list().cell(1, 1), QStringLiteral("1S12S13S1213221322132"));

    carry("USP3", {100, 60});  // back to the palette: day 1 is gone
    EXPECT_EQ(placeOf("USP3"), QPoint(10, 410));
    press(e->btnAdd);
    EXPECT_EQ(f.boxes.texts(), QStringList{QStringLiteral("請組合成三根K線型態!")});
    EXPECT_FALSE(e->measured().measured[0]);
    EXPECT_TRUE(e->measured().DayBarCodes[0].isEmpty());
    EXPECT_EQ(e->measured().DayBarCodes[1], QStringLiteral("2S1"));
    EXPECT_EQ(list().maxRows(), 1);
}

struct FallingCase {
    const char* name;
    int lowestTop;  // canvas pixels: the shape's bottom on the canvas bottom
    const char* code;
};
class FallingOnTheBottom : public PatternEditor, public testing::WithParamInterface<FallingCase> {};
TEST_P(FallingOnTheBottom, IsAValidDay)
{
    const FallingCase& c = GetParam();
    carry("USP1", {5, 0});
    carry(c.name, {35, c.lowestTop + 7});
    carry("USP3", {65, 0});
    EXPECT_EQ(placeOf(c.name).y() + e->shape(QString::fromLatin1(c.name))->height(), kCanvas.bottom() + 1);
    typeText(e->txtKTypeName, QStringLiteral("落底"));
    press(e->btnAdd);
    EXPECT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join('|').toStdString();
    ASSERT_EQ(list().maxRows(), 1);
    EXPECT_EQ(list().cell(1, 1).mid(3, 3), QString::fromLatin1(c.code));
    EXPECT_EQ(e->measured().BarHeights[1], 0);  // day 2 closes on the base
}
INSTANTIATE_TEST_SUITE_P(Table, FallingOnTheBottom,
                         testing::Values(FallingCase{"DSP1", 240, "2L2"}, FallingCase{"DSP2", 270, "2M2"},
                                         FallingCase{"DSP3", 300, "2S2"}));

TEST_F(PatternEditor, ANameIsRequiredAndMayNotBeNone)
{
    press(e->btnAdd);
    EXPECT_EQ(f.boxes.texts(), QStringList{QStringLiteral("請組合成三根K線型態!")});
    f.boxes.clear();
    composeWorkedKey();
    for (const QString& name : {QStringLiteral("   "), QStringLiteral("無"), QStringLiteral(" 無 ")}) {
        e->txtKTypeName->setText(name);
        e->btnAdd->setFocus();
        press(e->btnAdd);
        EXPECT_EQ(f.boxes.texts(), QStringList{QStringLiteral("請給您的K線組合一個適合名稱!")}) << name.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), e->txtKTypeName);
        f.boxes.clear();
    }
    EXPECT_TRUE(readUserPatterns(fmFnDb->ADOConnection1).empty());
    e->txtKTypeName->setText(QStringLiteral("無聲"));
    press(e->btnAdd);
    EXPECT_EQ(readUserPatterns(fmFnDb->ADOConnection1).size(), 1u);
}

TEST_F(PatternEditor, AFailedChangeLeavesTheOldPattern)
{
    storeAndLoadWorkedKey(QStringLiteral("原型"));
    fmFnDb->ADOConnection1.exec(
        QStringLiteral("create trigger refuse before insert on MyKType "
                       "when new.KTypeName = 'O''Neil' begin select raise(abort, '拒收'); end"));
    e->txtKTypeName->setText(QStringLiteral("O'Neil"));
    press(e->btnUpdate);
    EXPECT_EQ(e->lbMsg->text(), QStringLiteral("修改失敗!"));
    ASSERT_EQ(f.boxes.texts().size(), 1);
    // The refusal is said in the program's words, not the database's.
    EXPECT_EQ(f.boxes.texts()[0], QStringLiteral("資料庫拒絕了這項變更,資料維持原狀。"));
    ASSERT_EQ(list().maxRows(), 1);
    EXPECT_EQ(list().cell(2, 1), QStringLiteral("原型"));
    EXPECT_EQ(list().cell(7, 1), QStringLiteral("00001"));

    // A quote in a name is only a character.
    e->txtKTypeName->setText(QStringLiteral("It's"));
    press(e->btnAdd);
    EXPECT_EQ(e->lbMsg->text(), QStringLiteral("新增成功!"));
    EXPECT_EQ(list().cell(2, 2), QStringLiteral("It's"));
}

TEST_F(PatternEditor, AFailedDeleteSaysSoAndKeepsThePattern)
{
    storeAndLoadWorkedKey(QStringLiteral("留下"));
    fmFnDb->ADOConnection1.exec(
        QStringLiteral("create trigger keep before delete on MyKType begin select raise(abort, '不准刪除'); end"));
    f.boxes.clear();
    f.boxes.queue(messages::Answer::Yes);
    press(e->btnDelete);
    EXPECT_EQ(e->lbMsg->text(), QStringLiteral("刪除失敗!"));
    ASSERT_EQ(f.boxes.texts().size(), 2);  // the question, then the database's message
    EXPECT_EQ(f.boxes.texts()[1], QStringLiteral("資料庫拒絕了這項變更,資料維持原狀。"));
    ASSERT_EQ(list().maxRows(), 1);
    EXPECT_EQ(list().cell(2, 1), QStringLiteral("留下"));
    EXPECT_EQ(readUserPatterns(fmFnDb->ADOConnection1).size(), 1u);
    EXPECT_FALSE(e->btnDelete->isEnabled());
    EXPECT_FALSE(e->btnUpdate->isEnabled());
    EXPECT_TRUE(allOnPalette());
}

// The saved pattern reaches the day-line click of an analysis window when the
// K-line tracking box reloads the patterns.
TEST_F(PatternEditor, ASavedPatternIsFoundByTheClickAnalysisAfterReload)
{
    Tfmstk001* w = openWorkedStock();
    auto* page = w->boardPage<KLinePage>();
    EXPECT_EQ(clickBar(w, 29), QStringLiteral("未在自訂型態中發現警訊!"));

    frm000->mdiArea()->setActiveSubWindow(editorWindow());
    composeWorkedKey();
    typeText(e->txtKTypeName, QStringLiteral("我的三日型"));
    press(e->btnAdd);
    ASSERT_EQ(e->lbMsg->text(), QStringLiteral("新增成功!"));

    f.activate(w);
    EXPECT_EQ(clickBar(w, 29), QStringLiteral("未在自訂型態中發現警訊!"));  // not reloaded yet
    reloadPatterns(w);
    EXPECT_EQ(clickBar(w, 29), QStringLiteral("我的三日型"));
    EXPECT_TRUE(page->PlK->RichEdit11->toPlainText().contains(QStringLiteral("明顯型態: 我的三日型")));
    EXPECT_EQ(clickBar(w, 28), QStringLiteral("未在自訂型態中發現警訊!"));  // the day before is another key
    keepPicture(frm000, QStringLiteral("pattern_editor_frame"));
}

// Stored keys of any kind: every new pattern gets an unused key of its own, keys
// that are no whole number from 1 up are skipped and said so once, and deleting
// a new pattern deletes only it.
struct StoredKeysCase {
    QStringList stored;
    const char* first;
    const char* second;
    bool told;
};
void PrintTo(const StoredKeysCase& c, std::ostream* os) { *os << c.stored.join(QLatin1Char(',')).toStdString(); }
class NewKeysAfterStoredKeys : public PatternEditor, public testing::WithParamInterface<StoredKeysCase> {};
TEST_P(NewKeysAfterStoredKeys, AreUnusedAndDeleteAlone)
{
    const StoredKeysCase& c = GetParam();
    for (const QString& key : c.stored)
        insertUserPattern(fmFnDb->ADOConnection1, {key, kWorkedKey, QStringLiteral("舊"), {}, 206, 176, 191});
    composeWorkedKey();
    for (const QString& name : {QStringLiteral("新一"), QStringLiteral("新二")}) {
        e->txtKTypeName->setText(name);
        press(e->btnAdd);
        EXPECT_EQ(e->lbMsg->text(), QStringLiteral("新增成功!"));
    }
    const int stored = static_cast<int>(c.stored.size());
    ASSERT_EQ(list().maxRows(), stored + 2);
    EXPECT_EQ(list().cell(7, stored + 1), QString::fromLatin1(c.first));
    EXPECT_EQ(list().cell(7, stored + 2), QString::fromLatin1(c.second));
    const QStringList told = f.boxes.texts();
    if (c.told) {
        ASSERT_EQ(told.size(), 1) << told.join('|').toStdString();
        EXPECT_TRUE(told[0].contains(QStringLiteral("已略過"))) << told[0].toStdString();
    } else {
        EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
    }

    openListRow(stored + 1);
    EXPECT_EQ(e->SelectedKMId, QString::fromLatin1(c.first));
    f.boxes.queue(messages::Answer::Yes);
    press(e->btnDelete);
    EXPECT_EQ(e->lbMsg->text(), QStringLiteral("刪除成功!"));
    ASSERT_EQ(list().maxRows(), stored + 1);
    EXPECT_EQ(list().cell(2, stored + 1), QStringLiteral("新二"));
}
INSTANTIATE_TEST_SUITE_P(
    Table, NewKeysAfterStoredKeys,
    testing::Values(
        StoredKeysCase{{QStringLiteral("2147483647"), QStringLiteral("壞鍵")}, "2147483648", "2147483649", true},
        StoredKeysCase{{QStringLiteral("99999999999")}, "100000000000", "100000000001", false},
        StoredKeysCase{{QStringLiteral("-5"), QStringLiteral("abc")}, "00001", "00002", true}));

TEST_F(PatternEditor, AnAddWithNoKeyLeftIsRefused)
{
    insertUserPattern(fmFnDb->ADOConnection1,
                      {QStringLiteral("9223372036854775807"), kWorkedKey, QStringLiteral("末"), {}, 206, 176, 191});
    composeWorkedKey();
    e->txtKTypeName->setText(QStringLiteral("再一個"));
    press(e->btnAdd);
    EXPECT_EQ(e->lbMsg->text(), QStringLiteral("新增失敗!"));
    ASSERT_EQ(f.boxes.texts().size(), 1);
    EXPECT_TRUE(f.boxes.texts()[0].contains(QStringLiteral("無法再新增"))) << f.boxes.texts()[0].toStdString();
    EXPECT_EQ(readUserPatterns(fmFnDb->ADOConnection1).size(), 1u);
}

TEST_F(PatternEditor, NamesLongerThanFortyCharactersAreRefused)
{
    composeWorkedKey();
    const QString fortyOne = QString(41, QChar(0x578B));
    e->txtKTypeName->setText(fortyOne);
    e->btnAdd->setFocus();
    press(e->btnAdd);
    EXPECT_EQ(f.boxes.texts(), QStringList{QStringLiteral("型態名稱最多40個字,請縮短名稱!")});
    EXPECT_EQ(QApplication::focusWidget(), e->txtKTypeName);
    EXPECT_TRUE(readUserPatterns(fmFnDb->ADOConnection1).empty());
    f.boxes.clear();

    // Forty characters, one of them beyond the basic plane, are enough.
    e->txtKTypeName->setText(QString(39, QChar(0x578B)) + QString::fromUcs4(U"\U00020000"));
    press(e->btnAdd);
    EXPECT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join('|').toStdString();
    ASSERT_EQ(list().maxRows(), 1);

    // A longer name stored before can be loaded, but not stored again as it is.
    insertUserPattern(fmFnDb->ADOConnection1,
                      {QStringLiteral("00009"), kWorkedKey, QString(100000, QChar(0x578B)), {}, 206, 176, 191});
    reopen();
    openListRow(2);
    EXPECT_TRUE(e->txtKTypeName->text().startsWith(QString(1000, QChar(0x578B))));
    press(e->btnUpdate);
    EXPECT_EQ(f.boxes.texts(), QStringList{QStringLiteral("型態名稱最多40個字,請縮短名稱!")});
    EXPECT_EQ(readUserPatterns(fmFnDb->ADOConnection1).size(), 2u);
}

// Tops no int can hold only place the shapes: the editor puts them at the
// canvas edge and says so, and the analysis still finds the pattern.
TEST_F(PatternEditor, StoredTopsOffTheCanvasGoToItsEdge)
{
    insertUserPattern(fmFnDb->ADOConnection1,
                      {QStringLiteral("00001"), kWorkedKey, QStringLiteral("遠方"), {}, 1e300, 1e300, -1e300});
    reopen();
    ASSERT_EQ(list().maxRows(), 1);
    openListRow(1);
    EXPECT_EQ(placeOf("USP1"), QPoint(125, kCanvas.bottom() + 1 - 90));  // resting on the canvas bottom
    EXPECT_EQ(placeOf("DSP3"), QPoint(155, kCanvas.bottom() + 1 - 30));
    EXPECT_EQ(placeOf("ESP1"), QPoint(185, kCanvas.top()));
    EXPECT_EQ(e->lbMsg->text(), QStringLiteral("第1、2、3天K線已移至畫布邊緣"));
    // The message is whole in its panel.
    EXPECT_LE(e->lbMsg->fontMetrics().horizontalAdvance(e->lbMsg->text()), e->lbMsg->contentsRect().width());
    keepPicture(editorWindow(), QStringLiteral("pattern_editor_tops_at_edge"));

    Tfmstk001* w = openWorkedStock();
    EXPECT_EQ(clickBar(w, 29), QStringLiteral("遠方"));
}

// A pattern stored without a name is listed, so that it can be named or deleted,
// but the analysis never reports it.
TEST_F(PatternEditor, APatternWithoutANameIsListedButNeverFound)
{
    insertUserPattern(fmFnDb->ADOConnection1, {QStringLiteral("00001"), kWorkedKey, QString(), {}, 206, 176, 191});
    reopen();
    ASSERT_EQ(list().maxRows(), 1);
    EXPECT_EQ(list().cell(1, 1), kWorkedKey);
    EXPECT_TRUE(list().cell(2, 1).isEmpty());

    Tfmstk001* w = openWorkedStock();
    EXPECT_EQ(clickBar(w, 29), QStringLiteral("未在自訂型態中發現警訊!"));

    frm000->mdiArea()->setActiveSubWindow(editorWindow());
    openListRow(1);
    typeText(e->txtKTypeName, QStringLiteral("補上名稱"));
    press(e->btnUpdate);
    EXPECT_EQ(e->lbMsg->text(), QStringLiteral("修改成功!"));
    f.activate(w);
    reloadPatterns(w);
    EXPECT_EQ(clickBar(w, 29), QStringLiteral("補上名稱"));
}

}  // namespace
