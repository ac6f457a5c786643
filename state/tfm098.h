#pragma once

#include <QString>
#include <QStringList>

class TextGrid;

// Small routines that several windows share.
class Tfm098 {
public:
    // The month part of "yyyy/mm/dd" as written ("05" of 2002/05/13, "5" of 2002/5/3);
    // empty when no second "/" follows the month.
    static QString MonthOfDate(const QString& date);

    // The index of the first item whose first n characters equal the code exactly;
    // 0 when no item matches.
    static int FindComboItemByCode(const QStringList& items, const QString& code, int n);
    template <class List>
    static int FindComboItemByCode(const List& list, const QString& code, int n)
    {
        QStringList items;
        for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
        return FindComboItemByCode(items, code, n);
    }

    // Every cell white, the active row aqua.
    static void HighlightGridRow(TextGrid& grid);
};

extern Tfm098* fm098;
