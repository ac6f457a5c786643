#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

class QCalendarWidget;
class QFrame;
class QLineEdit;
class QToolButton;

// A date the user types or picks from a drop-down calendar. The field keeps the
// text as typed, so that every part of the date, the year included, is the user's
// own: date() reads the whole text ("yyyy/mm/dd", also "yyyy/m/d" or "yyyy-mm-dd",
// in ASCII or full-width digits) and is invalid for any other text, which the
// window refuses in the words of fault() rather than reading a date the user did
// not write. Alt+Down and F4, in the field or on its drop button, open the
// calendar, as in Qt's own date edit.
class DateField : public QWidget {
    Q_OBJECT
public:
    // The label names the field in its refusal.
    DateField(const QString& label, const QDate& date, QWidget* parent = nullptr);

    QDate date() const;
    void setDate(const QDate& date);
    // Empty when the text is a date; else why it is none, naming the field.
    [[nodiscard]] QString fault() const;

    QLineEdit* edit() const { return edit_; }
    QToolButton* dropButton() const { return drop_; }
    QCalendarWidget* calendar() const { return calendar_; }
    bool calendarShown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCalendar();
    void pick(const QDate& date);

    QString label_;
    QLineEdit* edit_;
    QToolButton* drop_;
    QFrame* popup_;
    QCalendarWidget* calendar_;
};
