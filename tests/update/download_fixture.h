#pragma once

#include "platform/messages.h"
#include "shell/startup.h"
#include "shell/tfrm000.h"
#include "store/fm_fn_db.h"
#include "tests/support/screenshots.h"
#include "tests/update/box_picture.h"
#include "tests/update/served_days_fixture.h"

#include <QApplication>
#include <QMessageBox>

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <functional>

// The program as started over a working folder and a data server with a generated data set.
class DownloadTest : public ServedDaysTest {
protected:
    void SetUp() override
    {
        ServedDaysTest::SetUp();
        if (HasFatalFailure()) return;
        createPermanentWindows();
    }
    void TearDown() override { destroyPermanentWindows(); }

    void storeIndexDays(const QStringList& isoDays) { ServedDaysTest::storeIndexDays(fmFnDb->ADOConnection1, isoDays); }
    QStringList indexDays() { return ServedDaysTest::indexDays(fmFnDb->ADOConnection1); }
    template <class Window>
    Window* open(const char* item)
    {
        frm000->item(QString::fromLatin1(item))->trigger();
        QMdiSubWindow* sub = frm000->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<Window*>(sub->widget()) : nullptr;
    }
    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QStringList dayFolder() { return QDir(QStringLiteral("Doc3")).entryList(QDir::Files, QDir::Name); }
    // Every status text in the order shown.
    static void recordStatus(QStatusBar* bar, QStringList* texts)
    {
        QObject::connect(bar, &QStatusBar::messageChanged, bar, [texts](const QString& t) {
            if (!t.isEmpty()) texts->append(t);
        });
    }

    messages::Recorder boxes;
};

// Answers every box as the recorder does, and first lets a test look at the window
// the box stands over.
class BoxWatch : public messages::Recorder {
public:
    explicit BoxWatch(std::function<void(const messages::Shown&)> look) : look_(std::move(look)) {}
    messages::Answer answer(const messages::Shown& shown) override
    {
        look_(shown);
        return Recorder::answer(shown);
    }

private:
    std::function<void(const messages::Shown&)> look_;
};
