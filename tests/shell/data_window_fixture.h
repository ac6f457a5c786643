#pragma once

#include "platform/messages.h"
#include "tests/support/test_workdir.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <initializer_list>

class QComboBox;
class QMdiSubWindow;
class SpreadView;

// The program's permanent windows over a fresh database in a working folder of
// its own, with every message box recorded.
class DataWindowTest {
public:
    DataWindowTest();
    ~DataWindowTest();

    // Runs a menu item by its name ("N17").
    void trigger(const char* item);
    // A row of 證券別.
    void addSecurity(const QString& code, const QString& name);
    // A stock table with its days: date "yyyy/mm/dd", open, close, high, low, volume, 週別, 月別.
    struct Day {
        const char* date;
        double open, close, high, low, volume;
        int week, month;
    };
    void addDays(const QString& code, std::initializer_list<Day> days);
    QStringList watchList();
    // The child window that holds a form.
    QMdiSubWindow* childOf(QWidget* form);
    // The user's choice of a list item: selects it and runs its click handler.
    static void choose(QComboBox* box, const QString& text);
    // The user's tick in a grid's check cell.
    static void tick(SpreadView* view, int col, int row, bool ticked);

    TestWorkdir dir;
    messages::Recorder boxes;
};
