/*
 * Tests of TextGrid, whose cells are addressed as (column, row) with data bounds running
 * inclusively from 1 to maxCols and maxRows, and with row 0 and column 0 holding headings. Writes
 * outside the bounds are dropped and reads there give empty text. Cells take text through QString
 * and UTF-8 setters, and numbers through fixed, shortest and signed setters, some of which return
 * the number their text reads as. Every form must read back, as text and as a number, exactly as
 * the numtext text of the value would. Copies own their cells but not the observer, which hears
 * reshapes, cell changes and the grid's destruction.
 */
#include "platform/text_grid.h"

#include "platform/number_text.h"

#include <array>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

TEST(TextGrid, ReadsOutsideTheGridAsEmptyAndIgnoresWritesThere)
{
    TextGrid g(3, 2);
    // In a 3 × 2 grid, (3, 2) is the last cell, so the bounds include maxCols and maxRows; column
    // 4 and row 3 lie just past them.
    g.setCell(3, 2, QStringLiteral("x"));
    g.setCell(4, 1, QStringLiteral("lost"));
    g.setCell(1, 3, QStringLiteral("lost"));
    EXPECT_EQ(g.cell(3, 2), "x");
    EXPECT_EQ(g.cell(4, 1), "");
    EXPECT_EQ(g.cell(1, 3), "");
    EXPECT_EQ(g.cell(-1, 0), "");
    EXPECT_EQ(g.cell(1, -5), "");
}

TEST(TextGrid, HeadingsLiveInRowAndColumnZero)
{
    TextGrid g(2, 2);
    g.setCell(1, 0, QStringLiteral("日期"));
    g.setCell(0, 1, QStringLiteral("1"));
    g.setCell(1, 1, QStringLiteral("2002/01/02"));
    // clearData empties only cells whose row and column are both at least 1, so the row-0 and
    // column-0 headings survive.
    g.clearData();
    EXPECT_EQ(g.cell(1, 0), "日期");
    EXPECT_EQ(g.cell(0, 1), "1");
    EXPECT_EQ(g.cell(1, 1), "");
}

TEST(TextGrid, ShrinkingDropsTheCellsBeyondAndGrowingBringsThemBackEmpty)
{
    TextGrid g(3, 5);
    g.setCell(2, 2, QStringLiteral("keep"));
    g.setCell(2, 5, QStringLiteral("drop"));
    g.setCell(3, 1, QStringLiteral("drop"));
    // The grid is 3 columns by 5 rows; this drops row 5, and the next line drops column 3.
    // Regrowing them must not bring back "drop" at (2,5) or (3,1), while (2,2), inside both
    // limits, keeps its text.
    g.setMaxRows(3);
    g.setMaxCols(2);
    EXPECT_EQ(g.maxRows(), 3);
    EXPECT_EQ(g.cell(2, 5), "");
    g.setMaxRows(5);
    g.setMaxCols(3);
    EXPECT_EQ(g.cell(2, 2), "keep");
    EXPECT_EQ(g.cell(2, 5), "");
    EXPECT_EQ(g.cell(3, 1), "");
}

TEST(TextGrid, CheckCellsReadOneOrZero)
{
    TextGrid g(2, 2);
    g.setCheckCell(1, 1, true);
    g.setCheckCell(1, 2, false);
    EXPECT_EQ(g.cell(1, 1), "1");
    EXPECT_EQ(g.cell(1, 2), "0");
    EXPECT_TRUE(g.isCheckCell(1, 1));
    // Only (1,1) and (1,2) were made check cells, so (2,1) stays a plain cell.
    EXPECT_FALSE(g.isCheckCell(2, 1));
    EXPECT_TRUE(g.isChecked(1, 1));
}

TEST(TextGrid, ColoursCellsAndClippedBlocks)
{
    TextGrid g(3, 3);
    // The block from (2,2) to (9,9) is clipped to the 3 × 3 grid, colouring columns and rows 2 to
    // 3; (9,9) lies outside and reads as White, like any cell never coloured.
    g.setBlockBackColor(2, 2, 9, 9, TextGrid::Aqua);
    g.setBackColor(1, 1, 0x123456);
    EXPECT_EQ(g.backColor(1, 1), 0x123456u);
    EXPECT_EQ(g.backColor(2, 2), TextGrid::Aqua);
    EXPECT_EQ(g.backColor(3, 3), TextGrid::Aqua);
    EXPECT_EQ(g.backColor(1, 2), TextGrid::White);
    EXPECT_EQ(g.backColor(9, 9), TextGrid::White);
}

