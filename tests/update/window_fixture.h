#pragma once

#include "platform/messages.h"
#include "state/tfmstk998.h"
#include "store/fm_fn_db.h"
#include "tests/support/test_workdir.h"

#include <QDir>
#include <gtest/gtest.h>

// A working folder with the data module and the shared state, as at start-up,
// and a recorder that answers every message box.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fmFnDb = new TfmFnDb(QString::fromLatin1(kDatabaseFile));
        fmstk998 = new Tfmstk998;
    }
    void TearDown() override
    {
        delete fmstk998;
        fmstk998 = nullptr;
        delete fmFnDb;
        fmFnDb = nullptr;
    }
    qint64 count(const QString& sql)
    {
        auto st = fmFnDb->ADOConnection1.prepare(sql);
        st->step();
        const qint64 n = st->integer(0);
        st->reset();
        return n;
    }
    bool tableExists(const QString& name) { return fmFnDb->ADOConnection1.tableExists(name); }

    TestWorkdir dir;
    messages::Recorder boxes;
};
