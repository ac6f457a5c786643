/*
 * Builds the capital asset pricing page and runs its computation. ShowCAPM reads the risk-free
 * rate, the market return and the Beta in that order, stopping at the first bad input, then
 * computes the market line and writes the required return. The expected return is optional:
 * without it the verdict is left empty and the chart is drawn without its point. drawChart fills
 * the three series and asks fitAxes whether the axes can hold them, and clears everything when
 * they cannot. placePointLabels rebuilds the text beside each point whenever the plot area or an
 * axis range moves.
 */
#include "calculators/capm_page.h"

#include "calculators/calculator_frame.h"
#include "calculators/capm.h"
#include "calculators/label_places.h"
#include "calculators/number_entry.h"
#include "calculators/xy_chart.h"
#include "platform/messages.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QFrame>
#include <QGraphicsSimpleTextItem>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <optional>

namespace {

// The value of a required input; nothing, with the message in `fault` and the
// focus on the edit, when it is empty or no number.
std::optional<double> readInput(QLineEdit* edit, const QString& name, QString& fault)
{
    // Trimming makes a field of only spaces count as empty rather than as a bad number.
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) {
        edit->setFocus();
        fault = QStringLiteral("%1欄位不得為空白!").arg(name);
        return std::nullopt;
    }
    // Any fault of the entry becomes a message naming the field and quoting its text.
    const calc::Entry entry = calc::readEntry(text, calc::EntryStyle::Decimal);
    if (!entry.ok()) {
        edit->setFocus();
        fault = calc::entryFaultMessage(entry, name + QStringLiteral("欄位"), text);
        return std::nullopt;
    }
    return entry.value;
}

}  // namespace