TEST(TextGrid, Utf8AndQStringFormsReadTheSameCell)
{
    // Short number texts, texts longer than a cell holds in place, Chinese text.
    const std::string texts[] = {"",
                                 "12.35",
                                 "-0.333333333333333",
                                 "12345678901234567890123",
                                 "123456789012345678901234",
                                 "a text far longer than any number text",
                                 "乖離率",
                                 "真實成本 and some more characters"};
    TextGrid g(2, 2);
    // Each text is written once through the UTF-8 setter and once through the QString setter, and
    // both getters must give it back unchanged, from the empty text up to texts longer than the
    // in-place room.
    for (const std::string& text : texts) {
        g.setCellUtf8(1, 1, text);
        EXPECT_EQ(g.cellUtf8(1, 1), text);
        EXPECT_EQ(g.cell(1, 1), QString::fromStdString(text));
        g.setCell(2, 1, QString::fromStdString(text));
        EXPECT_EQ(g.cellUtf8(2, 1), text);
        EXPECT_EQ(g.cell(2, 1), QString::fromStdString(text));
    }
}

TEST(TextGrid, Utf8FormsKeepTheGridRules)
{
    TextGrid g(2, 2);
    // Column 3 lies past the 2 columns, and row -1 lies before the first row, so both writes are
    // dropped.
    g.setCellUtf8(3, 1, "lost");
    g.setCellUtf8(1, -1, "lost");
    EXPECT_EQ(g.cellUtf8(3, 1), "");
    EXPECT_EQ(g.cellUtf8(-1, 0), "");
    g.setCheckCell(1, 2, true);
    EXPECT_EQ(g.cellUtf8(1, 2), "1");
    // Writing "0" as UTF-8 text into a check cell unchecks it, so the text setter keeps the cell's
    // check kind.
    g.setCellUtf8(1, 2, "0");
    EXPECT_FALSE(g.isChecked(1, 2));
    g.setCellUtf8(2, 2, "a text longer than the in-place room");
    // clearData also empties a cell whose long text is kept outside the cell.
    g.clearData();
    EXPECT_EQ(g.cellUtf8(2, 2), "");
}

TEST(TextGrid, ACellMayBeRewrittenFromItsOwnText)
{
    TextGrid g(1, 1);
    g.setCellUtf8(1, 1, "12.345");
    // The rewrites go short to short, long to short, and long to a shorter long text; each result
    // must equal the substring taken from the cell's text before it was replaced.
    g.setCellUtf8(1, 1, g.cellUtf8(1, 1).substr(1));
    EXPECT_EQ(g.cellUtf8(1, 1), "2.345");
    g.setCellUtf8(1, 1, "a long text kept outside the cell itself");
    g.setCellUtf8(1, 1, g.cellUtf8(1, 1).substr(2, 4));
    EXPECT_EQ(g.cellUtf8(1, 1), "long");
    g.setCellUtf8(1, 1, "another long text kept outside the cell");
    g.setCellUtf8(1, 1, g.cellUtf8(1, 1).substr(8));
    EXPECT_EQ(g.cellUtf8(1, 1), "long text kept outside the cell");
}

TEST(TextGrid, ACopyIsIndependent)
{
    TextGrid g(1, 2);
    g.setCellUtf8(1, 1, "1.5");
    g.setCellUtf8(1, 2, "a long text kept outside the cell itself");
    // Both the copy constructor here and the assignment below must give the copy its own short and
    // long texts, so later writes to g leave the copy's texts unchanged.
    TextGrid copy = g;
    g.setCellUtf8(1, 1, "2.5");
    g.setCellUtf8(1, 2, "changed, and still too long for the cell");
    EXPECT_EQ(copy.cellUtf8(1, 1), "1.5");
    EXPECT_EQ(copy.cellUtf8(1, 2), "a long text kept outside the cell itself");
    copy = g;
    EXPECT_EQ(copy.cellUtf8(1, 2), "changed, and still too long for the cell");
}

