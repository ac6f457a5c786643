/*
 * Each test opens a Tfmstk305 window through the "N38" item of frm000, clicks its btnProxy to
 * bring up a PlProxy panel, and then drives the panel's check box, address and port fields and
 * Button4. Results are read in three places: the boxes recorded by `boxes`, the first row of table
 * Tolvane, and fmstk998->ProxySettings. A refused entry changes none of these and leaves the panel
 * open. An accepted entry writes all of them and closes the panel. The last test calls
 * writeProxySettings directly and shows that its values reach the table as bound parameters.
 */
#include "platform/messages.h"
#include "shell/startup.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"
#include "store/database.h"
#include "store/fm_fn_db.h"
#include "tests/support/test_workdir.h"
#include "tests/update/chinese_text.h"
#include "update/ftp_setup.h"
#include "update/pl_proxy.h"
#include "update/tfmstk305.h"
#include "update/tfmstk306.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class ProxyPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This runs before any use of frm000, and TearDown undoes it with destroyPermanentWindows,
        // so each test starts from freshly made windows.
        createPermanentWindows();
        frm000->item(QStringLiteral("N38"))->trigger();
        // qobject_cast yields null when the active sub-window holds something other than a
        // Tfmstk305, and the ASSERT then ends SetUp before any test body runs.
        window = qobject_cast<Tfmstk305*>(frm000->mdiArea()->activeSubWindow()->widget());
        ASSERT_NE(window, nullptr);
        window->btnProxy->click();
        // findChild searches all descendants, so the panel is found wherever the window places it.
        panel = window->findChild<PlProxy*>();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override { destroyPermanentWindows(); }
    QStringList tolvane()
    {
        // Only the first row is read, and an empty list comes back when the table has no row; the
        // tests compare it against three-item lists of IP, PORT and LinkType.
        auto st = fmFnDb->ADOConnection1.prepare(QStringLiteral("select IP, PORT, LinkType from Tolvane"));
        QStringList row;
        if (st->step()) row << st->text(0) << st->text(1) << st->text(2);
        st->reset();
        return row;
    }
    void fill(bool ticked, const QString& ip, const QString& port)
    {
        // The tick is set before the texts because ticking is what enables the two edits.
        panel->chkProxy->setChecked(ticked);
        panel->txtProxyIp->setText(ip);
        panel->txtProxyPort->setText(port);
    }
    // This returns a copy, so each call sees the state as it stands after the last click.
    Tfmstk998::tProxySettings shared() const { return fmstk998->ProxySettings; }

    // These members are built before SetUp and destroyed after TearDown, so the working folder
    // outlives the windows.
    TestWorkdir dir;
    messages::Recorder boxes;
    Tfmstk305* window = nullptr;
    PlProxy* panel = nullptr;
};

TEST_F(ProxyPanel, OpensFromTheDownloadWindowsWithItsEditsDisabledUntilTicked)
{
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->chkProxy->text(), "代理伺服器");
    EXPECT_EQ(panel->Button4->text(), "關閉");
    EXPECT_FALSE(panel->txtProxyIp->isEnabled());
    EXPECT_FALSE(panel->txtProxyPort->isEnabled());
    panel->chkProxy->setChecked(true);
    EXPECT_TRUE(panel->txtProxyIp->isEnabled());
    panel->chkProxy->setChecked(false);  // unticking leaves them as they are
    EXPECT_TRUE(panel->txtProxyPort->isEnabled());

    // A second route opens a Tfmstk306 window through "N29", and its own btnProxy must show the
    // same panel type.
    frm000->item(QStringLiteral("N29"))->trigger();
    auto* update = qobject_cast<Tfmstk306*>(frm000->mdiArea()->activeSubWindow()->widget());
    update->btnProxy->click();
    EXPECT_NE(update->findChild<PlProxy*>(), nullptr);
}

