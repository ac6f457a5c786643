#pragma once

#include "platform/number_text.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The text grid behind every grid of the program: cells addressed by (column, row),
// row 0 the column headings and column 0 the row headings, text in every cell.
// It works with no widget at all; a GridModel shows it in a Qt view.
//
// A cell is written either as text or as a number together with the form of its
// text (fixed decimals, signed or not, or the shortest text). Worksheets write numbers by the
// hundred thousand and read few of them as text, so a number cell makes its text
// only when it is read as text, and gives the number that text reads as without
// making it. Either way every reader sees what the text alone would show.
//
// Cells are kept column by column, and rows dropped by a lower row count keep
// their storage for the next rise: a worksheet refilled bar by bar reuses it.
// A grid belongs to one thread: reading a number cell may keep what it worked out.
class TextGrid {
public:
    using Rgb = std::uint32_t;  // 0xRRGGBB
    static constexpr Rgb White = 0xFFFFFF;
    static constexpr Rgb Aqua = 0x00FFFF;

    // Told of every change so that a view can follow; the grid owns no observer.
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void gridReshaped() = 0;
        virtual void cellsChanged(int col1, int row1, int col2, int row2) = 0;
        // The grid is going: from now on the observer must not touch it.
        virtual void gridDestroyed() {}
    };

    TextGrid(int maxCols = 0, int maxRows = 0);

    int maxCols() const { return cols_; }
    int maxRows() const { return rows_; }
    // Counts exclude the heading row and column; shrinking drops the cells beyond.
    void setMaxCols(int count);
    void setMaxRows(int count);

    // Reading outside the grid gives "" and writing outside is ignored.
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    // The same text as UTF-8, for code that reads and writes cells by the thousand.
    // The view reads the cell in place: it stays valid until that cell is written
    // again or the grid's shape changes.
    std::string_view cellUtf8(int col, int row) const;
    void setCellUtf8(int col, int row, std::string_view text);
    // A number whose text is numtext::formatFixed(value, decimals), or
    // numtext::shortest(value); a value that is not finite leaves the cell empty.
    void setCellFixed(int col, int row, double value, int decimals)
    {
        setNumber(col, row, value, static_cast<unsigned char>(Cell::kFixed + std::clamp(decimals, 0, 9)));
    }
    void setCellShortest(int col, int row, double value) { setNumber(col, row, value, Cell::kShortest); }
    // The same, giving the number the cell's text reads as (numtext::fixedValue,
    // numtext::shortestValue; NaN for an empty cell): a computation that goes on from
    // its written results needs it, and the cell keeps it, so that reading the cell
    // need not work it out again.
    double setCellFixedReadBack(int col, int row, double value, int decimals)
    {
        const double read = numtext::fixedValue(value, decimals);
        setNumber(col, row, read,
                  static_cast<unsigned char>(Cell::kFixed + std::clamp(decimals, 0, 9)) | Cell::kReadBack);
        return read;
    }
    double setCellShortestReadBack(int col, int row, double value)
    {
        const double read = numtext::shortestValue(value);
        setNumber(col, row, read, Cell::kShortest | Cell::kReadBack);
        return read;
    }
    // A number that its fixed text reads as already (numtext::fixedValue gives it
    // back unchanged, as it does for any number it gave): kept as it is, with
    // nothing worked out, for a caller that holds such numbers by the thousand.
    void setCellFixedAsRead(int col, int row, double value, int decimals)
    {
        setNumber(col, row, value,
                  static_cast<unsigned char>(Cell::kFixed + std::clamp(decimals, 0, 9)) | Cell::kReadBack);
    }
    // The fixed text of the value's magnitude after a sign of the value's own: "+"
    // above zero, "-" below and a blank for zero, as a change is stated ("+2.50",
    // "-4.55", " 0.00").
    void setCellSignedFixed(int col, int row, double value, int decimals)
    {
        setNumber(col, row, value, static_cast<unsigned char>(Cell::kSignedFixed + std::clamp(decimals, 0, 9)));
    }
    // The same, giving the number that text reads as (NaN for an empty cell), which
    // the cell keeps where it may stand in for the number written.
    double setCellSignedFixedReadBack(int col, int row, double value, int decimals)
    {
        decimals = std::clamp(decimals, 0, 9);
        const auto form = static_cast<unsigned char>(Cell::kSignedFixed + decimals);
        const double read = Cell::signedFixedRead(value, decimals);
        setNumber(col, row, Cell::signedFixedKept(value, read), Cell::signedFixedForm(form, value, read));
        return read;
    }
    // The number that setCellSignedFixed's text of `value` reads as.
    static double signedFixedNumber(double value, int decimals)
    {
        return Cell::signedFixedRead(value, std::clamp(decimals, 0, 9));
    }
    // The cell's text read as numtext::parseUtf8 reads it: nullopt for an empty or
    // unreadable text and outside the grid.
    std::optional<double> cellNumber(int col, int row) const
    {
        return inside(col, row) ? unlessNan(cells_[index(col, row)].number()) : std::nullopt;
    }
    // cellNumber of the rows from `firstRow` on of one column, as many as `out`
    // holds, with `missing` for a cell without a number: a column in one pass.
    // With `decimals`, each number as its fixed text of that many decimals reads
    // (numtext::roundTo); a cell written in that very form reads so already.
    void cellNumbers(int col, int firstRow, std::span<double> out, double missing,
                     std::optional<int> decimals = std::nullopt) const;
    // Empties every data cell (headings kept) without changing the counts.
    void clearData();

    // A centred check-box cell: its text reads "1" when ticked and "0" when not.
    void setCheckCell(int col, int row, bool checked);
    bool isCheckCell(int col, int row) const;
    bool isChecked(int col, int row) const { return cellUtf8(col, row) == "1"; }

    Rgb backColor(int col, int row) const;
    void setBackColor(int col, int row, Rgb color);
    // A block from (col1, row1) to (col2, row2), both inclusive.
    void setBlockBackColor(int col1, int row1, int col2, int row2, Rgb color);

    int activeCol() const { return activeCol_; }
    int activeRow() const { return activeRow_; }
    void setActiveCell(int col, int row);

    int colWidth(int col) const;
    void setColWidth(int col, int width);

    void setObserver(Observer* observer) { observer_ = observer; }