TEST(TextGrid, TellsItsObserverOfUtf8Writes)
{
    struct Recorder : TextGrid::Observer {
        void gridReshaped() override {}
        // Records each reported range as (first column, first row, last column, last row).
        void cellsChanged(int col1, int row1, int col2, int row2) override
        {
            changes.push_back({col1, row1, col2, row2});
        }
        std::vector<std::array<int, 4>> changes;
    } recorder;
    TextGrid g(2, 2);
    g.setObserver(&recorder);
    g.setCellUtf8(2, 1, "5");
    // Column 3 is outside the 2 × 2 grid, so only the first write is reported, as the single-cell
    // range (2,1)-(2,1).
    g.setCellUtf8(3, 1, "outside");
    ASSERT_EQ(recorder.changes.size(), 1u);
    EXPECT_EQ(recorder.changes[0], (std::array<int, 4>{2, 1, 2, 1}));
}

// The observer belongs to the grid object, not to its cells: a copy starts without
// it, and it hears when the grid it watches goes.
TEST(TextGrid, ItsObserverIsNotCopiedAndHearsTheGridGo)
{
    struct Recorder : TextGrid::Observer {
        void gridReshaped() override { ++reshaped; }
        void cellsChanged(int, int, int, int) override {}
        void gridDestroyed() override { ++destroyed; }
        int reshaped = 0;
        int destroyed = 0;
    } recorder;
    auto g = std::make_unique<TextGrid>(2, 2);
    g->setObserver(&recorder);
    {
        // Both copies are reshaped and then destroyed at the end of this block, yet both counts
        // stay 0, so neither carried the observer.
        TextGrid copy = *g;
        copy.setMaxRows(5);
        TextGrid assigned;
        assigned = *g;
        assigned.setMaxRows(6);
    }
    EXPECT_EQ(recorder.reshaped, 0);
    EXPECT_EQ(recorder.destroyed, 0);
    // Only a reshape of the watched grid itself is heard, once.
    g->setMaxRows(3);
    EXPECT_EQ(recorder.reshaped, 1);
    // Destroying the watched grid calls gridDestroyed.
    g.reset();
    EXPECT_EQ(recorder.destroyed, 1);

    {
        TextGrid detached(1, 1);
        detached.setObserver(&recorder);
        // Setting the observer to null detaches it, so destroying this grid leaves the count at 1.
        detached.setObserver(nullptr);
    }
    EXPECT_EQ(recorder.destroyed, 1);
}

namespace {

// A number cell reads, as text and as a number, exactly as the text of its number
// written as text would.
struct NumberCellCase {
    // Label shown in failure messages.
    const char* form;
    // Writes the value into the grid at (column, row) in this form.
    void (*write)(TextGrid&, int, int, double);
    // The text that the form must produce, made by numtext alone.
    std::string (*text)(double);
};

std::string fixed2(double v) { return numtext::formatFixed(v, 2).toStdString(); }
std::string fixed0(double v) { return numtext::formatFixed(v, 0).toStdString(); }
std::string shortestText(double v) { return numtext::shortest(v).toStdString(); }
// A non-finite value gives the empty text; otherwise a sign is placed before the two-decimal text
// of the magnitude. For example, -4.549 gives "-4.55", 0.004 gives "+0.00", -0.001 gives "-0.00",
// and both zeros give " 0.00".
std::string signedFixed2(double v)
{
    if (!std::isfinite(v)) return "";
    return (v > 0 ? "+" : v < 0 ? "-" : " ") + numtext::formatFixed(std::fabs(v), 2).toStdString();
}

// The "as read" form is given fixedValue(v, 2), the number that the two-decimal text already reads
// as, and keeps that number as it is.
const NumberCellCase kNumberForms[] = {
    {"fixed 2", [](TextGrid& g, int c, int r, double v) { g.setCellFixed(c, r, v, 2); }, fixed2},
    {"fixed 0", [](TextGrid& g, int c, int r, double v) { g.setCellFixed(c, r, v, 0); }, fixed0},
    {"shortest", [](TextGrid& g, int c, int r, double v) { g.setCellShortest(c, r, v); }, shortestText},
    {"signed 2", [](TextGrid& g, int c, int r, double v) { g.setCellSignedFixed(c, r, v, 2); }, signedFixed2},
    // Written with the number the text reads as given back, which the cell keeps.
    {"fixed 2 read back", [](TextGrid& g, int c, int r, double v) { g.setCellFixedReadBack(c, r, v, 2); }, fixed2},
    {"shortest read back", [](TextGrid& g, int c, int r, double v) { g.setCellShortestReadBack(c, r, v); },
     shortestText},
    {"signed 2 read back", [](TextGrid& g, int c, int r, double v) { g.setCellSignedFixedReadBack(c, r, v, 2); },
     signedFixed2},
    // A number that its text reads as already, kept as it is.
    {"fixed 2 as read",
     [](TextGrid& g, int c, int r, double v) { g.setCellFixedAsRead(c, r, numtext::fixedValue(v, 2), 2); }, fixed2},
};

// Covers exact ties, values that round to either signed zero, a subnormal, huge values, NaN and
// infinity; NaN and infinity get empty texts.
const double kNumberValues[] = {0.0,     -0.0,       0.125, -0.125, 2.675,  1.005,  -0.001, 0.004, 12345,
                                1.0 / 3, -200.0 / 3, 1e-7,  1e20,   99.995, 5e-324, 1e300,  NAN,   INFINITY};

bool sameNumber(std::optional<double> a, std::optional<double> b)
{
    // Compares bytes, so 0.0 and -0.0 differ; two empty optionals count as the same.
    return a.has_value() == b.has_value() && (!a || std::memcmp(&*a, &*b, sizeof(double)) == 0);
}

// A read-back number as a cell's reading gives it: NaN, the read-back of an empty
// cell, is no number.
std::optional<double> asRead(double readBack)
{
    if (std::isnan(readBack)) return std::nullopt;
    return readBack;
}

}  // namespace

