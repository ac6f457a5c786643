#include "platform/date_field.h"
#include "tests/support/screenshots.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

// The drop-down calendar opens on the typed day, and the day picked there is the
// field's whole date, its year included.
TEST(DateField, TheCalendarOpensOnTheTypedDayAndAPickFillsTheField)
{
    DateField field(QStringLiteral("起"), QDate(2026, 12, 16));
    field.show();
    EXPECT_EQ(field.edit()->text(), "2026/12/16");
    field.setFocus();
    QTest::keyClick(field.edit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field.edit(), QStringLiteral("2002/11/3"));
    field.dropButton()->click();
    ASSERT_TRUE(field.calendarShown());
    EXPECT_EQ(field.calendar()->selectedDate(), QDate(2002, 11, 3));
    keepPicture(field.calendar()->window(), QStringLiteral("date_field_calendar"));

    auto* days = field.calendar()->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_FALSE(field.calendarShown());
    EXPECT_EQ(field.edit()->text(), "2002/11/04");
    EXPECT_EQ(field.date(), QDate(2002, 11, 4));
    EXPECT_TRUE(field.fault().isEmpty());
}

// A keyboard user opens the calendar as in Qt's own date edit: Alt+Down or F4 in
// the field, or Tab to the drop button and Space, Alt+Down or F4 there.
TEST(DateField, TheKeysOfADateEditOpenTheCalendar)
{
    QWidget window;
    auto* field = new DateField(QStringLiteral("起"), QDate(2026, 12, 16), &window);
    window.show();
    QApplication::setActiveWindow(&window);
    const struct {
        const char* name;
        bool onButton;
        Qt::Key key;
        Qt::KeyboardModifiers held;
    } cases[] = {
        {"Alt+Down in the field", false, Qt::Key_Down, Qt::AltModifier},
        {"F4 in the field", false, Qt::Key_F4, Qt::NoModifier},
        {"Space on the button", true, Qt::Key_Space, Qt::NoModifier},
        {"Alt+Down on the button", true, Qt::Key_Down, Qt::AltModifier},
        {"F4 on the button", true, Qt::Key_F4, Qt::NoModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->setFocus();
        ASSERT_TRUE(field->edit()->hasFocus());
        if (c.onButton) {
            QTest::keyClick(field->edit(), Qt::Key_Tab);
            ASSERT_TRUE(field->dropButton()->hasFocus());
        }
        QWidget* keys = c.onButton ? static_cast<QWidget*>(field->dropButton()) : field->edit();
        QTest::keyClick(keys, c.key, c.held);
        ASSERT_TRUE(field->calendarShown());
        EXPECT_EQ(field->calendar()->selectedDate(), QDate(2026, 12, 16));
        field->calendar()->window()->hide();
    }
    // Down alone, or with another key held, leaves the field's text to edit.
    for (const Qt::KeyboardModifiers held :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        field->setFocus();
        QTest::keyClick(field->edit(), Qt::Key_Down, held);
        EXPECT_FALSE(field->calendarShown());
    }
}

// A date typed in a Chinese input method's full-width mode is the field's date.
TEST(DateField, AFullWidthDateIsReadAsTheDate)
{
    DateField field(QStringLiteral("起"), QDate(2026, 12, 16));
    field.show();
    for (const QString& typed : {QStringLiteral("２０２５/１２/０８"), QStringLiteral("２０２５／１２／０８")}) {
        field.edit()->clear();
        typeText(field.edit(), typed);
        EXPECT_EQ(field.edit()->text(), typed);
        EXPECT_EQ(field.date(), QDate(2025, 12, 8)) << typed.toStdString();
        EXPECT_TRUE(field.fault().isEmpty()) << field.fault().toStdString();
        field.dropButton()->click();
        EXPECT_EQ(field.calendar()->selectedDate(), QDate(2025, 12, 8));
        field.calendar()->window()->hide();
    }
}

// A text that is no whole date reads as no date, and the refusal names the field
// and quotes the text.
TEST(DateField, ATextThatIsNoWholeDateIsRefusedInWords)
{
    DateField field(QStringLiteral("迄"), QDate(2026, 12, 16));
    for (const char* typed : {"2002/02/30", "2002/12", "20021208", "2002/12/08x", ""}) {
        field.edit()->setText(QString::fromUtf8(typed));
        EXPECT_FALSE(field.date().isValid()) << typed;
        EXPECT_EQ(field.fault(),
                  QStringLiteral("「迄」欄的「%1」不是有效的日期,請以 yyyy/mm/dd 輸入完整的年月日!").arg(typed));
    }
}
