/*
 * Lets the user compose a three-bar candle pattern by picking up palette shapes and dropping them
 * onto a gridded canvas, then adds, changes or deletes it through the user-pattern store and lists
 * the stored patterns in a grid. Mouse events from the canvas and from every shape pass through
 * eventFilter: a press on a shape toggles its CarryFlag in shapeMouseDown, and moves reach
 * Image1MouseMove, which drags the first carried shape in sketch::carryOrder. For add and change,
 * checkedKey measures the shapes into sketch_ through CollectBars and checks the key and the name
 * before typedRow builds the row. A double-click on a list row resets the canvas, fills the name
 * and description, keeps SelectedKMId and places the shapes back from the stored key and bar tops.
 */
#include "patterns/tfmstk304.h"

#include "chart/chart_drawing.h"
#include "chart/chart_image.h"
#include "patterns/user_patterns.h"
#include "platform/grid_view.h"
#include "platform/message_quote.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "state/open_flags.h"
#include "state/tfmstk998.h"
#include "store/fm_fn_db.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <exception>

Tfmstk304* fmstk304 = nullptr;

namespace {

// The fill of shapes whose colour byte is '1'; every other shape is drawn white.
constexpr QColor kRising{255, 0, 0};

// A candle shape of the palette: a filled body with a black outline.
class ShapeView : public QWidget {
public:
    ShapeView(const sketch::PaletteShape& shape, QWidget* parent)
        : QWidget(parent), fill_(shape.colour == '1' ? kRising : QColor(Qt::white))
    {
        setObjectName(QString::fromLatin1(shape.name));
        setGeometry(QRect(shape.palettePlace, QSize(sketch::kShapeWidth, shape.height)));
        // Moves over a shape lying on the canvas still move the carried one.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(Qt::black);
        p.setBrush(fill_);
        // Drawing to width() - 1 and height() - 1 keeps the right and bottom edges of the outline
        // inside the widget; a rect of the full size would lose them past the edge.
        p.drawRect(0, 0, width() - 1, height() - 1);
    }

private:
    QColor fill_;
};

// Columns of a pattern row, 1-based as vaSpread1Grid counts them; columns 4 to 6 hold the three
// bar tops that vaSpread1DblClick reads by number.
constexpr int kKeyColumn = 1;
constexpr int kNameColumn = 2;
constexpr int kContentColumn = 3;
constexpr int kKMIdColumn = 7;
// Counted in UCS-4 code points by checkedKey, so a character outside the basic plane counts as
// one, not two UTF-16 units.
constexpr int kLongestName = 40;

}  // namespace

