#include "calculators/tfrm301.h"
#include "chart/control_board.h"
#include "chart/tfmstk001.h"
#include "patterns/tfmstk995.h"
#include "platform/date_field.h"
#include "shell/tfmstk009.h"
#include "shell/tfrm000.h"
#include "store/database.h"
#include "store/fm_fn_db.h"
#include "tests/chart/window_fixture.h"
#include "tests/update/day_file_generator.h"
#include "update/tfmstk308.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

// Inside the program's own application, as a user meets it: a window whose lists
// cannot be read again after an import says so itself, and every other window
// still follows the import.
namespace {

// The end-date list of a window, the stock it shows the days of, and the window.
struct Listing {
    QComboBox* stock;
    QComboBox* end;
    Form* window;
};

class ListFailure : public ::testing::Test {
public:
    ListFailure() : f(1280) {}

    template <class Window>
    Window* openWindow(const char* item)
    {
        f.trigger(item);
        return qobject_cast<Window*>(frm000->mdiArea()->activeSubWindow()->widget());
    }
    static void choose(QComboBox* list, const QString& text)
    {
        const int i = list->findText(text, Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << text.toStdString();
        list->setCurrentIndex(i);
        emit list->activated(i);
    }

    // The windows that list a stock's days, on the stock `code`.
    Listing analysis(const QString& code)
    {
        auto* w = openWindow<Tfmstk001>("K2");
        ControlBoard& b = *w->Panel1;
        choose(b.cmbStkType, QStringLiteral("All"));
        choose(b.cmbStk, code);
        return {b.cmbStk, b.cmbStkEndDate, w};
    }
    Listing closingHistory(const QString& code)
    {
        auto* w = openWindow<Tfmstk009>("N24");
        choose(w->cmbStkType, QStringLiteral("All"));
        choose(w->cmbStk, code);
        return {w->cmbStk, w->cmbStkEndDate, w};
    }
    Listing patternScan(const QString& code)
    {
        auto* w = openWindow<Tfmstk995>("N67");
        choose(w->cmbStkType, QStringLiteral("All"));
        choose(w->cmbStk, code);
        return {w->cmbStk, w->cmbStkEndDate, w};
    }
    Listing beta(const QString& code)
    {
        auto* w = openWindow<Tfrm301>("N12");
        choose(w->cmbStk, code);
        return {w->cmbStk, w->cmbStkEndDate, w};
    }

    // "手動轉檔" of one day file holding a new day of the index and of 2330.
    void importDay(const QDate& day)
    {
        const QString name = day.toString(QStringLiteral("yyyyMMdd"));
        QByteArray bytes;
        for (const QString& line : {day.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral("#1$1"),
                                    QStringLiteral("1000#5000%5010^5020&4990,900*加權指數!"),
                                    QStringLiteral("2330#61%62^63&60,5000*台積電!")})
            bytes += toBig5(line) + "\r\n";
        f.dir.write(QStringLiteral("Doc3/%1.txt").arg(name), bytes);
        f.trigger("K1");
        auto* conversion = qobject_cast<Tfmstk308*>(frm000->mdiArea()->activeSubWindow()->widget());
        ASSERT_TRUE(conversion);
        conversion->dtDate1->setDate(day);
        conversion->dtDate2->setDate(day);
        conversion->Button1->click();
        conversion->Button4->click();
        conversion->Button2->click();
        // The news, then what its listeners leave until all have heard it.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    WindowFixture f;
};

QString lastItem(const QComboBox* list) { return list->count() ? list->itemText(list->count() - 1) : QString(); }

struct FailingCase {
    const char* name;
    // Opens the window on a stock.
    Listing (ListFailure::*open)(const QString& code);
    // What the window names the stock it cannot read.
    const char* stock;
};

void PrintTo(const FailingCase& c, std::ostream* os) { *os << c.name; }

class OneWindowFails : public ListFailure, public ::testing::WithParamInterface<FailingCase> {};

// The failing window is opened first, so that it hears the news before the others.
TEST_P(OneWindowFails, EveryOtherWindowFollowsTheImportAndTheFailingOneSaysSoOnce)
{
    const Listing failing = (this->*GetParam().open)(QStringLiteral("1101"));
    ASSERT_FALSE(failing.end->count() == 0);
    const QString failingEnd = lastItem(failing.end);
    std::vector<Listing> others{analysis(QStringLiteral("2330")), analysis(QStringLiteral("2330")),
                                patternScan(QStringLiteral("2330")), beta(QStringLiteral("2330"))};
    // The closing history opens once: a second opening brings the first forward.
    if (GetParam().open != &ListFailure::closingHistory) others.push_back(closingHistory(QStringLiteral("2330")));
    for (const Listing& other : others) ASSERT_EQ(lastItem(other.end), "2002/12/31");
    ASSERT_TRUE(f.boxes.texts().isEmpty());

    // Another program drops the failing window's table.
    {
        Database other(fmFnDb->ADOConnection1.path());
        other.exec(QStringLiteral("drop table \"1101\""));
    }

    importDay(QDate(2003, 1, 2));
    for (const Listing& other : others)
        EXPECT_EQ(lastItem(other.end), "2003/01/02") << other.window->windowTitle().toStdString();
    // The failing window keeps the lists it showed, and says so in a box of its own
    // that names it and the stock; the import's own result stands.
    EXPECT_EQ(lastItem(failing.end), failingEnd);
    const QString named = QStringLiteral("「%1」視窗").arg(failing.window->windowTitle());
    EXPECT_EQ(f.boxes.texts(messages::Kind::Information), QStringList{QStringLiteral("轉檔完成!")});
    const QStringList said = f.boxes.texts(messages::Kind::Warning);
    ASSERT_EQ(f.boxes.shown().size(), 2u) << f.boxes.texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.front().startsWith(named)) << said.front().toStdString();
    EXPECT_TRUE(said.front().contains(QString::fromUtf8(GetParam().stock))) << said.front().toStdString();

    // The same failure is said once: the next import's news is heard by every window
    // again, and only the import speaks.
    f.boxes.clear();
    importDay(QDate(2003, 1, 3));
    for (const Listing& other : others) EXPECT_EQ(lastItem(other.end), "2003/01/03");
    EXPECT_EQ(f.boxes.texts(), QStringList{QStringLiteral("轉檔完成!")});
}

INSTANTIATE_TEST_SUITE_P(Windows, OneWindowFails,
                         ::testing::Values(FailingCase{"analysis", &ListFailure::analysis, "「1101 台泥」"},
                                           FailingCase{"closing_history", &ListFailure::closingHistory,
                                                       "「1101 台泥」"},
                                           FailingCase{"pattern_scan", &ListFailure::patternScan, "「1101 台泥」"},
                                           FailingCase{"beta", &ListFailure::beta, "「1101」"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The words of the box, whole, for the analysis window.
TEST_F(ListFailure, TheBoxSaysWhichWindowAndWhichStockInWords)
{
    analysis(QStringLiteral("1101"));
    {
        Database other(fmFnDb->ADOConnection1.path());
        other.exec(QStringLiteral("drop table \"1101\""));
    }
    importDay(QDate(2003, 1, 2));
    EXPECT_EQ(f.boxes.texts(messages::Kind::Warning),
              QStringList{QStringLiteral("「分析主畫面」視窗的清單無法依資料庫的新資料更新。\n"
                                         "股票「1101 台泥」的日期無法讀取:資料庫的資料表或欄位與這項作業不符,"
                                         "這次的作業沒有完成。\n"
                                         "這份清單維持原來的內容;已存入資料庫的資料不受影響。")});
    // The box as the user sees it, over the windows.
    QImage screen = frm000->grab().toImage();
    const auto box = messages::makeBox(messages::Kind::Warning, QStringLiteral("Quorvia"),
                                       f.boxes.texts(messages::Kind::Warning).value(0), frm000);
    box->show();
    QCoreApplication::processEvents();
    box->render(&screen, QPoint((1280 - box->width()) / 2, (1024 - box->height()) / 2));
    keepPicture(screen, QStringLiteral("list_failure_box"));
}

// With its stock's table gone, activating a queried window says which window and
// which stock, in the reading's own words, once for as long as it keeps failing.
TEST_F(ListFailure, AnActivationThatCannotRedrawNamesTheWindowAndTheStockOnce)
{
    auto* failing = openWindow<Tfmstk001>("K2");
    f.query(failing, QStringLiteral("All"), QStringLiteral("1101"), 0, QString(), QString());
    auto* other = openWindow<Tfmstk001>("K2");
    f.query(other, QStringLiteral("All"), QStringLiteral("2330"), 0, QString(), QString());
    ASSERT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join(QLatin1Char('\n')).toStdString();
    {
        Database outside(fmFnDb->ADOConnection1.path());
        outside.exec(QStringLiteral("drop table \"1101\""));
    }
    for (int round = 0; round < 3; ++round) {
        f.activate(failing);
        QApplication::processEvents();
        f.activate(other);
        QApplication::processEvents();
    }
    EXPECT_EQ(f.boxes.texts(),
              QStringList{QStringLiteral("「分析主畫面 - 1101 台泥」視窗無法重畫股票「1101 台泥」的圖表:\n"
                                         "資料庫的資料表或欄位與這項作業不符,這次的作業沒有完成。")});
    QImage screen = frm000->grab().toImage();
    const auto box =
        messages::makeBox(messages::Kind::Error, QStringLiteral("Quorvia"), f.boxes.texts().value(0), frm000);
    box->show();
    QCoreApplication::processEvents();
    box->render(&screen, QPoint((1280 - box->width()) / 2, (1024 - box->height()) / 2));
    keepPicture(screen, QStringLiteral("activation_failure"));
}

}  // namespace
