#include "platform/date_field.h"
#include "shell/qt_translations.h"
#include "tests/support/screenshots.h"
#include "update/tfmstk308.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The words a date field's open calendar shows: its month, the months of its
// month menu and its weekday headings, in the order shown (the week numbers'
// corner first).
struct CalendarWords {
    QString month;
    QStringList months;
    QStringList weekdays;
};

CalendarWords wordsOf(const QCalendarWidget* calendar)
{
    CalendarWords words;
    const auto* monthButton = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    const auto* days = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (monthButton == nullptr || days == nullptr) return words;
    words.month = monthButton->text();
    if (const QMenu* menu = monthButton->menu())
        for (const QAction* a : menu->actions()) words.months << a->text();
    for (int column = 0; column < days->model()->columnCount(); ++column)
        words.weekdays << days->model()->index(0, column).data().toString();
    return words;
}

// Keeps the default locale of the process as it was.
class SystemLocale : public ::testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(before_); }

private:
    QLocale before_;
};

// Under an English system locale, the start-up makes the texts Qt draws from the
// locale Chinese: the calendar of the manual conversion's date field, opened by
// Alt+Down, names its months and weekdays in Chinese and starts its weeks on
// Sunday, as a calendar in Taiwan does.
TEST_F(SystemLocale, TheStartUpMakesTheCalendarSpeakChinese)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    {
        DateField english(QStringLiteral("起"), QDate(2026, 11, 16));
        english.show();
        english.dropButton()->click();
        ASSERT_EQ(wordsOf(english.calendar()).month, "November");  // the system's locale speaks English here
    }
    const std::unique_ptr<QTranslator> texts = speakTraditionalChinese();
    Tfmstk308 window;
    window.resize(1280, 1024);
    window.show();
    QApplication::setActiveWindow(&window);
    DateField* field = window.dtDate1;
    field->setDate(QDate(2026, 11, 16));
    field->setFocus();
    QTest::keyClick(field->edit(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(field->calendarShown());

    const CalendarWords words = wordsOf(field->calendar());
    EXPECT_EQ(words.month, "11月");
    EXPECT_EQ(words.months,
              QStringList({"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"}));
    EXPECT_EQ(words.weekdays, QStringList({"", "週日", "週一", "週二", "週三", "週四", "週五", "週六"}));

    // The window as the user sees it, its calendar open under the field.
    QImage screen = window.grab().toImage();
    QWidget* popup = field->calendar()->window();
    QPainter(&screen).drawImage(window.mapFromGlobal(popup->pos()), popup->grab().toImage());
    keepPicture(screen, QStringLiteral("manual_conversion_calendar_chinese"));
}

}  // namespace
