#include "tests/chart/window_fixture.h"
#include "tests/support/screenshots.h"

#include "chart/control_board.h"
#include "chart/panel_docking.h"
#include "chart/tfmstk001.h"
#include "shell/tfrm000.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <set>

namespace {

std::string text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

struct WindowSize {
    const char* name;
    bool maximised;
};

// The control board as a user meets it in an analysis window on a 1280 × 1024
// screen: every control of every page in sight and taking a mouse click.
class BoardReach : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override
    {
        w = f.openAnalysisWindow();
        f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
        // The two pages whose tabs start hidden come forward by their menu items.
        f.trigger("N36");
        f.trigger("N61");
        if (GetParam().maximised) f.subWindowOf(w)->showMaximized();
        QApplication::processEvents();
        sight = frm000->mdiArea()->viewport();
    }

    // The part of a control that shows: its rectangle in the frame's client area
    // cut by every widget that holds it (the board, the window's scrolled sheet,
    // the child window and the client area).
    QRect shownPart(const QWidget* c) const { return ::shownPart(c, sight); }
    QRect wholeRect(const QWidget* c) const { return ::wholeRect(c, sight); }

    // The controls of a page the user can see now and the board's own; the radio
    // items last and the newest first, so that the controls an item brings out are
    // visited before another item hides them.
    std::vector<QWidget*> controls(const ControlBoard::Frame& frame) const
    {
        std::vector<QWidget*> list;
        std::vector<QWidget*> items;
        for (QWidget* c : frame.panel->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(w)) continue;
            if (qobject_cast<QRadioButton*>(c))
                items.insert(items.begin(), c);
            else if (qobject_cast<QAbstractButton*>(c) || qobject_cast<QComboBox*>(c))
                list.push_back(c);
        }
        for (QToolButton* b : w->Panel1->pageTabButtons()) list.push_back(b);
        list.push_back(w->Panel1->Button7);
        list.push_back(w->Panel1->Button5);
        list.insert(list.end(), items.begin(), items.end());
        return list;
    }
    static QString keyOf(const QWidget* c)
    {
        const auto* b = qobject_cast<const QAbstractButton*>(c);
        return c->parentWidget()->objectName() + QLatin1Char('/') + c->objectName() + QLatin1Char(':') +
               (b ? b->text() : QString());
    }
    // Puts the board and the page in front again after a click that closed or left them.
    void bringForward(const ControlBoard::Frame& frame)
    {
        ControlBoard& board = *w->Panel1;
        board.show();
        w->Docking->showPanel(frame.panel);
        board.showPage(frame.page);
        w->LayoutCharts();
        QApplication::processEvents();
    }
    // Presses the control where the user would, through whatever lies at that point.
    void clickActs(QWidget* c)
    {
        const auto* combo = qobject_cast<QComboBox*>(c);
        // A list opens from its arrow, also when its text can be typed; a radio item
        // or a box takes the click on its mark.
        const bool marked = qobject_cast<QRadioButton*>(c) || qobject_cast<QCheckBox*>(c);
        const QPoint local = combo    ? QPoint(c->width() - 6, c->height() / 2)
                             : marked ? QPoint(8, c->height() / 2)
                                      : c->rect().center();
        const QPoint inWindow = c->mapTo(w, local);
        QWidget* under = w->childAt(inWindow);
        ASSERT_TRUE(under == c || c->isAncestorOf(under))
            << "covered by " << (under ? under->objectName().toStdString() : "nothing");
        if (combo) {
            QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(w, inWindow));
            EXPECT_TRUE(combo->view()->isVisible());
            const_cast<QComboBox*>(combo)->hidePopup();
            return;
        }
        auto* button = qobject_cast<QAbstractButton*>(c);
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(w, inWindow));
        EXPECT_EQ(clicked.count(), 1);
        if (qobject_cast<QRadioButton*>(c)) {
            EXPECT_TRUE(button->isChecked());
        }
    }

    WindowFixture f{1280};
    Tfmstk001* w = nullptr;
    QWidget* sight = nullptr;
};

TEST_P(BoardReach, EveryControlOfEveryPageIsInSightAndTakesAClick)
{
    ControlBoard& board = *w->Panel1;
    ASSERT_EQ(board.frames().size(), 8u);
    std::set<QString> visitedBoardControls;
    QStringList everyKey;
    for (const ControlBoard::Frame& frame : board.frames()) {
        SCOPED_TRACE(frame.registration.caption.toStdString());
        bringForward(frame);
        keepPicture(
            frm000,
            QStringLiteral("board_%1_%2").arg(QString::fromLatin1(GetParam().name), frame.registration.panelName));
        // A radio item may bring more controls out (a kind's directions, the shape
        // buttons): visit until every control that ever showed had its click.
        std::set<QString> visited;
        int clicks = 0;
        for (bool more = true; more && clicks < 60;) {
            more = false;
            for (QWidget* c : controls(frame)) {
                const bool ofBoard = !frame.panel->isAncestorOf(c);
                std::set<QString>& done = ofBoard ? visitedBoardControls : visited;
                const QString key = keyOf(c);
                if (done.count(key)) continue;
                done.insert(key);
                everyKey << key;
                SCOPED_TRACE(key.toStdString());
                EXPECT_TRUE(c->isVisible());
                EXPECT_EQ(text(shownPart(c)), text(wholeRect(c)));
                const bool item = qobject_cast<QRadioButton*>(c);
                clickActs(c);
                ++clicks;
                bringForward(frame);
                if (item)
                    keepPicture(frm000, QStringLiteral("board_%1_%2_%3")
                                            .arg(QString::fromLatin1(GetParam().name), frame.registration.panelName)
                                            .arg(clicks));
                more = true;
                break;
            }
        }
    }
    // The shape buttons and a wave kind's directions were among them.
    for (const char* part : {"/sdLine:", "/sdRec:", "/sdTri:", "/sdCut:", "/sdSize:", "/sdMove:", "rdsUD/:空頭",
                             "/Button8:大", "/Button9:小", "/Button2:關閉"})
        EXPECT_EQ(everyKey.filter(QString::fromUtf8(part)).size(), 1) << part;
    EXPECT_EQ(visitedBoardControls.size(), 8u + 2u);  // eight tabs, "控制板關閉" and "畫面清除"
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardReach,
                         ::testing::Values(WindowSize{"opening", false}, WindowSize{"maximised", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
