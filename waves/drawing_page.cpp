/*
 * Builds the drawing panel: a three-item radio group and six hidden tool buttons in a grid, and
 * passes the price chart's mouse events to DrawingTools. Radio item 1 shows the three shape
 * buttons, item 2 the three edit buttons, and item 0 hides all six. Mouse events on any other
 * canvas are left to other handlers. The free setViewMode hands the mode to the page's tools when
 * the host has a DrawingPage; otherwise it sets the host's mode itself and zeroes its click count.
 */
#include "waves/drawing_page.h"

#include "chart/chart_host.h"
#include "chart/chart_image.h"
#include "platform/controls.h"
#include "waves/wave_cursors.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QToolButton>

namespace {

enum class Icon { Line, Rect, Tri, Cut, Size, Move };

// The pictures of the six buttons, drawn at 20 x 20.
QIcon iconOf(Icon icon)
{
    // A transparent fill, so only the strokes show on the button.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    switch (icon) {
    case Icon::Line: p.drawLine(3, 17, 17, 3); break;
    case Icon::Rect: p.drawRect(3, 5, 14, 10); break;
    case Icon::Tri: p.drawPolygon(QPolygon({QPoint(4, 3), QPoint(4, 17), QPoint(17, 17)})); break;
    case Icon::Cut:
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(4, 4, 16, 16);
        p.drawLine(16, 4, 4, 16);
        break;
    case Icon::Size:
        p.drawRect(3, 3, 8, 8);
        p.drawLine(9, 9, 17, 17);
        p.drawLine(17, 17, 12, 17);
        p.drawLine(17, 17, 17, 12);
        break;
    case Icon::Move:
        p.drawLine(10, 2, 10, 18);
        p.drawLine(2, 10, 18, 10);
        for (const QPolygon& head : {QPolygon({QPoint(10, 1), QPoint(7, 5), QPoint(13, 5)}),
                                     QPolygon({QPoint(10, 19), QPoint(7, 15), QPoint(13, 15)}),
                                     QPolygon({QPoint(1, 10), QPoint(5, 7), QPoint(5, 13)}),
                                     QPolygon({QPoint(19, 10), QPoint(15, 7), QPoint(15, 13)})})
            p.drawPolygon(head);
        break;
    }
    return QIcon(pixmap);
}

// A staysDown button is checkable and stays pressed; every button starts hidden until rdsDrawClick
// shows its group.
QToolButton* speedButton(const char* name, const QString& hint, Icon icon, bool staysDown, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(iconOf(icon));
    b->setIconSize(QSize(20, 20));
    b->setToolTip(hint);
    b->setCheckable(staysDown);
    b->setAutoRaise(false);
    b->hide();
    return b;
}

}  // namespace

DrawingPage::DrawingPage(ChartHost& host, QWidget& panel, ShapeStore& shapes)
    : Tools(shapes, host.windowWidget().objectName(), host), host_(host), shapes_(shapes)
{
    rdsDraw = new RadioGroup(
        QString(), {QStringLiteral("繪圖關閉"), QStringLiteral("繪圖開始"), QStringLiteral("繪圖編輯")}, &panel);
    rdsDraw->setObjectName(QStringLiteral("rdsDraw"));
    rdsDraw->setItemIndex(0);
    rdsDraw->onClick = [this] { rdsDrawClick(); };

    Panel6 = new QWidget(&panel);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    auto* grid = new QGridLayout(Panel6);
    grid->setContentsMargins(0, 0, 0, 0);
    sdLine = speedButton("sdLine", QStringLiteral("直線"), Icon::Line, true, Panel6);
    sdRec = speedButton("sdRec", QStringLiteral("矩形"), Icon::Rect, true, Panel6);
    // The triangle is not checkable and is in no button group, so it acts on each click without
    // staying down.
    sdTri = speedButton("sdTri", QStringLiteral("三角形"), Icon::Tri, false, Panel6);
    sdCut = speedButton("sdCut", QStringLiteral("刪除圖形"), Icon::Cut, true, Panel6);
    sdSize = speedButton("sdSize", QStringLiteral("改變大小"), Icon::Size, true, Panel6);
    sdMove = speedButton("sdMove", QStringLiteral("移動"), Icon::Move, true, Panel6);
    QToolButton* const rows[2][3] = {{sdLine, sdRec, sdTri}, {sdCut, sdSize, sdMove}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) grid->addWidget(rows[r][c], r, c);
    // A pressed line or rectangle button stays down until the other is pressed;
    // of the edit buttons exactly one stays down once one was pressed.
    auto* shapeButtons = new QButtonGroup(Panel6);
    for (QToolButton* b : {sdLine, sdRec}) shapeButtons->addButton(b);
    auto* editButtons = new QButtonGroup(Panel6);
    for (QToolButton* b : {sdCut, sdSize, sdMove}) editButtons->addButton(b);
    using Shape = DrawingTools::Shape;
    // Returns one slot per shape that picks that shape kind on the current price chart.
    const auto kind = [this](Shape shape) {
        return [this, shape] { Tools.chooseShapeKind(host_.priceChart(), shape); };
    };
    // Panel6 is the context object, so these connections end when Panel6 is destroyed.
    QObject::connect(sdLine, &QToolButton::clicked, Panel6, kind(Shape::Line));
    QObject::connect(sdRec, &QToolButton::clicked, Panel6, kind(Shape::Rect));
    QObject::connect(sdTri, &QToolButton::clicked, Panel6, kind(Shape::Tri));

    // static_cast does no check: the panel must already have a box layout.
    auto* column = static_cast<QBoxLayout*>(panel.layout());
    column->addWidget(rdsDraw);
    column->addWidget(Panel6);
    column->addStretch();
}

