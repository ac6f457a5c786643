/*
 * Tests the lookup of explanation texts and the explanation window that shows them. KDocName turns
 * a candle code and a position index (0, 1 or 2) into a file stem, and loadPatternDoc reads that
 * stem's text, or an error, from Doc under the working folder. The fixture installs its own shared
 * state object in place of the global fmstk998 and copies the delivered texts into a temporary
 * working folder before building the window. The window tests then set pattern codes and positions
 * and check which text each box shows, how a missing file is reported, and that closing only hides
 * the window.
 */
#include "patterns/pattern_docs.h"
#include "patterns/tfmstk006.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "state/tfmstk998.h"
#include "tests/support/test_workdir.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <set>

namespace {

// Every class code a candle can get.
const char* const kClassCodes[] = {
    "1A", "1B", "1C", "2A", "2B", "2CA", "2CB", "2C", "3A", "3B",  "3CA", "3CB", "3C",  "4B",  "4AA", "4AB", "4A",
    "5A", "5B", "5C", "6A", "6B", "6CA", "6CB", "6C", "7A", "7B",  "7CA", "7CB", "7C",  "8B",  "8AA", "8AB", "8A",
    "9A", "9B", "9C", "9D", "9E", "9F",  "9G",  "9H", "9I", "10A", "10B", "10C", "11A", "11B", "11C", "12A"};

// Indexed by position, so a stem ending in digit n must contain entry n − 1.
const QStringList kPositions{QStringLiteral("高檔"), QStringLiteral("盤整"), QStringLiteral("低檔")};

// The shipped explanation texts copied into the test's working folder.
void copyShippedDocs(const TestWorkdir& dir)
{
    // The build's data folder holds the delivered texts; they are copied so tests can delete files
    // without touching the originals.
    const QDir shipped(QStringLiteral(QUORVIA_DATA_DIR "/Doc"));
    for (const QString& name : shipped.entryList({QStringLiteral("*.txt")}, QDir::Files))
        QFile::copy(shipped.filePath(name), dir.file(QStringLiteral("Doc/") + name));
}

TEST(PatternDocs, StemsByFamilyAndPosition)
{
    // Judging by these cases, most codes keep their full text and gain position + 1. Families 4, 8
    // and 9 keep only the family digit. An empty code yields the position digit alone, and a
    // negative position yields an empty stem.
    EXPECT_EQ(KDocName(QStringLiteral("1A"), 0), QStringLiteral("1A1"));
    EXPECT_EQ(KDocName(QStringLiteral("4AB"), 2), QStringLiteral("43"));
    EXPECT_EQ(KDocName(QStringLiteral("4B"), 2), QStringLiteral("43"));
    EXPECT_EQ(KDocName(QStringLiteral("8AA"), 1), QStringLiteral("82"));
    EXPECT_EQ(KDocName(QStringLiteral("9E"), 0), QStringLiteral("91"));
    EXPECT_EQ(KDocName(QStringLiteral("10A"), 0), QStringLiteral("10A1"));
    EXPECT_EQ(KDocName(QStringLiteral("12A"), 2), QStringLiteral("12A3"));
    EXPECT_EQ(KDocName(QString(), 1), QStringLiteral("2"));
    EXPECT_EQ(KDocName(QStringLiteral("1A"), -1), QString());
}

TEST(PatternDocs, AllShippedTextsLoadAndReadForTheirPosition)
{
    TestWorkdir dir;
    copyShippedDocs(dir);
    std::set<QString> stems;
    for (const char* code : kClassCodes)
        for (int position = 0; position < 3; ++position) stems.insert(KDocName(QString::fromLatin1(code), position));
    for (int position = 0; position < 3; ++position) stems.insert(KDocName(QString(), position));
    // If every 4, 8 and 9 code collapses to its family digit, this works out as 33 full codes × 3
    // = 99, plus 3 stems each for families 4, 8 and 9, plus 3 for the empty code, which gives 111.
    ASSERT_EQ(stems.size(), 111u);
    for (const QString& stem : stems) {
        const PatternDoc doc = loadPatternDoc(stem);
        EXPECT_TRUE(doc.error.isEmpty()) << qPrintable(stem);
        // Every stem ends in 1, 2 or 3, so the last digit minus one selects the expected position
        // word.
        const int position = stem.right(1).toInt() - 1;
        EXPECT_TRUE(doc.text.contains(kPositions[position])) << qPrintable(stem);
        EXPECT_GT(doc.text.size(), 60) << qPrintable(stem);
    }
    // The data folder must hold exactly the 111 texts the stems reach, with none left unused.
    EXPECT_EQ(QDir(QStringLiteral(QUORVIA_DATA_DIR "/Doc")).entryList({QStringLiteral("*.txt")}, QDir::Files).size(),
              111);
}

TEST(PatternDocs, MissingFileGivesTheErrorText)
{
    TestWorkdir dir;
    // Nothing is copied here, so the file is missing and the error must name its relative path.
    const PatternDoc doc = loadPatternDoc(QStringLiteral("1A1"));
    EXPECT_TRUE(doc.text.isEmpty());
    EXPECT_TRUE(doc.error.contains(QStringLiteral("Doc/1A1.txt")));
}

class ExplanationWindow : public testing::Test {
protected:
    // The global is swapped before the window is built so the window sees this test's state. The
    // texts are copied first, and in TearDown the window is destroyed before the old pointer comes
    // back.
    void SetUp() override
    {
        previous = fmstk998;
        fmstk998 = &shared;
        copyShippedDocs(dir);
        window = std::make_unique<Tfmstk006>();
    }
    void TearDown() override
    {
        window.reset();
        fmstk998 = previous;
    }
    TestWorkdir dir;
    Tfmstk998 shared;
    Tfmstk998* previous = nullptr;
    // Records message boxes instead of showing them, so tests can count errors.
    messages::Recorder boxes;
    std::unique_ptr<Tfmstk006> window;
};

TEST_F(ExplanationWindow, HiddenOnTopAndOpensOnTheUserPage)
{
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("K線分析"));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window->size(), QSize(420, 420));
    ASSERT_EQ(window->PageControl1->count(), 6);
    // Index 5 is the last of the six pages.
    EXPECT_EQ(window->PageControl1->currentIndex(), 5);
    EXPECT_EQ(window->PageControl1->tabText(3), QStringLiteral("四根K線"));
    // No position is chosen on any radio group, so no explanation has been loaded yet.
    for (const RadioGroup* g : {window->rdsKType, window->rdsKType1, window->rdsKType4}) EXPECT_EQ(g->itemIndex(), -1);
}

