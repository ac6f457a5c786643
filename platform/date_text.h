#pragma once

#include <QDate>
#include <QString>
#include <algorithm>
#include <array>
#include <compare>
#include <string_view>

// The program's date texts are "yyyy/mm/dd"; the database keeps ISO "yyyy-mm-dd".
// Every conversion goes through here, never through the locale's date format.
namespace datetext {

// A date or a part of one typed in a Chinese input method's full-width mode, its
// digits, "／" and "－" written as the ASCII ones; every other character as typed.
QString foldFullWidth(const QString& text);

// "yyyy/mm/dd" with zero-padded month and day.
QString format(const QDate& date);

// Reads "yyyy/m/d" or "yyyy/mm/dd" (and "yyyy-mm-dd"); an invalid QDate otherwise.
// Every date the user types is read here, so its digits, "/" and "-" may also be
// the full-width ones (foldFullWidth: "２０２５／１２／０８").
QDate parse(const QString& text);

// Reads "yyyymmdd" as well as the slash forms, in ASCII alone: the header date of
// a day file, which is read as the server wrote it.
QDate parseCompactOrSlash(const QString& text);

// Database form and back.
// Whether the bytes are exactly the ISO text ("yyyy-mm-dd") of a real day of the
// years 1 to 9999.
bool isIsoDay(std::string_view text);
QString toIso(const QDate& date);
QString isoFromText(const QString& slashText);  // empty when the text is no date
QString textFromIso(const QString& iso);        // the text unchanged when it is no ISO date
// The text of a stored day that isIsoDay accepted: "yyyy-mm-dd" becomes "yyyy/mm/dd".
QString textOfIsoDay(std::string_view isoDay);
// The same text as its ten bytes, for a writer that needs no QString.
std::array<char, 10> bytesOfIsoDay(std::string_view isoDay);

// The ten bytes of a day that isIsoDay accepted, kept by value: whole tables of
// stored days are held while they are read, and a string each would cost more.
class IsoDay {
public:
    IsoDay() = default;
    explicit IsoDay(std::string_view checked) { std::copy_n(checked.data(), bytes_.size(), bytes_.data()); }
    std::string_view view() const { return {bytes_.data(), bytes_.size()}; }
    auto operator<=>(const IsoDay&) const = default;

private:
    std::array<char, 10> bytes_{};
};

// Adds (or with a negative count subtracts) days to a date text; empty when invalid.
QString addDays(const QString& text, int days);

// Orders two date texts by date; invalid texts sort first.
int compare(const QString& a, const QString& b);

}  // namespace datetext