TEST(TextGridNumbers, ReadAsTheirTextsInEveryForm)
{
    for (const NumberCellCase& form : kNumberForms) {
        for (const double v : kNumberValues) {
            const std::string text = form.text(v);
            TextGrid g(2, 2);
            form.write(g, 1, 1, v);
            // The text written directly into (2,1) is the reference the numeric form is checked
            // against.
            g.setCellUtf8(2, 1, text);
            // Read as a number before and after the text is made, and the text itself.
            ASSERT_TRUE(sameNumber(g.cellNumber(1, 1), g.cellNumber(2, 1))) << form.form << " " << v;
            ASSERT_TRUE(sameNumber(g.cellNumber(1, 1), numtext::parseUtf8(text))) << form.form << " " << v;
            ASSERT_EQ(g.cell(1, 1).toStdString(), text) << form.form << " " << v;
            ASSERT_EQ(g.cellUtf8(1, 1), text) << form.form << " " << v;
            ASSERT_TRUE(sameNumber(g.cellNumber(1, 1), numtext::parseUtf8(text))) << form.form << " " << v;
            ASSERT_EQ(g.cell(1, 1).toStdString(), text) << form.form << " " << v;
        }
    }
}

TEST(TextGridNumbers, AColumnReadsInOnePassAsCellByCell)
{
    TextGrid g(3, 6);
    g.setCellFixed(2, 1, 10.005, 2);
    g.setCellShortest(2, 2, 1.0 / 3);
    g.setCellUtf8(2, 3, " 12.5 ");
    g.setCellUtf8(2, 4, "x");
    g.setCellSignedFixed(2, 5, -4.549, 2);
    std::vector<double> out(9, 7);
    // Rows -1 to 7: outside the grid and empty or unreadable cells read as missing.
    g.cellNumbers(2, -1, out, -1);
    const std::vector<double> expected = {-1, -1, 10.01, 0.333333333333333, 12.5, -1, -4.55, -1, -1};
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_TRUE(sameNumber(out[i], expected[i])) << i;
    // Column 9 lies outside the grid, so every place gets the missing value.
    g.cellNumbers(9, 1, out, -2);
    for (double v : out) EXPECT_EQ(v, -2);
    // A span wholly above the grid writes its own places only.
    std::vector<double> guarded(3, 7);
    // From row -5, a span of one place reaches only row -5, so only guarded[0] is written. The
    // empty span two lines down writes nothing.
    g.cellNumbers(2, -5, std::span<double>(guarded).first(1), -3);
    EXPECT_EQ(guarded, (std::vector<double>{-3, 7, 7}));
    g.cellNumbers(2, -1, std::span<double>(guarded).first(0), -4);
    EXPECT_EQ(guarded, (std::vector<double>{-3, 7, 7}));
}

