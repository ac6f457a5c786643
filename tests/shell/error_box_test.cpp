#include "chart/control_board.h"
#include "chart/rptstk001.h"
#include "chart/tfmstk001.h"
#include "platform/messages.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"
#include "store/database.h"
#include "tests/chart/window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace {

// A menu item as a click on it reaches it: through the event loop.
void clickItem(const char* item)
{
    QMetaObject::invokeMethod(frm000->item(QString::fromLatin1(item)), &QAction::trigger, Qt::QueuedConnection);
    QCoreApplication::sendPostedEvents();
}

TEST(ErrorBox, AnExceptionLeavingAHandlerIsShownAndTheProgramGoesOn)
{
    messages::Recorder boxes;
    QPushButton button;
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] {
        ++clicks;
        if (clicks == 1) throw std::runtime_error("讀不到設定檔!");
        if (clicks == 2) throw 42;
        // A library's own text never reaches the box.
        if (clicks == 3) throw DbError(QStringLiteral("no such column: 收盤價 (select 收盤價 from \"2330\")"), 1);
        if (clicks == 4) throw std::out_of_range("vector::_M_range_check: __n (which is 7) >= this->size()");
        if (clicks == 5) throw std::bad_alloc();
    });
    for (int i = 0; i < 6; ++i) QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 6);
    EXPECT_EQ(
        boxes.texts(messages::Kind::Error),
        QStringList({"讀不到設定檔!", "發生不明的錯誤!", "資料庫的資料表或欄位與這項作業不符,這次的作業沒有完成。",
                     "發生不明的錯誤!", "記憶體不足,這次的作業沒有完成。"}));

    // The event loop itself survives a handler that throws.
    QTimer::singleShot(0, [] { throw std::runtime_error("計時器失敗!"); });
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(boxes.texts(messages::Kind::Error).last(), "計時器失敗!");
}

class ErrorBoxWindows : public ::testing::Test {
protected:
    int windowCount() const { return static_cast<int>(frm000->mdiArea()->subWindowList().size()); }
    WindowFixture f;
};

TEST_F(ErrorBoxWindows, APrintoutWhosePicturesCannotBeSavedOpensNoPrintout)
{
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    ASSERT_TRUE(w->hasRunQuery());
    ASSERT_TRUE(QDir(f.dir.file(QStringLiteral("doc1"))).removeRecursively());
    const int before = windowCount();
    f.boxes.clear();
    clickItem("N47");
    const QStringList errors = f.boxes.texts(messages::Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("doc1"))) << errors[0].toStdString();
    EXPECT_EQ(f.boxes.texts().size(), 1);
    EXPECT_EQ(windowCount(), before);
    for (QMdiSubWindow* sub : frm000->mdiArea()->subWindowList())
        EXPECT_EQ(qobject_cast<Trptstk001*>(sub->widget()), nullptr);
    // The mailbox is emptied: the window's next activation does not print again.
    EXPECT_TRUE(fmstk998->CommandMailbox.MainCommand.isEmpty());
    EXPECT_TRUE(fmstk998->CommandMailbox.PanelCommand.isEmpty());
    w->activate();
    EXPECT_EQ(f.boxes.texts().size(), 1);
}

// A begin date that is no day cannot start a chart; the window's own lists hold
// stored days only, so the item is put into the list here.
TEST_F(ErrorBoxWindows, AQueryFromADateThatIsNoDaySaysSoInChinese)
{
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    QComboBox* begin = w->Panel1->cmbStkBgDate;
    begin->addItem(QStringLiteral("2002/02/30"));
    begin->setCurrentIndex(begin->count() - 1);
    f.boxes.clear();
    QTest::mouseClick(w->Panel1->Button4, Qt::LeftButton);
    EXPECT_EQ(f.boxes.texts(messages::Kind::Error),
              QStringList({"無法查詢股票代號「2330」自「2002/02/30」至「2002/12/31」的資料,請確認代號與起迄日期!"}));
}

}  // namespace
