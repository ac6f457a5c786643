/*
 * A date text box with a drop button and a popup calendar: the typed text is the field's value,
 * read through datetext::parse, and the calendar only writes a picked day back into it. F4 or
 * Alt+Down in the box or on the button, or a click on the button, opens the calendar below the
 * field; clicking or activating a day writes it and closes the popup.
 */
#include "platform/date_field.h"

#include "platform/date_text.h"
#include "platform/message_quote.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

DateField::DateField(const QString& label, const QDate& date, QWidget* parent)
    : QWidget(parent), label_(label), edit_(new QLineEdit(this)), drop_(new QToolButton(this)),
      popup_(new QFrame(this, Qt::Popup)), calendar_(new QCalendarWidget(popup_))
{
    // As wide as a date and its frame: a longer text scrolls inside.
    edit_->setFixedWidth(edit_->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00")) + 20);
    drop_->setArrowType(Qt::DownArrow);
    // A keyboard user reaches the calendar by Tab and Space, or Alt+Down and F4.
    drop_->setFocusPolicy(Qt::TabFocus);
    // Both children are watched, so the calendar keys work whether the box or the button has
    // focus.
    edit_->installEventFilter(this);
    drop_->installEventFilter(this);
    popup_->setFrameShape(QFrame::Box);
    auto* popupLayout = new QVBoxLayout(popup_);
    popupLayout->setContentsMargins(0, 0, 0, 0);
    popupLayout->addWidget(calendar_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    layout->addWidget(drop_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Focus given to the field goes to the text box.
    setFocusProxy(edit_);
    setDate(date);

    connect(drop_, &QToolButton::clicked, this, &DateField::showCalendar);
    // clicked serves the mouse; activated serves Enter or a double-click.
    connect(calendar_, &QCalendarWidget::clicked, this, &DateField::pick);
    connect(calendar_, &QCalendarWidget::activated, this, &DateField::pick);
}

QDate DateField::date() const { return datetext::parse(edit_->text()); }

void DateField::setDate(const QDate& date) { edit_->setText(datetext::format(date)); }

QString DateField::fault() const
{
    // An empty text means no fault; any text that does not parse to a valid date gets the message.
    if (date().isValid()) return {};
    return QStringLiteral("「%1」欄的%2不是有效的日期,請以 yyyy/mm/dd 輸入完整的年月日!")
        .arg(label_, messagetext::quote(edit_->text()));
}

bool DateField::calendarShown() const { return popup_->isVisible(); }

bool DateField::eventFilter(QObject* watched, QEvent* event)
{
    // The keys of Qt's own date edit.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is dropped, so Alt with the keypad's Down arrow still opens the
        // calendar.
        const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_F4 && held == Qt::NoModifier) ||
            (key->key() == Qt::Key_Down && held == Qt::AltModifier)) {
            showCalendar();
            // Returning true consumes the key, so the text box does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DateField::showCalendar()
{
    // The calendar opens on the typed day, so that a pick starts from what the field reads.
    if (const QDate typed = date(); typed.isValid()) calendar_->setSelectedDate(typed);
    // The popup is its own window, so it is placed in screen coordinates at the field's
    // bottom-left corner.
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
    // Focus moves to the calendar so the arrow keys move through its days.
    calendar_->setFocus();
}

void DateField::pick(const QDate& date)
{
    setDate(date);
    popup_->hide();
    // Focus goes back to the text box once the popup has closed.
    edit_->setFocus();
}