TEST_F(ProxyPanel, EmptyAddressOrPortIsRefusedAndNothingStored)
{
    struct Case {
        const char* ip;
        const char* port;
        const char* message;
    };
    // An address made only of spaces counts as empty, and so does a port made of one space.
    const Case cases[] = {
        {"", "2121", "代理伺服器的IP不得為空白!"},
        {"   ", "2121", "代理伺服器的IP不得為空白!"},
        {"10.0.0.1", " ", "代理伺服器的Port不得為空白!"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        fill(true, c.ip, c.port);
        panel->Button4->click();
        EXPECT_EQ(boxes.texts(), QStringList({QString::fromUtf8(c.message)})) << c.ip;
        EXPECT_TRUE(panel->isVisible());
        // The row {"", "", "1"} is the cleared state, the same one an unticked save writes further
        // down.
        EXPECT_EQ(tolvane(), QStringList({"", "", "1"}));
        EXPECT_TRUE(shared().ProxyLinkType.isEmpty());
    }
    // The last case refused the port, so focus is left on the port field.
    EXPECT_EQ(panel->focusWidget(), panel->txtProxyPort);
}

TEST_F(ProxyPanel, TickedStoresTheProxyAndUntickedClearsIt)
{
    fill(true, " 10.0.0.1 ", " 2121 ");
    panel->Button4->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(tolvane(), QStringList({"10.0.0.1", "2121", "2"}));
    EXPECT_EQ(shared().ProxyLinkType, "2");
    EXPECT_EQ(shared().ProxyHost, "10.0.0.1");
    EXPECT_EQ(shared().ProxyPort, "2121");
    // The window that opened the setting takes the proxy on its return.
    EXPECT_TRUE(window->NMFTP1.usesProxy());

    // The panel closed on the last save, so it is reopened here before the second save.
    window->btnProxy->click();
    fill(false, "10.0.0.1", "2121");
    panel->Button4->click();
    EXPECT_EQ(tolvane(), QStringList({"", "", "1"}));
    EXPECT_TRUE(shared().ProxyLinkType.isEmpty());
    EXPECT_TRUE(shared().ProxyHost.isEmpty());
    // A window keeps the proxy it took; a window opened now takes none.
    EXPECT_TRUE(window->NMFTP1.usesProxy());
    frm000->item(QStringLiteral("N38"))->trigger();
    auto* next = qobject_cast<Tfmstk305*>(frm000->mdiArea()->activeSubWindow()->widget());
    EXPECT_FALSE(next->NMFTP1.usesProxy());
}

TEST_F(ProxyPanel, AFailingUpdateKeepsTheSharedStateAndCloses)
{
    // Without the table the write fails, so the box must report an error while ProxySettings keeps
    // its earlier empty LinkType.
    fmFnDb->ADOConnection1.exec(QStringLiteral("drop table Tolvane"));
    fill(true, "10.0.0.1", "2121");
    panel->Button4->click();
    ASSERT_EQ(boxes.texts(messages::Kind::Error).size(), 1);
    EXPECT_TRUE(saidInChinese(boxes.texts(messages::Kind::Error)[0])) << boxes.texts()[0].toStdString();
    EXPECT_TRUE(shared().ProxyLinkType.isEmpty());
    EXPECT_FALSE(panel->isVisible());
}

// The proxy choice as the setting writes it into the one row of `Tolvane`.
TEST_F(ProxyPanel, TheChoiceIsWrittenWithItsValuesBound)
{
    struct Case {
        tProxySettings choice;
        QStringList row;
    };
    // Quotes inside the values arrive unchanged, which shows they are bound and not spliced into
    // SQL text. An empty ProxyLinkType writes the cleared row whatever host and port it carries.
    const Case cases[] = {
        {{"2", "10.0.0.1", "2121"}, {"10.0.0.1", "2121", "2"}},
        {{"2", "it's.example", "21'21"}, {"it's.example", "21'21", "2"}},
        {{"", "10.0.0.1", "2121"}, {"", "", "1"}},
    };
    Database& db = fmFnDb->ADOConnection1;
    for (const Case& c : cases) {
        writeProxySettings(db, c.choice);
        EXPECT_EQ(tolvane(), c.row) << c.choice.ProxyHost.toStdString();
    }
    db.exec(QStringLiteral("drop table Tolvane"));
    // Called directly, a failed write throws DbError, whereas through the panel the same failure
    // becomes a box.
    EXPECT_THROW(writeProxySettings(db, {"2", "10.0.0.1", "2121"}), DbError);
}

}  // namespace
