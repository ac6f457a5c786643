#pragma once

#include <QString>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The text grid behind every grid of the program: cells addressed by (column, row),
// row 0 the column headings and column 0 the row headings, text in every cell.
// It works with no widget at all; a GridModel shows it in a Qt view.
//
// Cells keep their text as UTF-8, short texts in place: the number texts that fill
// most cells fit there, so writing and reading them allocates nothing.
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
    // A cell's UTF-8 text: up to 23 bytes in place, room for every number text the
    // program writes, and a longer one in a string of its own.
    class CellText {
    public:
        CellText() = default;
        CellText(const CellText& other) { assign(other.view()); }
        CellText& operator=(const CellText& other)
        {
            assign(other.view());
            return *this;
        }
        CellText(CellText&&) noexcept = default;
        CellText& operator=(CellText&&) noexcept = default;

        std::string_view view() const
        {
            return long_ ? std::string_view(*long_) : std::string_view(local_, size_);
        }
        void assign(std::string_view text)
        {
            if (long_ || text.size() > sizeof local_) return assignLong(text);
            if (!text.empty()) std::memmove(local_, text.data(), text.size());  // may be this cell's own text
            size_ = static_cast<unsigned char>(text.size());
        }

    private:
        void assignLong(std::string_view text);

        std::unique_ptr<std::string> long_;
        char local_[23] = {};
        unsigned char size_ = 0;
    };
    struct Cell {
        CellText text;
        Rgb back = White;
        bool check = false;
    };
    bool inside(int col, int row) const { return col >= 0 && row >= 0 && col <= cols_ && row <= rows_; }
    std::size_t index(int col, int row) const { return static_cast<std::size_t>(row) * (cols_ + 1) + col; }
    void reshape(int cols, int rows);

    int cols_ = 0;
    int rows_ = 0;
    std::vector<Cell> cells_;
    std::vector<int> widths_;
    int activeCol_ = 1;
    int activeRow_ = 1;
    // The view attached to this grid object. A copy of the grid starts without it,
    // and it is told when the grid goes: a window's grid member is destroyed before
    // the window's child widgets, so its view outlives the grid.
    struct ObserverLink {
        ObserverLink() = default;
        ObserverLink(const ObserverLink&) {}
        ObserverLink& operator=(const ObserverLink&) { return *this; }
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
