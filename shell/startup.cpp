#include "shell/startup.h"

#include "indicators/tfmstk002.h"
#include "indicators/tfmstk003.h"
#include "indicators/tfmstk008.h"
#include "patterns/tfmstk006.h"
#include "platform/messages.h"
#include "shell/qt_translations.h"
#include "shell/start_switches.h"
#include "shell/subsystems.h"
#include "shell/tfrm000.h"
#include "shell/window_catalog.h"
#include "signals/tfmstk010.h"
#include "state/tfm098.h"
#include "state/tfmstk998.h"
#include "store/fm_fn_db.h"
#include "waves/tfmstk997.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <csignal>
#include <exception>

void createPermanentWindows()
{
    frm000 = new Tfrm000;
    fm098 = new Tfm098;
    fmFnDb = new TfmFnDb(QString::fromLatin1(kDatabaseFile));
    fmstk998 = new Tfmstk998;
    fmstk997 = new Tfmstk997;
    fmstk002 = new Tfmstk002(frm000);
    fmstk010 = new Tfmstk010(frm000);
    fmstk006 = new Tfmstk006(frm000);
    fmstk003 = new Tfmstk003(frm000);
    fmstk008 = new Tfmstk008(frm000);
    for (QWidget* w : std::initializer_list<QWidget*>{fmstk002, fmstk010, fmstk006, fmstk003, fmstk008})
        w->setWindowFlag(Qt::Window);
    attachSubsystems();
    connectWindowCatalog(*frm000);
}

void destroyPermanentWindows()
{
    delete frm000;  // its child windows and the permanent windows go with it
    frm000 = nullptr;
    fmstk002 = nullptr;
    fmstk010 = nullptr;
    fmstk006 = nullptr;
    fmstk003 = nullptr;
    fmstk008 = nullptr;
    delete fmstk997;
    fmstk997 = nullptr;
    delete fmFnDb;
    fmFnDb = nullptr;
    delete fm098;
    fm098 = nullptr;
    delete fmstk998;
    fmstk998 = nullptr;
}

int runProgram(const QStringList& arguments)
{
    // A write past the file-size limit (ulimit -f) would end the program unannounced,
    // in the middle of whatever it was writing; ignored, the write fails as on a full
    // disk and the program says so and keeps what it had stored.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::unique_ptr<QTranslator> qtTexts = speakTraditionalChinese();
    const StartSwitches switches = parseStartSwitches(arguments);
    if (!switches.Unknown.isEmpty())
        messages::warning(QStringLiteral("不認識的啟動參數: %1\n可用的參數: %2")
                              .arg(switches.Unknown.join(QLatin1Char(' ')), QLatin1String(kAllMenusSwitch)));
    try {
        createPermanentWindows();
    } catch (const std::exception& e) {
        messages::error(messages::failureText(e));
        destroyPermanentWindows();
        return 1;
    }
    if (switches.AllMenus) frm000->showHiddenItems();
    // Without a window manager a maximise request is not honoured: fill the screen first.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) frm000->setGeometry(screen->availableGeometry());
    frm000->showMaximized();
    const int rc = QApplication::exec();
    destroyPermanentWindows();
    return rc;
}
