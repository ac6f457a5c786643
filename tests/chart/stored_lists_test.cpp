#include "chart/control_board.h"
#include "chart/tfmstk001.h"
#include "shell/tfrm000.h"
#include "tests/chart/window_fixture.h"
#include "tests/update/day_file_generator.h"
#include "update/tfmstk308.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QStringList items(const QComboBox* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
    return out;
}

// An analysis or scan window open while "手動轉檔" stores a day with a security
// the database did not know and a new day of a known one.
class StoredLists : public ::testing::Test {
protected:
    StoredLists() : f(1280) {}

    Tfmstk001* open(const char* item)
    {
        f.trigger(item);
        return qobject_cast<Tfmstk001*>(frm000->mdiArea()->activeSubWindow()->widget());
    }
    static void choose(QComboBox* list, const QString& text)
    {
        const int i = list->findText(text, Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << text.toStdString();
        list->setCurrentIndex(i);
        emit list->activated(i);
    }
    // The manual conversion of the menu, every file of the day ticked.
    void convertNewDay()
    {
        QByteArray bytes;
        for (const char* line : {"2003/01/02#1$1", "2330#61%62^63&60,5000*台積電!", "2888#9%9.5^9.8&8.9,800*新光金!"})
            bytes += toBig5(QString::fromUtf8(line)) + "\r\n";
        f.dir.write(QStringLiteral("Doc3/20030102.txt"), bytes);
        f.trigger("K1");
        auto* conversion = qobject_cast<Tfmstk308*>(frm000->mdiArea()->activeSubWindow()->widget());
        ASSERT_TRUE(conversion);
        conversion->dtDate1->setDate(QDate(2003, 1, 2));
        conversion->dtDate2->setDate(QDate(2003, 1, 2));
        conversion->Button1->click();
        conversion->Button4->click();
        conversion->Button2->click();
        ASSERT_EQ(f.boxes.texts(), QStringList{QStringLiteral("轉檔完成!")});
        QApplication::processEvents();
    }

    // The frame with the window's query page in front and its stock list open
    // below the list.
    static QImage withStockListOpen(Tfmstk001* w)
    {
        ControlBoard& b = *w->Panel1;
        b.showPage(b.page(QStringLiteral("Pl15A")));
        QApplication::processEvents();
        b.cmbStk->showPopup();
        QApplication::processEvents();
        QImage picture = frm000->grab().toImage();
        QPainter painter(&picture);
        QWidget* popup = b.cmbStk->view()->window();
        painter.drawPixmap(b.cmbStk->mapTo(frm000, QPoint(0, b.cmbStk->height())), popup->grab());
        b.cmbStk->hidePopup();
        return picture;
    }

    WindowFixture f;
};

TEST_F(StoredLists, AnOpenAnalysisWindowListsWhatAnImportStoresAndKeepsTheChoice)
{
    Tfmstk001* w = open("K2");
    ControlBoard& b = *w->Panel1;
    choose(b.cmbStkType, QStringLiteral("All"));
    choose(b.cmbStk, QStringLiteral("2330"));
    choose(b.cmbStkBgDate, QStringLiteral("2002/01/02"));
    ASSERT_EQ(b.cmbStkEndDate->currentText(), "2002/12/31");
    ASSERT_FALSE(items(b.cmbStk).contains(QStringLiteral("2888 新光金")));

    convertNewDay();
    EXPECT_EQ(items(b.cmbStk), (QStringList{"1101 台泥", "2303 聯電", "2330 台積電", "2888 新光金", "8101 華冠"}));
    EXPECT_EQ(b.cmbStkType->currentText(), "All 全部");
    EXPECT_EQ(b.cmbStk->currentText(), "2330 台積電");
    // The chosen stock's new day can be chosen; the chosen dates stay chosen.
    EXPECT_EQ(b.cmbStkEndDate->itemText(b.cmbStkEndDate->count() - 1), "2003/01/02");
    EXPECT_EQ(b.cmbStkBgDate->currentText(), "2002/01/02");
    EXPECT_EQ(b.cmbStkEndDate->currentText(), "2002/12/31");
    keepPicture(withStockListOpen(w), QStringLiteral("analysis_lists_after_import"));

    // The new security is queried as any other.
    f.activate(w);
    choose(b.cmbStk, QStringLiteral("2888"));
    EXPECT_EQ(items(b.cmbStkEndDate), QStringList{"2003/01/02"});
}

TEST_F(StoredLists, AnOpenScanWindowScansWhatAnImportStores)
{
    Tfmstk001* w = open("N68");
    ControlBoard& b = *w->Panel1;
    choose(b.cmbStkType, QStringLiteral("28"));
    ASSERT_TRUE(w->stockItems().isEmpty());

    convertNewDay();
    EXPECT_EQ(b.cmbStkType->currentText(), "28 金融保險");
    EXPECT_EQ(w->stockItems(), QStringList{"2888 新光金"});
}

}  // namespace