private:
    // One cell in 16 bytes: a text of up to 15 bytes in place, a longer one in a
    // string of its own, or a number (a double) with the form of its text. The last
    // byte tells which, and marks a check-box cell.
    class Cell {
    public:
        Cell() noexcept {}  // not defaulted: a defaulted one would zero the bytes too
        Cell(const Cell& other) { copyFrom(other); }
        Cell(Cell&& other) noexcept { takeFrom(other); }
        Cell& operator=(const Cell& other);
        Cell& operator=(Cell&& other) noexcept;
        ~Cell() { dropLong(); }

        bool isNumber() const { return kind() >= kFixed; }
        // The text of a text cell ("" for a number cell).
        std::string_view text() const
        {
            if (kind() == kLong) return *longText();
            return isNumber() ? std::string_view() : std::string_view(bytes_, kind());
        }
        // The text of a number cell, written into `out`; gives its length.
        std::size_t numberText(char (&out)[numtext::kTextCapacity]) const;
        // Turns a number cell into a text cell that holds the number's text.
        void makeText();
        // What the cell's text reads as, NaN when it reads as no number (a number
        // cell holds finite numbers only); a number cell keeps the number worked out.
        double number()
        {
            if (tag_ & kReadBack) return value();
            return isNumber() ? readBack() : readText();
        }
        // The number rounded as its fixed text of `decimals` decimals reads; a cell
        // of that very form holds it so already.
        double roundedNumber(int decimals)
        {
            const double n = number();
            if (std::isnan(n) || kind() == kFixed + decimals) return n;
            return numtext::fixedValue(n, decimals);
        }
        void setText(std::string_view text);
        // `form`: kFixed + decimals, kShortest or kSignedFixed + decimals, with
        // kReadBack when the value is what its text reads as.
        void setNumber(double value, unsigned char form)
        {
            if (!std::isfinite(value) || kind() == kLong) [[unlikely]]
                return setUnusualNumber(value, form);
            std::memcpy(bytes_, &value, sizeof value);
            tag_ = (tag_ & kCheck) | form;
        }
        void clear()
        {
            dropLong();
            tag_ = 0;
        }
        bool isCheck() const { return (tag_ & kCheck) != 0; }
        void setCheck() { tag_ |= kCheck; }

        // What the signed fixed text of `value` reads as: "-0.00" reads as a negative
        // zero. A move too small to show reads as zero, and a zero would lose the
        // sign of its text ("+0.00"): such a cell keeps the number written, any other
        // the number read, which has the same sign and the same digits.
        static double signedFixedRead(double value, int decimals)
        {
            const double magnitude = numtext::fixedValue(std::fabs(value), decimals);
            return value < 0 ? -magnitude : magnitude;
        }
        static bool keepsWritten(double value, double read) { return read == 0 && value != 0; }
        static double signedFixedKept(double value, double read) { return keepsWritten(value, read) ? value : read; }
        static unsigned char signedFixedForm(unsigned char form, double value, double read)
        {
            return keepsWritten(value, read) ? form : static_cast<unsigned char>(form | kReadBack);
        }

        static constexpr std::size_t kInPlace = 15;
        static constexpr unsigned char kLong = 16;   // kinds 0 to 15: the length of a text in place
        static constexpr unsigned char kFixed = 32;  // + decimals, 0 to 9
        static constexpr unsigned char kShortest = 42;
        static constexpr unsigned char kSignedFixed = 48;  // + decimals, 0 to 9
        static constexpr unsigned char kReadBack = 0x40;   // the number is already what its text reads as

    private:
        static constexpr unsigned char kKind = 0x3F;
        static constexpr unsigned char kCheck = 0x80;

        unsigned char kind() const { return tag_ & kKind; }
        std::string* longText() const
        {
            std::string* text;
            std::memcpy(&text, bytes_,
                        sizeof text);  // NOLINT(bugprone-sizeof-expression): the pointer itself is stored
            return text;
        }
        double value() const
        {
            double v;
            std::memcpy(&v, bytes_, sizeof v);
            return v;
        }
        void dropLong()
        {
            if (kind() == kLong) delete longText();
        }
        double readBack();
        double readText() const;
        void setUnusualNumber(double value, unsigned char form);
        void copyFrom(const Cell& other);
        void takeFrom(Cell& other);

        // Left unset for an empty cell: rows by the thousand are made at a time.
        alignas(8) char bytes_[kInPlace];
        unsigned char tag_ = 0;
    };
    static_assert(sizeof(Cell) == 16);

    static std::optional<double> unlessNan(double number)
    {
        if (std::isnan(number)) return std::nullopt;
        return number;
    }
    bool inside(int col, int row) const { return col >= 0 && row >= 0 && col <= cols_ && row <= rows_; }
    std::size_t index(int col, int row) const { return static_cast<std::size_t>(col) * stride_ + row; }
    void setNumber(int col, int row, double value, unsigned char form)
    {
        if (!inside(col, row)) return;
        noteWrite(col, row, 0);
        cells_[index(col, row)].setNumber(value, form);
        if (observer_) [[unlikely]]
            observer_->cellsChanged(col, row, col, row);
    }
    // Notes what a data cell of column `col` now holds: a number (size 0) or a text
    // of `size` bytes, which may be too long to keep in place.
    void noteWrite(int col, int row, std::size_t size) const
    {
        if (row == 0) return;
        Held& held = held_[static_cast<std::size_t>(col)];
        if (size > Cell::kInPlace)
            held = Held::LongTexts;
        else if (held == Held::Nothing)
            held = Held::InPlace;
    }
    // Moves the cells into columns of `stride` rows each (the heading row included).
    void restride(int stride);
    static std::uint64_t colorKey(int col, int row)
    {
        return (static_cast<std::uint64_t>(col) << 32) | static_cast<std::uint32_t>(row);
    }

    int cols_ = 0;
    int rows_ = 0;
    int stride_ = 1;  // rows kept per column, rows_ + 1 or more; those after rows_ stay empty
    // Reading a number cell may turn it into its text or keep the number its text
    // reads as, neither of which changes what the cell reads as.
    mutable std::vector<Cell> cells_;
    // Per column, what its data rows may hold: nothing (no cell written since they
    // were all emptied), texts in place and numbers, or long texts too, which
    // emptying a cell must let go of. A worksheet drops its rows for every security
    // it is filled with, and a scan's fills only some of its columns: those holding
    // nothing are passed over, the others without long texts emptied wholesale.
    enum class Held : unsigned char { Nothing, InPlace, LongTexts };
    mutable std::vector<Held> held_;
    std::vector<int> widths_;
    std::unordered_map<std::uint64_t, Rgb> colors_;  // cells of any colour but white
    int activeCol_ = 1;
    int activeRow_ = 1;
    // The view attached to this grid object. A copy of the grid starts without it,
    // and it is told when the grid goes: a window's grid member is destroyed before
    // the window's child widgets, so its view outlives the grid.
    struct ObserverLink {
        ObserverLink() = default;
        ObserverLink(const ObserverLink&) {}
        ObserverLink& operator=(const ObserverLink&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
        ObserverLink& operator=(Observer* o)
        {
            observer = o;
            return *this;
        }
        ~ObserverLink()
        {
            if (observer) observer->gridDestroyed();
        }
        operator Observer*() const { return observer; }
        Observer* operator->() const { return observer; }
        Observer* observer = nullptr;
    };
    ObserverLink observer_;
};
