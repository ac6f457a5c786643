#pragma once

#include <QGroupBox>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QVBoxLayout;

// Control behaviour the windows rely on: choosing a radio group's item or ticking a
// check box from code runs its click handler (when the value changes), while
// choosing a combo box's item from code does not: combo handlers run only for the
// user's choice or when the code calls them ("select and click").

// A radio group: a framed column (or row) of radio buttons with one item index.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr,
               Qt::Orientation orientation = Qt::Vertical);
    int itemIndex() const { return index_; }
    // Runs the click handler when the index changes, as a user's click would.
    void setItemIndex(int index);
    // Selects the item and runs the click handler even when the item was already
    // selected: what "select and click" asks of a radio group.
    void selectAndClick(int index);
    QString itemText(int index) const;
    // Replaces the items: none is selected afterwards and no click handler runs.
    void setItems(const QStringList& items);
    int count() const { return static_cast<int>(buttons_.size()); }
    QRadioButton* button(int index) const { return buttons_.at(index); }
    std::function<void()> onClick;

private:
    std::vector<QRadioButton*> buttons_;
    int index_ = -1;
};

// The check box's click handler runs on every change of its state, from the user or from code.
void onCheckClick(QCheckBox* box, std::function<void()> handler);
// The combo box's click handler runs only on the user's choice.
void onComboClick(QComboBox* box, std::function<void()> handler);

// A combo box the user may type into; typing adds no item.
QComboBox* editableList(QWidget* parent);

// The same dates, given, into a range's begin and end lists (the windows'
// `FillDateLists` read a stock's dates and then call this): the first chosen in the
// begin list, the last in the end list; both empty and unchosen without dates.
void fillRangeListsWith(QComboBox* begin, QComboBox* end, const QStringList& dates);

// Runs `refill` over the lists, then shows in each what it showed before, chosen
// or typed: the item that `keyOf` reads as the same (the item of the same text
// when `keyOf` is empty), when the list still holds one, else, in a list the user
// may type into, the typed text. A list that showed nothing keeps what the refill
// chose.
void refillKeepingChoices(std::initializer_list<QComboBox*> lists, const std::function<QString(const QString&)>& keyOf,
                          const std::function<void()>& refill);
inline void refillKeepingChoices(std::initializer_list<QComboBox*> lists, const std::function<void()>& refill)
{
    refillKeepingChoices(lists, {}, refill);
}

// A text for a word-wrapped label that breaks its lines only between the words
// given: Chinese text may otherwise break between any two characters, splitting
// a word such as "型態". The characters of each word are held together by word
// joiners (U+2060), which show as nothing.
QString keepWordsWhole(const QStringList& words);
