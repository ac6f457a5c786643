#include "waves/wave_choice.h"

#include <array>

namespace {

struct DirectionRow {
    const char* item;
    const char* code;
    ChartCursor first;   // before the first click
    ChartCursor second;  // before the second click
};

using C = ChartCursor;
// 指數高低 takes one click, so its second cursor is the hand.
constexpr std::array<DirectionRow, 2> kIndex{
    {{"上檔壓力", "U", C::Low, C::HandPoint}, {"下檔支撐", "D", C::High, C::HandPoint}}};
constexpr std::array<DirectionRow, 4> kChange{{{"反彈", "1", C::High, C::Low},
                                               {"回檔", "2", C::Low, C::High},
                                               {"多頭", "3", C::High, C::Rise},
                                               {"空頭", "4", C::Low, C::Down}}};
constexpr std::array<DirectionRow, 2> kGann{{{"反彈", "GU", C::High, C::Low}, {"回檔", "GD", C::Low, C::High}}};

struct KindRow {
    const char* item;
    const char* code;
    const DirectionRow* directions;
    int count;
};
const std::array<KindRow, 4> kKinds{{{"無", "", nullptr, 0},
                                     {"指數高低", "1", kIndex.data(), static_cast<int>(kIndex.size())},
                                     {"漲跌幅", "2", kChange.data(), static_cast<int>(kChange.size())},
                                     {"甘氐理論", "3", kGann.data(), static_cast<int>(kGann.size())}}};

const DirectionRow* directionRow(int kindItem, int directionItem)
{
    if (kindItem < 1 || kindItem >= static_cast<int>(kKinds.size())) return nullptr;
    const KindRow& kind = kKinds[static_cast<std::size_t>(kindItem)];
    if (directionItem < 0 || directionItem >= kind.count) return nullptr;
    return &kind.directions[directionItem];
}

}  // namespace

WaveChoice waveChoiceOf(const QString& kind, const QString& direction)
{
    if (kind == QLatin1String("1"))
        return direction == QLatin1String("U") ? WaveChoice::IndexResistance : WaveChoice::IndexSupport;
    if (kind == QLatin1String("2")) {
        if (direction == QLatin1String("1")) return WaveChoice::Rebound;
        if (direction == QLatin1String("2")) return WaveChoice::Pullback;
        if (direction == QLatin1String("3")) return WaveChoice::Bull;
        if (direction == QLatin1String("4")) return WaveChoice::Bear;
    }
    if (kind == QLatin1String("3")) {
        if (direction == QLatin1String("GU")) return WaveChoice::GannRebound;
        if (direction == QLatin1String("GD")) return WaveChoice::GannPullback;
    }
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
    for (int i = 0; const DirectionRow* row = directionRow(kindItem, i); ++i) items << QString::fromUtf8(row->item);
    return items;
}

std::optional<WaveCodes> waveCodesOf(int kindItem, int directionItem)
{
    const DirectionRow* row = directionRow(kindItem, directionItem);
    if (!row) return std::nullopt;
    return WaveCodes{QString::fromLatin1(kKinds[static_cast<std::size_t>(kindItem)].code),
                     QString::fromLatin1(row->code)};
}

ChartCursor waveCursor(int kindItem, int directionItem, int clickCount)
{
    const DirectionRow* row = directionRow(kindItem, directionItem);
    if (!row) return ChartCursor::HandPoint;
    if (clickCount == 0) return row->first;
    if (clickCount == 1) return row->second;
    return ChartCursor::HandPoint;
}