TEST_F(ExplanationWindow, PositionBeforeAnyAnalysisLoadsThePositionNote)
{
    // With no code set, choosing position 2 loads the position's own note, and no message box
    // appears.
    window->rdsKType->setItemIndex(2);
    EXPECT_TRUE(window->RichEdit1->toPlainText().startsWith(QStringLiteral("目前價位：低檔")));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(ExplanationWindow, SlotCodesChooseTheFilesOfTheirPages)
{
    window->setPatternCode(CandlePage::Single, QStringLiteral("9E"));
    window->setPatternCode(CandlePage::Virtual2, QStringLiteral("4AB"));
    window->setPatternCode(CandlePage::Virtual3, QStringLiteral("10C"));
    // Each page pairs its own code with its own position: 9E at 0 gives 91, 4AB at 2 gives 43, and
    // 10C at 1 gives 10C2.
    window->rdsKType->setItemIndex(0);
    window->rdsKType1->setItemIndex(2);
    window->rdsKType2->setItemIndex(1);
    EXPECT_EQ(window->RichEdit1->toPlainText(), loadPatternDoc(QStringLiteral("91")).text);
    EXPECT_EQ(window->rhK2->toPlainText(), loadPatternDoc(QStringLiteral("43")).text);
    EXPECT_EQ(window->rhK3->toPlainText(), loadPatternDoc(QStringLiteral("10C2")).text);
    EXPECT_TRUE(window->rhK2->toPlainText().startsWith(QStringLiteral("陽紡錘")));
    // The four-bar page has neither a code nor a position, so its box stays empty.
    EXPECT_TRUE(window->rhK4->toPlainText().isEmpty());
}

TEST_F(ExplanationWindow, MissingFileShowsOneErrorBoxAndLeavesTheOtherBoxes)
{
    window->setPatternCode(CandlePage::Single, QStringLiteral("1A"));
    window->setPatternCode(CandlePage::Virtual2, QStringLiteral("1B"));
    window->rdsKType1->setItemIndex(0);
    const QString second = window->rhK2->toPlainText();
    ASSERT_FALSE(second.isEmpty());
    // The file is removed only after the second page has loaded its text, so the error can come
    // from the first page alone.
    QFile::remove(QStringLiteral("Doc/1A1.txt"));
    window->rdsKType->setItemIndex(0);
    EXPECT_EQ(boxes.texts(messages::Kind::Error).size(), 1);
    EXPECT_TRUE(window->RichEdit1->toPlainText().isEmpty());
    EXPECT_EQ(window->rhK2->toPlainText(), second);
}

TEST_F(ExplanationWindow, ReadingsGoToTheirBoxesAndClosingOnlyHides)
{
    // Readings can be addressed by pattern box or by candle page, and each goes to its own rich
    // edit.
    window->setReading(PatternBox::TwoBar, QStringLiteral("兩根"));
    window->setReading(CandlePage::Virtual4, QStringLiteral("四根"));
    window->setReading(PatternBox::User, QStringLiteral("自訂"));
    EXPECT_EQ(window->RichEdit3->toPlainText(), QStringLiteral("兩根"));
    EXPECT_EQ(window->RichEdit8->toPlainText(), QStringLiteral("四根"));
    EXPECT_EQ(window->RichEdit11->toPlainText(), QStringLiteral("自訂"));
    window->show();
    window->activate();
    EXPECT_TRUE(shared.ToolWindowOpenFlag.fmstk006);
    // Closing clears the shared open flag and hides the window, while the box contents survive a
    // later show.
    window->close();
    EXPECT_FALSE(shared.ToolWindowOpenFlag.fmstk006);
    EXPECT_FALSE(window->isVisible());
    window->show();
    EXPECT_EQ(window->RichEdit3->toPlainText(), QStringLiteral("兩根"));
}

TEST_F(ExplanationWindow, UserPagePositionLoadsItsOwnNote)
{
    window->setPatternCode(CandlePage::Virtual3, QStringLiteral("1A"));
    window->rdsKType2->setItemIndex(0);
    const QString third = window->rhK3->toPlainText();
    // The user page's position changes only its own box; the three-bar text loaded before stays
    // put.
    window->rdsKType5->setItemIndex(1);
    EXPECT_TRUE(window->rhK6->toPlainText().startsWith(QStringLiteral("目前價位：盤整")));
    EXPECT_EQ(window->rhK3->toPlainText(), third);
}

}  // namespace