Tfmstk304::Tfmstk304(QWidget* parent) : Form(parent)
{
    fmstk304 = this;
    setObjectName(QStringLiteral("fmstk304"));
    setWindowTitle(QStringLiteral("K線自訂型態資料維護"));
    setOpenFlag(sharedOpenFlag(&tToolWindowOpenFlag::Tfmstk304));

    txtTitle = new QLabel(QStringLiteral("三日K線自訂型態資料維護"), this);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtTitle->setAlignment(Qt::AlignCenter);
    txtTitle->setStyleSheet(QStringLiteral("background-color: blue; color: white; font-weight: bold;"));
    txtTitle->setGeometry(0, 0, 642, 25);

    // Mouse tracking lets moves arrive with no button held, which the carry model needs: a shape
    // is picked up by one click and dropped by the next, with no drag in between.
    Image1 = new ChartImage(QStringLiteral("Image1"), Image1Canvas, this);
    Image1->place(sketch::kCanvas);
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    // Each shape is a child of the form, not of Image1, so it can lie on the palette or over the
    // canvas; the filter sends its presses and moves to this window.
    for (int i = 0; i < sketch::kShapeCount; ++i) {
        Shapes[i] = new ShapeView(sketch::paletteShapes()[i], this);
        Shapes[i]->installEventFilter(this);
    }

    Label1 = new QLabel(QStringLiteral("型態名稱  "), this);
    Label1->move(256, 64);
    txtKTypeName = new QLineEdit(this);
    txtKTypeName->setObjectName(QStringLiteral("txtKTypeName"));
    txtKTypeName->setGeometry(328, 64, 297, 24);
    Label2 = new QLabel(QStringLiteral("描述   "), this);
    Label2->move(256, 104);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(328, 96, 297, 120);

    // Columns 1 to 7 get the headings and widths; column 0 gets width 3 and no heading.
    vaSpread1Grid.setMaxCols(7);
    const char* const headings[7] = {"型態代號", "型態名稱", "描述", "第一天頂", "第二天頂", "第三天頂", "序號"};
    const int widths[7] = {25, 12, 16, 7, 7, 7, 6};
    for (int col = 1; col <= 7; ++col) {
        vaSpread1Grid.setCell(col, 0, QString::fromUtf8(headings[col - 1]));
        vaSpread1Grid.setColWidth(col, widths[col - 1]);
    }
    vaSpread1Grid.setColWidth(0, 3);
    vaSpread1 = new SpreadView(&vaSpread1Grid, this);
    vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
    vaSpread1->setGeometry(328, 224, 297, 177);
    vaSpread1->applyColumnWidths();
    // Each column at least as wide as its heading and its cells.
    vaSpread1->keepColumnsFitted(SpreadView::ColumnRoom::Kept);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setGeometry(7, 460, 628, 30);
    lbMsg = new QLabel(Panel1);
    lbMsg->setObjectName(QStringLiteral("lbMsg"));
    btnAdd = new QPushButton(QStringLiteral("新增"), Panel1);
    btnDelete = new QPushButton(QStringLiteral("刪除"), Panel1);
    btnUpdate = new QPushButton(QStringLiteral("修改"), Panel1);
    btnCancel = new QPushButton(QStringLiteral("取消"), Panel1);
    Button3 = new QPushButton(QStringLiteral("離開"), Panel1);
    btnDelete->setEnabled(false);
    btnUpdate->setEnabled(false);
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(6, 1, 6, 1);
    row->addWidget(lbMsg, 1);
    for (QPushButton* b : {btnAdd, btnDelete, btnUpdate, btnCancel, Button3}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }

    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(btnUpdate, &QPushButton::clicked, this, [this] { btnUpdateClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(Button3, &QPushButton::clicked, this, &QWidget::close);
    connect(vaSpread1, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { vaSpread1DblClick(i.column() + 1, i.row() + 1); });
    setMinimumSize(642, 492);
}

Tfmstk304::~Tfmstk304()
{
    delete vaSpread1;  // the view goes before the grid it shows
    if (fmstk304 == this) fmstk304 = nullptr;
}

QWidget* Tfmstk304::shape(const QString& name) const
{
    // shapeIndex gives a negative index for an unknown name, so shape and isCarried answer null or
    // false rather than index out of range.
    const int i = sketch::shapeIndex(name);
    return i < 0 ? nullptr : Shapes[i];
}

bool Tfmstk304::isCarried(const QString& name) const
{
    const int i = sketch::shapeIndex(name);
    return i >= 0 && CarryFlag[i];
}

void Tfmstk304::FormActivate()
{
    // An activation redraws and relists; what the user put on the canvas, the
    // name and the description stay, since a box closing also activates the window.
    drawCanvas();
    ListMyKType();
}

void Tfmstk304::drawCanvas()
{
    ChartDrawing(fmstk998->chartSlice()).FillPaneBackground(Image1Canvas);
    sketch::DrawHorizontalGrid(Image1Canvas, 22, 100, 0, ChartDrawing::kYellow);
    sketch::DrawVerticalGrid(Image1Canvas, 4, 100, 0, ChartDrawing::kYellow);
    Image1->update();
}

bool Tfmstk304::eventFilter(QObject* watched, QEvent* event)
{
    // Only mouse moves and presses are handled here; every other event goes to Form.
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonPress)
        return Form::eventFilter(watched, event);
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (watched == Image1) {
        if (event->type() == QEvent::MouseMove) Image1MouseMove(at.x(), at.y());
        // Returning false lets the canvas still receive the move itself.
        return false;
    }
    for (int i = 0; i < sketch::kShapeCount; ++i) {
        if (watched != Shapes[i]) continue;
        if (event->type() == QEvent::MouseButtonPress) {
            shapeMouseDown(i);
            // The press is consumed, so the shape widget does nothing else with it.
            return true;
        }
        // A move over a shape comes in the shape's own coordinates; it is mapped to the form and
        // then made relative to the canvas, so a carried shape keeps following the pointer while
        // the pointer crosses another shape lying on the canvas. With the canvas at left 10, form
        // x 110 becomes canvas x 100. Moves outside the canvas are ignored.
        const QPoint onForm = Shapes[i]->mapTo(this, at);
        if (sketch::kCanvas.contains(onForm))
            Image1MouseMove(onForm.x() - sketch::kCanvas.left(), onForm.y() - sketch::kCanvas.top());
        return false;
    }
    return Form::eventFilter(watched, event);
}

void Tfmstk304::shapeMouseDown(int i)
{
    QWidget* s = Shapes[i];
    // The first press picks the shape up: its flag is set and it is raised. The second press drops
    // it: the flag is cleared, its top snaps to the grid, and it returns to its palette place when
    // fallsBackToPalette holds for its x.
    if (!CarryFlag[i]) {
        CarryFlag[i] = true;
        setCursor(Qt::PointingHandCursor);
        s->raise();  // carried over the shapes already lying on the canvas
        return;
    }
    CarryFlag[i] = false;
    unsetCursor();
    SnapToGrid(s);
    if (sketch::fallsBackToPalette(s->x())) s->move(sketch::paletteShapes()[i].palettePlace);
}

void Tfmstk304::Image1MouseMove(int x, int y)
{
    // Only the first carried shape in carryOrder moves, its top-left put at the pointer offset by
    // the canvas origin; any other flagged shape stays put until that one is dropped.
    for (int i : sketch::carryOrder()) {
        if (!CarryFlag[i]) continue;
        Shapes[i]->move(sketch::kCanvas.left() + x, sketch::kCanvas.top() + y);
        return;
    }
}

// Only the top is snapped; x stays where the shape was dropped.
void Tfmstk304::SnapToGrid(QWidget* s) { s->move(s->x(), sketch::snappedTop(s->y())); }

void Tfmstk304::CollectBars()
{
    // sketch_ is cleared first so no bar of an earlier measurement carries over; every shape in
    // collectOrder is then measured at its current position.
    sketch_ = {};
    for (int i : sketch::collectOrder()) sketch_.MeasureBar(sketch::paletteShapes()[i], Shapes[i]->pos());
}

QString Tfmstk304::checkedKey()
{
    CollectBars();
    const QString key = sketch_.BuildKTypeId();
    // Only a key of exactly 21 characters is accepted; any other length gets a box, and the empty
    // return tells the caller to stop.
    if (key.size() != 21) {
        messages::show(QStringLiteral("請組合成三根K線型態!"), this);
        return {};
    }
    // "無" is what the analysis reports when nothing matched: a pattern of that
    // name could never be told from no pattern.
    const QString name = txtKTypeName->text().trimmed();
    if (name.isEmpty() || name == QStringLiteral("無")) {
        messages::show(QStringLiteral("請給您的K線組合一個適合名稱!"), this);
        txtKTypeName->setFocus();
        return {};
    }
    // The name is written down the chart over the bar, one character under the other.
    if (name.toUcs4().size() > kLongestName) {
        messages::show(QStringLiteral("型態名稱最多%1個字,請縮短名稱!").arg(kLongestName), this);
        txtKTypeName->setFocus();
        return {};
    }
    return key;
}

// The pattern as typed and sketched, under the key its three bars make.
UserPatternRow Tfmstk304::typedRow(const QString& key) const
{
    // The bar tops come from sketch_, so CollectBars must run first; checkedKey does that before
    // either caller gets here.
    return {{},
            key,
            txtKTypeName->text().trimmed(),
            Memo1->toPlainText(),
            sketch_.BarTops[0],
            sketch_.BarTops[1],
            sketch_.BarTops[2]};
}

void Tfmstk304::btnAddClick()
{
    const QString key = checkedKey();
    if (key.isEmpty()) return;
    const UserPatternRow row = typedRow(key);
    try {
        // The list is reloaded whether the store succeeded or threw, so the grid shows what the
        // store now holds.
        const StoredPattern stored = addUserPattern(fmFnDb->ADOConnection1, row);
        lbMsg->setText(QStringLiteral("新增成功!"));
        tellOfSkippedKeys(stored.SkippedKeys);
    } catch (const std::exception& e) {
        messages::show(messages::failureText(e), this);
        lbMsg->setText(QStringLiteral("新增失敗!"));
    }
    ListMyKType();
}

void Tfmstk304::btnUpdateClick()
{
    const QString key = checkedKey();
    if (key.isEmpty()) return;
    const UserPatternRow row = typedRow(key);
    try {
        // SelectedKMId comes from the last double-clicked row; change and delete are enabled only
        // by that double-click and are disabled again afterwards, whatever the outcome.
        const StoredPattern stored = replaceUserPattern(fmFnDb->ADOConnection1, SelectedKMId, row);
        lbMsg->setText(QStringLiteral("修改成功!"));
        tellOfSkippedKeys(stored.SkippedKeys);
    } catch (const std::exception& e) {
        messages::show(messages::failureText(e), this);
        lbMsg->setText(QStringLiteral("修改失敗!"));
    }
    btnDelete->setEnabled(false);
    btnUpdate->setEnabled(false);
    ListMyKType();
}

void Tfmstk304::tellOfSkippedKeys(int skipped)
{
    // toldOfSkippedKeys_ is never reset, so later adds and changes in the same window stay silent
    // even when a different count is skipped.
    if (skipped == 0 || toldOfSkippedKeys_) return;
    toldOfSkippedKeys_ = true;
    messages::show(
        QStringLiteral("有 %1 筆自訂K線型態的序號不是正整數,已略過;新型態的序號取其餘序號中最大者加一。").arg(skipped),
        this);
}

void Tfmstk304::btnDeleteClick()
{
    QString name;
    // The name for the question is found by SelectedKMId; with no matching row it stays empty, and
    // with duplicate ids the last matching row wins.
    for (int row = 1; row <= vaSpread1Grid.maxRows(); ++row)
        if (vaSpread1Grid.cell(kKMIdColumn, row).trimmed() == SelectedKMId) name = vaSpread1Grid.cell(kNameColumn, row);
    if (!messages::ask(QStringLiteral("確定要刪除自訂K線型態%1嗎?").arg(messagetext::quote(name.trimmed())), this))
        return;
    try {
        deleteUserPattern(fmFnDb->ADOConnection1, SelectedKMId);
        lbMsg->setText(QStringLiteral("刪除成功!"));
    } catch (const std::exception& e) {
        messages::show(messages::failureText(e), this);
        lbMsg->setText(QStringLiteral("刪除失敗!"));
    }
    btnDelete->setEnabled(false);
    btnUpdate->setEnabled(false);
    ListMyKType();
    // The canvas and the fields are cleared after the list reloads, whether or not the delete
    // succeeded.
    ResetPatternCanvas();
}

void Tfmstk304::btnCancelClick()
{
    btnUpdate->setEnabled(false);
    btnDelete->setEnabled(false);
    ResetPatternCanvas();
}

void Tfmstk304::ListMyKType() { LoadPatternGrid(fmFnDb->ADOConnection1, vaSpread1Grid); }

void Tfmstk304::vaSpread1DblClick(int /*col*/, int row)
{
    // The heading row holds no pattern.
    if (row < 1 || row > vaSpread1Grid.maxRows()) return;
    // Resetting first puts every shape back on the palette, which PlaceBarsFromKTypeId needs
    // because it passes over shapes already on the canvas.
    ResetPatternCanvas();
    const auto cell = [&](int col) { return vaSpread1Grid.cell(col, row).trimmed(); };
    txtKTypeName->setText(cell(kNameColumn));
    Memo1->setPlainText(cell(kContentColumn));
    const QString key = cell(kKeyColumn);
    SelectedKMId = cell(kKMIdColumn);
    // Columns 4 to 6 are the three bar tops; a cell that fails to parse becomes 0.
    PlaceBarsFromKTypeId(key, numtext::parseOr(cell(4), 0), numtext::parseOr(cell(5), 0), numtext::parseOr(cell(6), 0));
    btnDelete->setEnabled(true);
    btnUpdate->setEnabled(true);
}

void Tfmstk304::PlaceBarsFromKTypeId(const QString& key, double K1Top, double K2Top, double K3Top)
{
    // For each day with a placement, the first shape that can serve it and still lies left of the
    // canvas is moved there; a shape taken for an earlier day is already on the canvas, so two
    // days of one kind use two different shapes. Days moved to the edge are joined for lbMsg: days
    // 1 and 3 give 第1、3天K線已移至畫布邊緣.
    QStringList daysAtEdge;
    const auto places = sketch::placementsOfKey(key, {K1Top, K2Top, K3Top});
    for (int day = 1; day <= 3; ++day) {
        const std::optional<sketch::ShapePlacement>& place = places[day - 1];
        if (!place) continue;
        for (int i = 0; i < sketch::kShapeCount; ++i) {
            if (!sketch::servesPlacement(sketch::paletteShapes()[i], *place)) continue;
            if (Shapes[i]->x() >= sketch::kCanvas.left()) continue;  // already on the canvas
            Shapes[i]->move(place->topLeft);
            if (place->movedToEdge) daysAtEdge << QString::number(day);
            break;
        }
    }
    if (!daysAtEdge.isEmpty())
        lbMsg->setText(QStringLiteral("第%1天K線已移至畫布邊緣").arg(daysAtEdge.join(QStringLiteral("、"))));
}

void Tfmstk304::ResetPatternCanvas()
{
    // Every shape goes back to its palette place, and the name and description are emptied.
    for (int i = 0; i < sketch::kShapeCount; ++i) Shapes[i]->move(sketch::paletteShapes()[i].palettePlace);
    txtKTypeName->clear();
    Memo1->clear();
}
