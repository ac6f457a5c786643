/*
 * Builds the K-line panel's widgets inside a scroll area, fills its boxes with the readings of a
 * day-line analysis, and loads the explanation texts of the chosen price position. The constructor
 * lays out six tab pages: the single-candle page, four picture pages made by one lambda, and the
 * user page. It then sizes the content and the panel so every page shows whole. Readings and
 * pattern codes go through the explanation window `fmstk006` when it exists, and each box copies
 * that window's text. `onPageShown` runs when the panel is shown and when the current tab changes
 * while it is visible.
 */
#include "patterns/kline_panel.h"

#include "chart/chart_image.h"
#include "patterns/kline_boxes.h"
#include "patterns/pattern_docs.h"
#include "patterns/tfmstk006.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

KLinePanel::KLinePanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PlK"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    // The starting size; the resize at the end only grows it to fit the pages.
    resize(400, 385);
    // The pages keep their built size; a panel made smaller than that scrolls them.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(frameWidth(), frameWidth(), frameWidth(), frameWidth());
    frame->addWidget(scroll);
    // The content widget has no parent until `setWidget` takes it below.
    auto* content = new QWidget;

    PageControl1 = new QTabWidget(content);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(3, 3, 393, 329);

    using kline::textBox;
    QWidget* p1 = kline::tabPage(PageControl1, QStringLiteral("TabSheet1"), QStringLiteral("單根K線"));
    RichEdit2 = textBox(QStringLiteral("RichEdit2"), p1, {0, 8, 385, 81}, kline::kAqua);
    RichEdit1 = textBox(QStringLiteral("RichEdit1"), p1, {1, 96, 385, 197});

    // `n` indexes both `Images` and `Pictures`; `top`, when not null, gets an aqua box `topHeight`
    // high; `y` is the row of the picture and its lime box; the explanation box runs from `docY`
    // down to 296, so `docY` 200 gives a box 96 high.
    const auto picturePage = [this](int n, const QString& name, const QString& caption, QTextEdit** top,
                                    const QString& topName, int topHeight, int y, int docY, int limeX, QTextEdit*& lime,
                                    const QString& limeName, QTextEdit*& doc, const QString& docName) {
        QWidget* p = kline::tabPage(PageControl1, name, caption);
        if (top) *top = kline::textBox(topName, p, {0, 0, 385, topHeight}, kline::kAqua);
        // The image for `n` 0 is named "Image1a" and draws `Pictures[0]`.
        Images[n] = new ChartImage(QStringLiteral("Image%1a").arg(n + 1), Pictures[n], p);
        Images[n]->place({24, y, 160, 100});
        lime = kline::textBox(limeName, p, {limeX, y, 160, 100}, kline::kLime);
        doc = kline::textBox(docName, p, {0, docY, 385, 296 - docY}, Qt::white);
    };
    picturePage(0, QStringLiteral("TabSheet2"), QStringLiteral("雙根K線"), &RichEdit3, QStringLiteral("RichEdit3"), 89,
                96, 200, 200, RichEdit4, QStringLiteral("RichEdit4"), rhK2, QStringLiteral("rhK2"));
    picturePage(1, QStringLiteral("TabSheet3"), QStringLiteral("三根K線"), &RichEdit5, QStringLiteral("RichEdit5"), 81,
                88, 192, 192, RichEdit6, QStringLiteral("RichEdit6"), rhK3, QStringLiteral("rhK3"));
    // The four- and five-bar pages pass a null `top`, so they get no aqua box, and their
    // explanation box runs from 160, which makes it 136 high.
    picturePage(2, QStringLiteral("TabSheet4"), QStringLiteral("4根K線"), nullptr, {}, 0, 40, 160, 192, RichEdit8,
                QStringLiteral("RichEdit8"), rhK4, QStringLiteral("rhK4"));
    picturePage(3, QStringLiteral("TabSheet5"), QStringLiteral("5根K線"), nullptr, {}, 0, 40, 160, 192, RichEdit10,
                QStringLiteral("RichEdit10"), rhK5, QStringLiteral("rhK5"));
    QWidget* p6 = kline::tabPage(PageControl1, QStringLiteral("TabSheet6"), QStringLiteral("自訂K線"));
    RichEdit11 = textBox(QStringLiteral("RichEdit11"), p6, {0, 0, 385, 81}, kline::kAqua);
    RichEdit12 = textBox(QStringLiteral("RichEdit12"), p6, {192, 88, 160, 100}, kline::kLime);
    rhK6 = textBox(QStringLiteral("rhK6"), p6, {0, 192, 385, 100});
    RichEdit12->hide();  // nothing fills them: the user's patterns have no virtual candle
    rhK6->hide();
    // Index 1 is "TabSheet2", the two-bar page, because the tabs were added in order.
    PageControl1->setCurrentIndex(1);
    // Every tab shows whole, side by side: the page control is as wide as its tab
    // row needs when the font makes that wider than built.
    PageControl1->setUsesScrollButtons(false);
    PageControl1->setElideMode(Qt::ElideNone);
    // Only the width can grow, to the larger of the built 393 and the tab row's hint; the height
    // stays 329.
    PageControl1->resize(std::max(PageControl1->width(), PageControl1->minimumSizeHint().width()),
                         PageControl1->height());

    Label3 = new QLabel(QStringLiteral("目前價位: "), content);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(8, 346, 70, 20);
    rdsKType =
        new RadioGroup(QString(), {QStringLiteral("高檔"), QStringLiteral("盤整"), QStringLiteral("低檔")}, content);
    rdsKType->setObjectName(QStringLiteral("rdsKType"));
    rdsKType->setGeometry(80, 334, 300, 44);
    kline::arrangeInRow(rdsKType);
    rdsKType->setAutoFillBackground(true);
    QPalette lime = rdsKType->palette();
    lime.setColor(QPalette::Window, kline::kLime);
    rdsKType->setPalette(lime);
    rdsKType->onClick = [this] { rdsKTypeClick(); };
    // As much room below the pages as above them.
    const QRect used = content->childrenRect();
    // Adding `used.top()` again gives a bottom margin equal to the top one: children from y 3 to
    // bottom 377 give a height of 377 + 1 + 3 = 381.
    content->setFixedSize(used.right() + 1, used.bottom() + 1 + used.top());
    scroll->setWidget(content);
    // Built to show its pages whole.
    const QSize border = size() - contentsRect().size();
    // `expandedTo` never shrinks the panel below the 400 by 385 it was given.
    resize(size().expandedTo(content->size().grownBy(frame->contentsMargins()) + border));

    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        // The `isVisible` check keeps tab changes on a hidden panel from running the callback;
        // showing the panel runs it through `showEvent`.
        if (isVisible() && onPageShown) onPageShown();
    });
    hide();
}

void KLinePanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    if (onPageShown) onPageShown();
}

QTextEdit* KLinePanel::box(KLineBox b) const { return kline::readingBoxOf(*this, b); }

void KLinePanel::setPatternCode(CandlePage page, const QString& code)
{
    if (fmstk006) fmstk006->setPatternCode(page, code);
}

// Without the explanation window, the text goes straight into this panel's box; with it, the
// window stores the text first and this box copies what the window's box then holds.
void KLinePanel::setReading(KLineBox b, const QString& text)
{
    if (!fmstk006) return box(b)->setPlainText(text);
    fmstk006->setReading(b, text);
    box(b)->setPlainText(fmstk006->readingBox(b)->toPlainText());
}

void KLinePanel::DrawKPages(const StkDataList& bars, const KPageBars& pageBars, const ChartSlice& chart)
{
    ::DrawKPages(bars, pageBars, {&Pictures[0], &Pictures[1], &Pictures[2], &Pictures[3]}, chart, *this);
    // The canvases were redrawn in place, so each image is only asked to repaint.
    for (ChartImage* image : Images) image->update();
}

void KLinePanel::rdsKTypeClick()
{
    const int position = rdsKType->itemIndex();
    // No position chosen (-1) leaves every box as it was.
    if (position < 0) return;
    // The array follows the `CandlePage` order, so `slot` is the page index that `PatternCode`
    // uses.
    const std::array<QTextEdit*, kCandlePageCount> boxes{RichEdit1, rhK2, rhK3, rhK4, rhK5};
    QString firstError;
    for (int slot = 0; slot < kCandlePageCount; ++slot) {
        // An empty code makes `KDocName` return the position digit alone, so position 1 reads
        // "Doc/2.txt".
        const QString code = fmstk006 ? fmstk006->PatternCode[slot] : QString();
        // Cleared before loading, so a file that fails leaves an empty box rather than the
        // previous text.
        boxes[slot]->clear();
        const PatternDoc doc = loadPatternDoc(KDocName(code, position));
        if (doc.error.isEmpty())
            boxes[slot]->setPlainText(doc.text);
        else if (firstError.isEmpty())
            firstError = doc.error;
    }
    // However many files fail, the user sees one message box, with the first error.
    if (!firstError.isEmpty()) messages::error(firstError);
}
