/*
 * Builds the single K線分析 tool window: six tab pages, each with text boxes and a 目前價位 radio group.
 * It receives pattern codes and reading texts through the KLineReadingTarget interface. Clicking a
 * group position loads the explanation text for that page's stored code into the page's lower box.
 */
#include "patterns/tfmstk006.h"

#include "patterns/kline_boxes.h"
#include "patterns/pattern_docs.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "state/open_flags.h"

#include <QLabel>
#include <QTabWidget>
#include <QTextEdit>

// The program-wide instance; it stays null until something assigns it.
Tfmstk006* fmstk006 = nullptr;

namespace {

RadioGroup* positionGroup(const QString& name, QWidget* parent, const QRect& place)
{
    // The three positions in this order give the item index that KDocName receives.
    auto* group = new RadioGroup(QStringLiteral("目前價位"),
                                 {QStringLiteral("高檔"), QStringLiteral("盤整"), QStringLiteral("低檔")}, parent);
    group->setObjectName(name);
    group->setGeometry(place);
    return group;
}

}  // namespace

Tfmstk006::Tfmstk006(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("fmstk006"));
    setWindowTitle(QStringLiteral("K線分析"));
    setOpenFlag(sharedOpenFlag(&tToolWindowOpenFlag::fmstk006));
    // Stays above other windows and has only a title bar, a system menu and a close button.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setGeometry(215, 126, 420, 420);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 8, 404, 404);

    using kline::textBox;
    QWidget* p1 = kline::tabPage(PageControl1, QStringLiteral("TabSheet1"), QStringLiteral("單根K線"));
    RichEdit2 = textBox(QStringLiteral("RichEdit2"), p1, {0, 0, 385, 81}, kline::kAqua);
    rdsKType = positionGroup(QStringLiteral("rdsKType"), p1, {72, 88, 201, 49});
    kline::arrangeInRow(rdsKType);
    RichEdit1 = textBox(QStringLiteral("RichEdit1"), p1, {1, 144, 385, 197});

    QWidget* p2 = kline::tabPage(PageControl1, QStringLiteral("TabSheet2"), QStringLiteral("雙根K線"));
    RichEdit3 = textBox(QStringLiteral("RichEdit3"), p2, {0, 0, 385, 89}, kline::kAqua);
    RichEdit4 = textBox(QStringLiteral("RichEdit4"), p2, {136, 96, 161, 137}, kline::kLime);
    rdsKType1 = positionGroup(QStringLiteral("rdsKType1"), p2, {304, 96, 81, 137});
    rhK2 = textBox(QStringLiteral("rhK2"), p2, {0, 240, 385, 105});

    // Pages three to six share one layout; the reference parameters bind the member pointers, so
    // each call fills four members.
    const auto laterPage = [this](const QString& name, const QString& caption, QTextEdit*& top, QTextEdit*& lime,
                                  RadioGroup*& group, QTextEdit*& doc, const QString& topName, const QString& limeName,
                                  const QString& groupName, const QString& docName) {
        QWidget* p = kline::tabPage(PageControl1, name, caption);
        top = kline::textBox(topName, p, {0, 0, 385, 81}, kline::kAqua);
        lime = kline::textBox(limeName, p, {144, 88, 145, 137}, kline::kLime);
        group = positionGroup(groupName, p, {296, 88, 89, 137});
        doc = kline::textBox(docName, p, {0, 232, 385, 113});
    };
    laterPage(QStringLiteral("TabSheet3"), QStringLiteral("三根K線"), RichEdit5, RichEdit6, rdsKType2, rhK3,
              QStringLiteral("RichEdit5"), QStringLiteral("RichEdit6"), QStringLiteral("rdsKType2"),
              QStringLiteral("rhK3"));
    laterPage(QStringLiteral("TabSheet4"), QStringLiteral("四根K線"), RichEdit7, RichEdit8, rdsKType3, rhK4,
              QStringLiteral("RichEdit7"), QStringLiteral("RichEdit8"), QStringLiteral("rdsKType3"),
              QStringLiteral("rhK4"));
    laterPage(QStringLiteral("TabSheet5"), QStringLiteral("五根K線"), RichEdit9, RichEdit10, rdsKType4, rhK5,
              QStringLiteral("RichEdit9"), QStringLiteral("RichEdit10"), QStringLiteral("rdsKType4"),
              QStringLiteral("rhK5"));
    laterPage(QStringLiteral("TabSheet6"), QStringLiteral("自訂"), RichEdit11, RichEdit12, rdsKType5, rhK6,
              QStringLiteral("RichEdit11"), QStringLiteral("RichEdit12"), QStringLiteral("rdsKType5"),
              QStringLiteral("rhK6"));
    // The window opens on the 自訂 page.
    PageControl1->setCurrentIndex(5);

    rdsKType->onClick = [this] { rdsKTypeClick(); };
    rdsKType1->onClick = [this] { rdsKType1Click(); };
    rdsKType2->onClick = [this] { rdsKType2Click(); };
    rdsKType3->onClick = [this] { rdsKType3Click(); };
    rdsKType4->onClick = [this] { rdsKType4Click(); };
    rdsKType5->onClick = [this] { rdsKType5Click(); };
    // Created hidden; it appears only when shown from elsewhere.
    hide();
}

// Stores the code by the page's enum value, giving the slot that the matching click handler reads.
void Tfmstk006::setPatternCode(CandlePage page, const QString& code) { PatternCode[static_cast<int>(page)] = code; }

QTextEdit* Tfmstk006::readingBox(KLineBox box) const { return kline::readingBoxOf(*this, box); }

void Tfmstk006::setReading(KLineBox box, const QString& text) { readingBox(box)->setPlainText(text); }

void Tfmstk006::ShowPatternDoc(const QString& slotCode, const RadioGroup& group, QTextEdit& box)
{
    const QString stem = KDocName(slotCode, group.itemIndex());
    // With no document name the box keeps its old text, because the clear below is never reached.
    if (stem.isEmpty()) return;
    // Cleared before loading, so a failed load leaves the box empty while the error is shown.
    box.clear();
    const PatternDoc doc = loadPatternDoc(stem);
    if (!doc.error.isEmpty()) return messages::error(doc.error);
    box.setPlainText(doc.text);
}

// Each handler pairs slot i of PatternCode with group i and that page's lower box.
void Tfmstk006::rdsKTypeClick() { ShowPatternDoc(PatternCode[0], *rdsKType, *RichEdit1); }
void Tfmstk006::rdsKType1Click() { ShowPatternDoc(PatternCode[1], *rdsKType1, *rhK2); }
void Tfmstk006::rdsKType2Click() { ShowPatternDoc(PatternCode[2], *rdsKType2, *rhK3); }
void Tfmstk006::rdsKType3Click() { ShowPatternDoc(PatternCode[3], *rdsKType3, *rhK4); }
void Tfmstk006::rdsKType4Click() { ShowPatternDoc(PatternCode[4], *rdsKType4, *rhK5); }
void Tfmstk006::rdsKType5Click() { ShowPatternDoc(QString(), *rdsKType5, *rhK6); }