TEST(TextGridNumbers, TheNumberWrittenIsGivenBackAsItsTextReads)
{
    TextGrid g(1, 1);
    for (const double v : kNumberValues) {
        // asRead turns the NaN that an empty text reads back as into no number, so the NaN and
        // infinity values compare as missing.
        const std::optional<double> fixed = asRead(g.setCellFixedReadBack(1, 1, v, 2));
        EXPECT_TRUE(sameNumber(fixed, numtext::parseUtf8(fixed2(v)))) << v;
        EXPECT_TRUE(sameNumber(fixed, g.cellNumber(1, 1))) << v;
        const std::optional<double> shortest = asRead(g.setCellShortestReadBack(1, 1, v));
        EXPECT_TRUE(sameNumber(shortest, numtext::parseUtf8(shortestText(v)))) << v;
        EXPECT_TRUE(sameNumber(shortest, g.cellNumber(1, 1))) << v;
    }
    // A signed text reads as the cell written without the reading given: a move too
    // small to show keeps its sign in the text ("+0.00", "-0.00") and reads as a
    // zero of that sign.
    for (const double v : kNumberValues) {
        TextGrid plain(1, 1);
        plain.setCellSignedFixed(1, 1, v, 2);
        const std::optional<double> read = asRead(g.setCellSignedFixedReadBack(1, 1, v, 2));
        EXPECT_TRUE(sameNumber(read, plain.cellNumber(1, 1))) << v;
        EXPECT_TRUE(sameNumber(read, g.cellNumber(1, 1))) << v;
        EXPECT_EQ(g.cellUtf8(1, 1), plain.cellUtf8(1, 1)) << v;
        EXPECT_TRUE(sameNumber(read, g.cellNumber(1, 1))) << v;
    }
    // 0.004 shows as "+0.00" and reads as +0.0; -0.004 shows as "-0.00" and reads as a negative
    // zero.
    EXPECT_EQ(g.setCellSignedFixedReadBack(1, 1, 0.004, 2), 0.0);
    EXPECT_EQ(g.cellUtf8(1, 1), "+0.00");
    EXPECT_TRUE(std::signbit(g.setCellSignedFixedReadBack(1, 1, -0.004, 2)));
    EXPECT_EQ(g.cellUtf8(1, 1), "-0.00");
    // Outside the grid nothing is written, and the reading is still given.
    EXPECT_EQ(g.setCellSignedFixedReadBack(2, 1, 1.005, 2), 1.0);
    EXPECT_EQ(g.setCellFixedReadBack(2, 1, 1.005, 2), 1.0);
    EXPECT_EQ(g.cellNumber(2, 1), std::nullopt);
}

// Rounded on reading, every cell gives what its number's two-decimal text reads as,
// whatever form and text the cell holds.
TEST(TextGridNumbers, AColumnReadsRoundedAsEachCellsFixedText)
{
    std::vector<double> values(std::begin(kNumberValues), std::end(kNumberValues));
    values.insert(values.end(), {80.004, 19.995, -4.499999, 1234.5678});
    for (const NumberCellCase& form : kNumberForms) {
        // Two rows are added for a spaced text and an unreadable one, and out has one more place
        // still, for the row just past the grid, which must read as missing.
        TextGrid g(1, static_cast<int>(values.size()) + 2);
        for (std::size_t i = 0; i < values.size(); ++i) form.write(g, 1, static_cast<int>(i) + 1, values[i]);
        g.setCellUtf8(1, static_cast<int>(values.size()) + 1, " 12.345 ");
        g.setCellUtf8(1, static_cast<int>(values.size()) + 2, "x");
        std::vector<double> out(values.size() + 3, 7);
        // With two decimals given, each cell's number is passed through roundTo, whatever form or
        // text produced it.
        g.cellNumbers(1, 1, out, -1, 2);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const std::optional<double> plain = g.cellNumber(1, static_cast<int>(i) + 1);
            const double expected = plain ? numtext::roundTo(*plain, 2) : -1;
            EXPECT_TRUE(sameNumber(out[i], expected)) << form.form << " row " << i + 1;
        }
    }
}