CapmPage::CapmPage(QWidget* parent) : QWidget(parent)
{
    txtRf = new QLineEdit(this);
    txtRm = new QLineEdit(this);
    txtBeta = new QLineEdit(this);
    txtER = new QLineEdit(this);
    txtRt = new QLineEdit(this);
    // The required return is written only by ShowCAPM, so its edit takes no typing.
    txtRt->setReadOnly(true);
    auto* fields = new QGridLayout;
    const struct {
        const char* caption;
        QLineEdit* edit;
    } rows[] = {{"無風險利率 ", txtRf},
                {"市場報酬率  ", txtRm},
                {"Beta值  ", txtBeta},
                {"預期報酬率 ", txtER},
                {"報酬率 ", txtRt}};
    int row = 0;
    for (const auto& r : rows) {
        // The captions are UTF-8 byte strings decoded here; their trailing spaces are part of the
        // caption text.
        fields->addWidget(new QLabel(QString::fromUtf8(r.caption), this), row, 0);
        r.edit->setMaximumWidth(160);
        fields->addWidget(r.edit, row++, 1);
    }
    Memo2 = new QPlainTextEdit(this);
    Memo2->setReadOnly(true);
    Memo2->setMaximumHeight(90);

    // The chart is created with no parent; the chart view built below takes it over.
    Chart2 = new QChart;
    Chart2->setTitle(QStringLiteral("資本定價理論分析"));
    axisX = makeAxis(Chart2, QStringLiteral("Beta"), Qt::AlignBottom);
    axisY = makeAxis(Chart2, QStringLiteral("Return"), Qt::AlignLeft);
    axisX->setGridLineVisible(false);
    axisY->setGridLineVisible(false);
    FastLineSeries1 = new QLineSeries;
    FastLineSeries1->setName(QStringLiteral("CML/SML"));
    FastLineSeries1->setPen(QPen(Qt::red, 2));
    Series3 = new QLineSeries;
    Series3->setName(QStringLiteral("無風險利率"));
    Series3->setPen(QPen(Qt::green, 2));
    Series4 = new QScatterSeries;
    Series4->setName(QStringLiteral("預期報酬率"));
    Series4->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    Series4->setMarkerSize(12);
    Series4->setColor(Qt::green);
    Series4->setBorderColor(Qt::darkGreen);
    for (QXYSeries* s : std::initializer_list<QXYSeries*>{FastLineSeries1, Series3, Series4})
        attachSeries(Chart2, s, axisX, axisY);
    chartView = new QChartView(Chart2, this);
    chartView->setRenderHint(QPainter::Antialiasing);
    // The labels follow their points wherever the chart moves them.
    connect(Chart2, &QChart::plotAreaChanged, this, [this] { placePointLabels(); });
    // A change in either axis's range moves every point on screen, so it also rebuilds the labels.
    for (QCategoryAxis* axis : {axisX, axisY})
        connect(axis, &QCategoryAxis::rangeChanged, this, [this] { placePointLabels(); });

    // The page builds its own two-button bar, with the same font and minimum width that
    // makeCalculatorButtons gives.
    Panel2 = new QFrame(this);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Button1 = new QPushButton(QStringLiteral("計算"), Panel2);
    Button2 = new QPushButton(QStringLiteral("離開"), Panel2);
    auto* buttons = new QHBoxLayout(Panel2);
    for (QPushButton* b : {Button1, Button2}) {
        b->setFont(calculatorFont(15, false));
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(Memo2);
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(chartView, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(Panel2);

    connect(Button1, &QPushButton::clicked, this, [this] { ShowCAPM(); });
}

CapmPage::~CapmPage()
{
    // The chart outlives this page's part of the object while its widgets go.
    for (QObject* source : std::initializer_list<QObject*>{Chart2, axisX, axisY}) source->disconnect(this);
}

void CapmPage::ShowCAPM()
{
    // One fault string keeps whichever message comes first. Each read runs only if the one before
    // succeeded, so the focus lands on the first bad field.
    QString fault;
    const std::optional<double> rf = readInput(txtRf, QStringLiteral("無風險利率"), fault);
    const std::optional<double> rm = rf ? readInput(txtRm, QStringLiteral("市場報酬率"), fault) : std::nullopt;
    const std::optional<double> beta = rm ? readInput(txtBeta, QStringLiteral("Beta值"), fault) : std::nullopt;
    // An empty beta covers all three failures, since a failed earlier read leaves the later ones
    // unread.
    if (!beta) {
        refuse(fault);
        return;
    }
    const calc::MarketLine line = calc::securityMarketLine(*rf, *rm, *beta);
    // Example: Rf 0, Rm 1E308 and Beta 10 make the product infinite, and the whole page is
    // emptied.
    if (!line.hasRequired()) {
        refuse(calc::marketLineOverflow());
        return;
    }
    // The return is written before the expected return is read, so it stands even when that field
    // is empty or bad.
    txtRt->setText(calc::returnText(line.required));
    // A fault here is kept in fault but does not refuse the computation; the chart is still drawn
    // without the triangle.
    const std::optional<double> expected = readInput(txtER, QStringLiteral("預期報酬率"), fault);
    const QString chartFault = drawChart(*rf, *beta, line, expected);
    // A verdict stands only beside the expected return it weighs.
    if (expected)
        Memo2->setPlainText(calc::CAPMVerdict(*expected, line.required));
    else
        Memo2->clear();
    // Only one warning is shown, and the input's message wins, so a chart fault is reported only
    // when every input was read.
    if (fault.isEmpty()) fault = chartFault;
    if (!fault.isEmpty()) messages::warning(fault, this);
}

QString CapmPage::drawChart(double riskFree, double beta, const calc::MarketLine& line, std::optional<double> expected)
{
    // Every draw starts from empty series and reset axes, so nothing of an earlier computation
    // outlives a failure below.
    clearChart();
    if (!line.drawable()) return calc::marketLineUndrawable();
    FastLineSeries1->replace(
        sortedByX({{0, 0}, {0, riskFree}, {beta, line.required}, {line.twiceBeta, line.atTwiceBeta}}));
    Series3->replace(sortedByX({{0, riskFree}, {line.twiceBeta, riskFree}}));
    // Points further apart than a finite axis spans cannot be drawn either, nor
    // points closer together than its ticks can part.
    const AxisFit lineFit = fitAxes(axisX, axisY, {FastLineSeries1, Series3});
    // The line is fitted alone first, so a misfit is blamed on the line and not on the expected
    // return.
    if (lineFit != AxisFit::Fits) {
        clearChart();
        return lineFit == AxisFit::TooWide ? calc::marketLineUndrawable() : calc::marketLineTooNarrow();
    }
    if (!expected) {
        placePointLabels();
        return {};
    }
    Series4->append(beta, *expected);
    const AxisFit fit = fitAxes(axisX, axisY, {FastLineSeries1, Series3, Series4});
    if (fit != AxisFit::Fits) {
        clearChart();
        return fit == AxisFit::TooWide ? calc::expectedReturnOutOfRange() : calc::expectedReturnTooNear();
    }
    placePointLabels();
    return {};
}

void CapmPage::placePointLabels()
{
    // The old labels are deleted before rebuilding, so none is left where an earlier point stood.
    for (QGraphicsSimpleTextItem* label : pointLabels) delete label;
    pointLabels.clear();
    // Each point of the line with its x and y, the expected return with its value,
    // as the chart writes them; the markers are the expected return's triangles.
    std::vector<LabelWish> wishes;
    std::vector<QString> texts;
    std::vector<QRectF> markers;
    const QFontMetricsF metrics(FastLineSeries1->pointLabelsFont());
    const auto wish = [&](const QPointF& point, QXYSeries* series, const QString& text, double clearance) {
        wishes.push_back({Chart2->mapToPosition(point, series),
                          QSizeF(metrics.horizontalAdvance(text), metrics.height()), clearance});
        texts.push_back(text);
    };
    // The clearance is half the pen width for line points and half the marker size for triangles,
    // so a label keeps off what is drawn at its own point.
    for (const QPointF& p : FastLineSeries1->points())
        wish(p, FastLineSeries1, QStringLiteral("%1, %2").arg(QString::number(p.x()), QString::number(p.y())),
             FastLineSeries1->pen().widthF() / 2);
    const double half = Series4->markerSize() / 2;
    for (const QPointF& p : Series4->points()) {
        const QPointF at = Chart2->mapToPosition(p, Series4);
        // A square the size of the marker, centred on its position, marks an area that no label
        // may cover.
        markers.emplace_back(at.x() - half, at.y() - half, 2 * half, 2 * half);
        wish(p, Series4, QString::number(p.y()), half);
    }
    // Labels keep off the two lines where they can.
    std::vector<QLineF> lines;
    for (QLineSeries* series : {FastLineSeries1, Series3}) {
        const QList<QPointF> points = series->points();
        // Consecutive points form segments: the four line points give three, and the risk-free
        // line's two points give one.
        for (qsizetype i = 1; i < points.size(); ++i)
            lines.emplace_back(Chart2->mapToPosition(points[i - 1], series), Chart2->mapToPosition(points[i], series));
    }
    // One place comes back per wish, in the order pushed, so index i matches texts[i].
    const std::vector<std::optional<QRectF>> places = placeLabels(wishes, markers, lines, Chart2->plotArea());
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (!places[i]) continue;  // a point the chart gives no finite place
        auto* label = new QGraphicsSimpleTextItem(texts[i], Chart2);
        label->setFont(FastLineSeries1->pointLabelsFont());
        label->setBrush(FastLineSeries1->pointLabelsColor());
        label->setPos(places[i]->topLeft());
        // The label is raised well above the chart's own z-value, so the series do not paint over
        // it.
        label->setZValue(Chart2->zValue() + 100);
        pointLabels.push_back(label);
    }
}

void CapmPage::clearChart()
{
    for (QXYSeries* s : std::initializer_list<QXYSeries*>{FastLineSeries1, Series3, Series4}) s->clear();
    resetAxis(axisX);
    resetAxis(axisY);
    // Rebuilding after clearing drops the labels of the now-empty series.
    placePointLabels();
}

void CapmPage::refuse(const QString& fault)
{
    // No line, no axes it was drawn on, no required return and no verdict of an
    // earlier computation stand beside inputs that give none.
    clearChart();
    // The required return is emptied too, so no earlier value stands beside inputs that give none.
    txtRt->clear();
    Memo2->clear();
    messages::warning(fault, this);
}
