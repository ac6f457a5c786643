#include "patterns/tfmstk006.h"
#include "platform/messages.h"
#include "shell/start_switches.h"
#include "shell/startup.h"
#include "shell/tfrm000.h"
#include "tests/support/test_workdir.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the program with the arguments and, once its event loop runs, the check;
// the program then ends. The result is the program's exit code.
int runWith(const QStringList& arguments, const std::function<void()>& check)
{
    QTimer::singleShot(0, qApp, [check] {
        check();
        QApplication::exit(0);
    });
    return runProgram(arguments);
}

// An item the menu keeps hidden, the menu that holds it, and the window its click opens.
struct HiddenItem {
    const char* item;
    const char* menu;
    const char* window;  // class of the new window; empty for the permanent explanation window
};
const HiddenItem kHiddenItems[] = {
    {"N3", "N1", "Tfrm001"},   {"N5", "N2", "Tfrm101"},       {"NPVIRR1", "N10", "Tfrm201"},
    {"N12", "N11", "Tfrm301"}, {"N14", "N13", "TfrmDbTrans"}, {"N49", "N48", "Tfmstk307"},
    {"N50", "N48", ""},        {"N67", "N48", "Tfmstk995"},   {"k4", "N16", "Tfmstk301"},
};

// Whether the user can reach the item: it shows in its menu, and that menu in its
// parent or on the menu bar, down the whole road.
bool reachable(const char* itemName, const char* menuName)
{
    QAction* item = frm000->item(QString::fromLatin1(itemName));
    QMenu* menu = frm000->submenu(QString::fromLatin1(menuName));
    if (!item->isVisible() || !item->isEnabled() || menu->actionGeometry(item).isEmpty()) return false;
    QAction* top = menu->menuAction();
    return top->isVisible() && !frm000->menuBar()->actionGeometry(top).isEmpty();
}

bool hasWindow(const char* className)
{
    for (QMdiSubWindow* child : frm000->mdiArea()->subWindowList())
        if (child->widget() && qstrcmp(child->widget()->metaObject()->className(), className) == 0) return true;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qstrcmp(window->metaObject()->className(), className) == 0) return true;
    return false;
}

TEST(StartSwitches, ReadsTheAllMenusSwitchAndKeepsWhatItDoesNotKnow)
{
    EXPECT_FALSE(parseStartSwitches({}).AllMenus);
    EXPECT_TRUE(parseStartSwitches({QStringLiteral("--all-menus")}).AllMenus);
    const StartSwitches typo = parseStartSwitches({QStringLiteral("--all-menu"), QStringLiteral("--all-menus")});
    EXPECT_TRUE(typo.AllMenus);
    EXPECT_EQ(typo.Unknown, QStringList{QStringLiteral("--all-menu")});
}

TEST(Startup, WithTheAllMenusSwitchEveryHiddenItemIsReachableAndOpensItsWindow)
{
    TestWorkdir dir;
    messages::Recorder boxes;
    const int rc = runWith({QStringLiteral("--all-menus")}, [] {
        for (const HiddenItem& h : kHiddenItems) {
            EXPECT_TRUE(reachable(h.item, h.menu)) << h.item;
            frm000->item(QString::fromLatin1(h.item))->trigger();
            if (*h.window)
                EXPECT_TRUE(hasWindow(h.window)) << h.item;
            else
                EXPECT_TRUE(fmstk006->isVisible()) << h.item;
        }
        // The items that show anyway are where they were.
        EXPECT_TRUE(reachable("K2", "N15"));
        EXPECT_TRUE(reachable("N68", "mnPrice"));
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

TEST(Startup, WithoutTheSwitchTheHiddenItemsStayHidden)
{
    TestWorkdir dir;
    messages::Recorder boxes;
    const int rc = runWith({}, [] {
        for (const HiddenItem& h : kHiddenItems) EXPECT_FALSE(reachable(h.item, h.menu)) << h.item;
        EXPECT_TRUE(reachable("K2", "N15"));
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST(Startup, AnUnknownArgumentIsNamedAndTheProgramGoesOn)
{
    TestWorkdir dir;
    messages::Recorder boxes;
    bool ran = false;
    EXPECT_EQ(runWith({QStringLiteral("--all-menu")}, [&ran] { ran = frm000 && frm000->isVisible(); }), 0);
    EXPECT_TRUE(ran);
    ASSERT_EQ(boxes.texts(messages::Kind::Warning).size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("--all-menu")));
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("--all-menus")));
}

// Under a file-size limit too small for the database (ulimit -f), the start is not
// ended by the signal the system sends for a write past the limit: the write fails
// as on a full disk, and the program says so in its box and ends as any failed
// start does. The program runs in a child process, which the signal would end.
TEST(Startup, AWritePastTheFileSizeLimitIsSaidInsteadOfEndingTheProgram)
{
    TestWorkdir dir;
    int said[2];
    ASSERT_EQ(pipe(said), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(said[0]);
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        messages::Recorder boxes;
        const int rc = runWith({}, [] {});
        const QByteArray text = QByteArray::number(rc) + '\n' + boxes.texts().join('\n').toUtf8();
        const bool written = write(said[1], text.constData(), static_cast<std::size_t>(text.size())) == text.size();
        _exit(written ? 0 : 2);
    }
    close(said[1]);
    QByteArray text;
    char buffer[4096];
    for (ssize_t n; (n = read(said[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(said[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(QString::fromUtf8(text), QStringLiteral("1\n磁碟空間不足,資料庫無法寫入。"));
}

TEST(Startup, QtsOwnDialogsSpeakTraditionalChinese)
{
    TestWorkdir dir;
    messages::Recorder boxes;
    QString cancel, save, during;
    runWith({}, [&] {
        QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
        cancel = buttons.button(QDialogButtonBox::Cancel)->text();
        save = buttons.button(QDialogButtonBox::Save)->text();
        during = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    });
    EXPECT_EQ(cancel, QStringLiteral("取消"));
    EXPECT_EQ(save, QStringLiteral("儲存"));
    EXPECT_EQ(during, QStringLiteral("列印"));
    // The translation goes with the run: what follows it speaks Qt's own English again.
    EXPECT_EQ(QCoreApplication::translate("QPrintPreviewDialog", "Print"), QStringLiteral("Print"));
}

}  // namespace
