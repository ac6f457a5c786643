/*
 * Gives the windows' controls the click behaviour the header describes: RadioGroup keeps its own
 * index and runs onClick itself, onCheckClick and onComboClick connect handlers to toggled and
 * activated, and the list helpers fill or refill combo boxes while keeping what they showed.
 * keepWordsWhole builds label text that breaks only between the words given.
 */
#include "platform/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent, Qt::Orientation orientation)
    : QGroupBox(caption, parent)
{
    // The layout, made with this group as parent, becomes the group's layout that setItems reaches
    // through layout().
    if (orientation == Qt::Vertical)
        new QVBoxLayout(this);
    else
        new QHBoxLayout(this);
    setItems(items);
}

void RadioGroup::setItems(const QStringList& items)
{
    for (QRadioButton* b : buttons_) delete b;
    buttons_.clear();
    // The index resets without calling onClick.
    index_ = -1;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        layout()->addWidget(b);
        b->show();  // a button added to a group already on screen shows with it
        buttons_.push_back(b);
        // Button i calls setItemIndex(i), so a click runs onClick only when the index changes.
        connect(b, &QRadioButton::clicked, this, [this, i] { setItemIndex(i); });
    }
}

void RadioGroup::setItemIndex(int index)
{
    // -1 is accepted and leaves the buttons as they are; any other out-of-range index does
    // nothing.
    if (index < -1 || index >= count()) return;
    // The button is checked before the equality test, so it shows checked even when the index
    // already matched.
    if (index >= 0) buttons_[index]->setChecked(true);
    if (index == index_) return;
    index_ = index;
    if (onClick) onClick();
}

void RadioGroup::selectAndClick(int index)
{
    // setItemIndex would return early on the same index, so the handler is called here directly.
    if (index == index_) {
        if (onClick) onClick();
    } else {
        setItemIndex(index);
    }
}

QString RadioGroup::itemText(int index) const
{
    return index >= 0 && index < count() ? buttons_[index]->text() : QString();
}

void onCheckClick(QCheckBox* box, std::function<void()> handler)
{
    QObject::connect(box, &QCheckBox::toggled, box, [h = std::move(handler)](bool) { h(); });
}

void onComboClick(QComboBox* box, std::function<void()> handler)
{
    // activated comes only from the user, never from setCurrentIndex in code.
    QObject::connect(box, &QComboBox::activated, box, [h = std::move(handler)](int) { h(); });
}

QComboBox* editableList(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

void fillRangeListsWith(QComboBox* begin, QComboBox* end, const QStringList& dates)
{
    for (QComboBox* list : {begin, end}) {
        list->clear();
        list->addItems(dates);
    }
    begin->setCurrentIndex(dates.isEmpty() ? -1 : 0);
    // With three dates the begin list chooses 0 and the end list 2; with none, -1.
    end->setCurrentIndex(static_cast<int>(dates.size()) - 1);
}

void refillKeepingChoices(std::initializer_list<QComboBox*> lists, const std::function<QString(const QString&)>& keyOf,
                          const std::function<void()>& refill)
{
    const auto key = [&keyOf](const QString& text) { return keyOf ? keyOf(text) : text; };
    QStringList shown;
    // The texts are taken before the refill, which may clear the lists.
    for (const QComboBox* list : lists) shown << list->currentText();
    refill();
    // shown holds one text per list, in the same order, so both are walked together.
    auto text = shown.cbegin();
    for (QComboBox* list : lists) {
        const QString& was = *text++;
        if (was.isEmpty()) continue;
        int at = 0;
        while (at < list->count() && key(list->itemText(at)) != key(was)) ++at;
        if (at == list->count()) at = -1;
        list->setCurrentIndex(at);
        // setCurrentIndex(-1) clears an editable list's text, so the typed text is put back.
        if (at < 0 && list->isEditable()) list->setEditText(was);
    }
}

QString keepWordsWhole(const QStringList& words)
{
    constexpr QChar kWordJoiner(0x2060);
    QString text;
    for (const QString& word : words)
        for (qsizetype i = 0; i < word.size(); ++i) {
            // Between two characters of the word; a surrogate pair stays one character.
            if (i > 0 && !word[i].isLowSurrogate()) text += kWordJoiner;
            text += word[i];
        }
    return text;
}