DrawingPage::~DrawingPage()
{
    // A later window of the same name starts without this one's shapes.
    shapes_.forgetWindow(host_.windowWidget().objectName());
}

void DrawingPage::rdsDrawClick()
{
    const int item = rdsDraw->itemIndex();
    // The tools act first, so the cursor shown next reflects the state the tools just set.
    Tools.rdsDrawClick(host_.priceChart(), item);
    showCursor();
    host_.refreshChart();
    // With drawing off no tool applies: every button goes.
    for (QToolButton* b : {sdLine, sdRec, sdTri}) b->setVisible(item == 1);
    for (QToolButton* b : {sdCut, sdSize, sdMove}) b->setVisible(item == 2);
}

void DrawingPage::queryStarted()
{
    // The query has set the view mode: what the tools held goes back or away.
    setViewMode(host_, host_.viewMode());
}

DrawingTools::EditButton DrawingPage::editButton() const
{
    using E = DrawingTools::EditButton;
    // Checked in the order Cut, Size, Move; the exclusive edit group leaves at most one of them
    // down.
    if (sdCut->isChecked()) return E::Cut;
    if (sdSize->isChecked()) return E::Size;
    if (sdMove->isChecked()) return E::Move;
    return E::None;
}

void DrawingPage::showCursor() { host_.setChartCursor(cursorOf(Tools.Cursor)); }

bool DrawingPage::chartMouseEvent(ChartImage& image, QMouseEvent& event)
{
    Canvas& picture = host_.priceChart();
    // Events on another canvas return false so that other handlers still see them.
    if (&image.canvas() != &picture) return false;
    const QPoint p = event.position().toPoint();
    const bool drawing = DrawingTools::isDrawingMode(host_.viewMode());
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        // The edit flag is true only while the radio is on item 2, "繪圖編輯".
        Tools.MouseDown(picture, p.x(), p.y(), rdsDraw->itemIndex() == 2, editButton());
        break;
    case QEvent::MouseMove: Tools.mouseMove(picture, p.x(), p.y()); break;
    case QEvent::MouseButtonRelease: Tools.mouseUp(picture); break;
    default: return false;
    }
    // The mode is sampled before and after the tools run, so an event that enters or leaves
    // drawing mode is still consumed and redrawn.
    if (!drawing && !DrawingTools::isDrawingMode(host_.viewMode())) return false;
    showCursor();
    image.update();
    return true;
}

void setViewMode(ChartHost& host, ChartMode mode)
{
    if (auto* page = host.boardPage<DrawingPage>()) {
        page->Tools.setViewMode(host.priceChart(), mode);
        return;
    }
    // An unchanged mode keeps the click count.
    if (host.viewMode() == mode) return;
    host.setViewMode(mode);
    // clickCount returns a reference, so the count resets whenever the mode actually changes.
    host.clickCount() = 0;
}
