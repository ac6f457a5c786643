/*
 * Holds the wave page's kind and direction items in tables, with each direction row carrying the
 * cursors for its first and second click. directionRow maps the radio groups' indexes onto these
 * rows, and the item lists, the selection and the cursor all come from it. Adding a row therefore
 * changes all of them together. waveChoiceOf maps a kind and direction to a WaveChoice without
 * using the tables.
 */
#include "waves/wave_choice.h"

#include <array>

namespace {

using Direction = WaveAnalysisDirection;
using Kind = WaveAnalysisKind;

// One radio item: its text, the direction it selects, and the cursors shown before each click.
struct DirectionRow {
    const char* item;
    Direction direction;
    ChartCursor first;   // before the first click
    ChartCursor second;  // before the second click
};

using C = ChartCursor;
// 指數高低 takes one click, so its second cursor is the hand.
constexpr std::array<DirectionRow, 2> kIndex{{{"上檔壓力", Direction::Resistance, C::Low, C::HandPoint},
                                              {"下檔支撐", Direction::Support, C::High, C::HandPoint}}};
// The order here is the order of the rdsUD items, so direction item 2 of 漲跌幅 is 多頭.
constexpr std::array<DirectionRow, 4> kChange{{{"反彈", Direction::Rebound, C::High, C::Low},
                                               {"回檔", Direction::Pullback, C::Low, C::High},
                                               {"多頭", Direction::Bull, C::High, C::Rise},
                                               {"空頭", Direction::Bear, C::Low, C::Down}}};
// 甘氐理論 offers only the first two change directions, with the same cursors.
constexpr std::array<DirectionRow, 2> kGann{
    {{"反彈", Direction::Rebound, C::High, C::Low}, {"回檔", Direction::Pullback, C::Low, C::High}}};

// A kind item with a pointer into its direction table and that table's length. None has no table
// and a count of 0.
struct KindRow {
    const char* item;
    Kind kind;
    const DirectionRow* directions;
    int count;
};
// Indexed by the rdsType item. Row 0 is "無", so kind item i is kKinds[i].
const std::array<KindRow, 4> kKinds{{{"無", Kind::None, nullptr, 0},
                                     {"指數高低", Kind::IndexHighLow, kIndex.data(), static_cast<int>(kIndex.size())},
                                     {"漲跌幅", Kind::Change, kChange.data(), static_cast<int>(kChange.size())},
                                     {"甘氐理論", Kind::Gann, kGann.data(), static_cast<int>(kGann.size())}}};

// Gives null for kind item 0, for a kind outside the table, and for a direction index past the
// kind's count. For example, (3, 2) is null because 甘氐理論 has two directions.
const DirectionRow* directionRow(int kindItem, int directionItem)
{
    if (kindItem < 1 || kindItem >= static_cast<int>(kKinds.size())) return nullptr;
    const KindRow& kind = kKinds[static_cast<std::size_t>(kindItem)];
    if (directionItem < 0 || directionItem >= kind.count) return nullptr;
    return &kind.directions[directionItem];
}

}  // namespace

// Under 指數高低, every direction except Resistance becomes IndexSupport. Under 漲跌幅, the two index
// directions give None. Under 甘氐理論, only Rebound and Pullback count.
WaveChoice waveChoiceOf(WaveAnalysisKind kind, WaveAnalysisDirection direction)
{
    switch (kind) {
    case Kind::None: return WaveChoice::None;
    case Kind::IndexHighLow:
        return direction == Direction::Resistance ? WaveChoice::IndexResistance : WaveChoice::IndexSupport;
    case Kind::Change:
        switch (direction) {
        case Direction::Rebound: return WaveChoice::Rebound;
        case Direction::Pullback: return WaveChoice::Pullback;
        case Direction::Bull: return WaveChoice::Bull;
        case Direction::Bear: return WaveChoice::Bear;
        case Direction::Resistance:
        case Direction::Support: return WaveChoice::None;
        }
        return WaveChoice::None;
    case Kind::Gann:
        if (direction == Direction::Rebound) return WaveChoice::GannRebound;
        if (direction == Direction::Pullback) return WaveChoice::GannPullback;
        return WaveChoice::None;
    }
    // Reached only for a kind outside the listed enumerators.
    return WaveChoice::None;
}

QStringList waveKindItems()
{
    QStringList items;
    for (const KindRow& k : kKinds) items << QString::fromUtf8(k.item);
    return items;
}

QStringList waveDirectionItems(int kindItem)
{
    QStringList items;
    // Stops at the first index that directionRow rejects. Kind 0 or an unknown kind therefore
    // gives an empty list.
    for (int i = 0; const DirectionRow* row = directionRow(kindItem, i); ++i) items << QString::fromUtf8(row->item);
    return items;
}

std::optional<WaveSelection> waveSelectionOf(int kindItem, int directionItem)
{
    const DirectionRow* row = directionRow(kindItem, directionItem);
    if (!row) return std::nullopt;
    // A valid row implies kindItem is 1 to 3, so this index into kKinds is in range.
    return WaveSelection{kKinds[static_cast<std::size_t>(kindItem)].kind, row->direction};
}

// Counts 0 and 1 take the row's two cursors. An invalid selection, or any other count, shows the
// pointing hand.
ChartCursor waveCursor(int kindItem, int directionItem, int clickCount)
{
    const DirectionRow* row = directionRow(kindItem, directionItem);
    if (!row) return ChartCursor::HandPoint;
    if (clickCount == 0) return row->first;
    if (clickCount == 1) return row->second;
    return ChartCursor::HandPoint;
}