TEST(TextGridNumbers, TextsAndNumbersReplaceEachOther)
{
    TextGrid g(1, 1);
    g.setCellUtf8(1, 1, "a text far too long to be kept in the cell");
    g.setCellFixed(1, 1, 3.14159, 2);
    EXPECT_EQ(g.cellUtf8(1, 1), "3.14");
    g.setCellShortest(1, 1, 2.5);
    EXPECT_EQ(g.cell(1, 1), "2.5");
    g.setCellUtf8(1, 1, "abc");
    EXPECT_EQ(g.cellNumber(1, 1), std::nullopt);
    g.setCellShortest(1, 1, 1.0 / 7);
    // 1/7 in shortest form has 15 significant digits, 17 characters in all.
    EXPECT_EQ(g.cellUtf8(1, 1), "0.142857142857143");  // longer than a cell keeps in place
    // A NaN written in fixed form empties the cell.
    g.setCellFixed(1, 1, NAN, 2);
    EXPECT_EQ(g.cellUtf8(1, 1), "");
    // A check cell stays one whatever is written into it.
    g.setCheckCell(1, 1, true);
    // Writing a number keeps the check kind, and "0" reads as unchecked.
    g.setCellFixed(1, 1, 0, 0);
    EXPECT_TRUE(g.isCheckCell(1, 1));
    EXPECT_FALSE(g.isChecked(1, 1));
}

TEST(TextGridNumbers, ACopyKeepsNumbersAndLongTexts)
{
    TextGrid g(2, 1);
    g.setCellFixed(1, 1, 1.5, 2);
    g.setCellUtf8(2, 1, "a long text kept outside the cell itself");
    TextGrid copy = g;
    // The original is rewritten after the copy is made, so the copy must still hold its own number
    // 1.5 and its text "1.50".
    g.setCellFixed(1, 1, 2.5, 2);
    EXPECT_EQ(copy.cell(1, 1), "1.50");
    EXPECT_EQ(copy.cellNumber(1, 1), 1.5);
    EXPECT_EQ(copy.cellUtf8(2, 1), "a long text kept outside the cell itself");
}

TEST(TextGrid, RowsDroppedAndRegrownComeBackEmptyWhateverTheyHeld)
{
    // A worksheet's life: long loads and short ones, row by row, with numbers, long
    // texts, check cells and colours in the rows that a shorter load drops.
    TextGrid g(3, 0);
    g.setCell(2, 0, QStringLiteral("heading kept across every load"));
    // Each load shrinks the grid to no rows and then grows it one row at a time. The repeated 1000
    // and the 0 regrow rows that earlier loads filled.
    for (const int rows : {300, 40, 1000, 1000, 7, 0, 500}) {
        g.setMaxRows(0);
        for (int r = 1; r <= rows; ++r) {
            g.setMaxRows(r);
            // Each newly grown row must be empty in columns 0 to 3, unchecked and White, although
            // earlier loads put numbers, long texts (every third row), check cells (every fifth)
            // and Aqua (every seventh) there.
            for (int c = 0; c <= 3; ++c) ASSERT_EQ(g.cellUtf8(c, r), "") << rows << " " << c << "," << r;
            ASSERT_FALSE(g.isCheckCell(1, r));
            ASSERT_EQ(g.backColor(3, r), TextGrid::White);
            g.setCellFixed(1, r, r * 1.25, 2);
            g.setCellUtf8(2, r, r % 3 ? "short" : "a text too long to be kept in the cell");
            if (r % 5 == 0) g.setCheckCell(3, r, true);
            if (r % 7 == 0) g.setBackColor(3, r, TextGrid::Aqua);
        }
        ASSERT_EQ(g.maxRows(), rows);
        if (rows > 0) {
            // For 7 rows, 7 × 1.25 = 8.75 gives "8.75", and the cell's number must equal roundTo
            // of that value.
            EXPECT_EQ(g.cell(1, rows), numtext::formatFixed(rows * 1.25, 2));
            EXPECT_EQ(g.cellNumber(1, rows), numtext::roundTo(rows * 1.25, 2));
        }
        EXPECT_EQ(g.cellUtf8(2, 0), "heading kept across every load");
    }
}
