#include "calculators/capm_page.h"

#include "calculators/calculator_frame.h"
#include "calculators/capm.h"
#include "calculators/number_entry.h"
#include "calculators/xy_chart.h"
#include "platform/messages.h"

#include <QChart>
#include <QChartView>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <optional>

namespace {

// The value of a required input; nothing, with the message in `fault` and the
// focus on the edit, when it is empty or no number.
std::optional<double> readInput(QLineEdit* edit, const QString& name, QString& fault)
{
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) {
        edit->setFocus();
        fault = QStringLiteral("%1欄位不得為空白!").arg(name);
        return std::nullopt;
    }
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
        fields->addWidget(new QLabel(QString::fromUtf8(r.caption), this), row, 0);
        r.edit->setMaximumWidth(160);
        fields->addWidget(r.edit, row++, 1);
    }
    Memo2 = new QPlainTextEdit(this);
    Memo2->setReadOnly(true);
    Memo2->setMaximumHeight(90);

    Chart2 = new QChart;
    Chart2->setTitle(QStringLiteral("資本定價理論分析"));
    axisX = makeAxis(Chart2, QStringLiteral("Beta"), Qt::AlignBottom);
    axisY = makeAxis(Chart2, QStringLiteral("Return"), Qt::AlignLeft);
    axisX->setGridLineVisible(false);
    axisY->setGridLineVisible(false);
    FastLineSeries1 = new QLineSeries;
    FastLineSeries1->setName(QStringLiteral("CML/SML"));
    FastLineSeries1->setPen(QPen(Qt::red, 2));
    FastLineSeries1->setPointLabelsFormat(QStringLiteral("@xPoint, @yPoint"));
    FastLineSeries1->setPointLabelsVisible(true);
    FastLineSeries1->setPointLabelsClipping(false);
    Series3 = new QLineSeries;
    Series3->setName(QStringLiteral("無風險利率"));
    Series3->setPen(QPen(Qt::green, 2));
    Series4 = new QScatterSeries;
    Series4->setName(QStringLiteral("預期報酬率"));
    Series4->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    Series4->setMarkerSize(12);
    Series4->setColor(Qt::green);
    Series4->setBorderColor(Qt::darkGreen);
    Series4->setPointLabelsFormat(QStringLiteral("@yPoint"));
    Series4->setPointLabelsVisible(true);
    Series4->setPointLabelsClipping(false);
    for (QXYSeries* s : std::initializer_list<QXYSeries*>{FastLineSeries1, Series3, Series4})
        attachSeries(Chart2, s, axisX, axisY);
    chartView = new QChartView(Chart2, this);
    chartView->setRenderHint(QPainter::Antialiasing);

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

void CapmPage::ShowCAPM()
{
    QString fault;
    const std::optional<double> rf = readInput(txtRf, QStringLiteral("無風險利率"), fault);
    const std::optional<double> rm = rf ? readInput(txtRm, QStringLiteral("市場報酬率"), fault) : std::nullopt;
    const std::optional<double> beta = rm ? readInput(txtBeta, QStringLiteral("Beta值"), fault) : std::nullopt;
    if (!beta) {
        refuse(fault);
        return;
    }
    const calc::MarketLine line = calc::securityMarketLine(*rf, *rm, *beta);
    if (!line.hasRequired()) {
        refuse(calc::marketLineOverflow());
        return;
    }
    txtRt->setText(calc::returnText(line.required));
    const std::optional<double> expected = readInput(txtER, QStringLiteral("預期報酬率"), fault);
    const QString chartFault = drawChart(*rf, *beta, line, expected);
    // A verdict stands only beside the expected return it weighs.
    if (expected)
        Memo2->setPlainText(calc::CAPMVerdict(*expected, line.required));
    else
        Memo2->clear();
    if (fault.isEmpty()) fault = chartFault;
    if (!fault.isEmpty()) messages::warning(fault, this);
}

QString CapmPage::drawChart(double riskFree, double beta, const calc::MarketLine& line, std::optional<double> expected)
{
    clearChart();
    if (!line.drawable()) return calc::marketLineUndrawable();
    FastLineSeries1->replace(
        sortedByX({{0, 0}, {0, riskFree}, {beta, line.required}, {line.twiceBeta, line.atTwiceBeta}}));
    Series3->replace(sortedByX({{0, riskFree}, {line.twiceBeta, riskFree}}));
    // Points further apart than a finite axis spans cannot be drawn either.
    if (!fitAxes(axisX, axisY, {FastLineSeries1, Series3})) {
        clearChart();
        return calc::marketLineUndrawable();
    }
    if (!expected) return {};
    Series4->append(beta, *expected);
    if (!fitAxes(axisX, axisY, {FastLineSeries1, Series3, Series4})) {
        clearChart();
        return calc::expectedReturnOutOfRange();
    }
    return {};
}

void CapmPage::clearChart()
{
    for (QXYSeries* s : std::initializer_list<QXYSeries*>{FastLineSeries1, Series3, Series4}) s->clear();
    resetAxis(axisX);
    resetAxis(axisY);
}

void CapmPage::refuse(const QString& fault)
{
    // No line, no axes it was drawn on, no required return and no verdict of an
    // earlier computation stand beside inputs that give none.
    clearChart();
    txtRt->clear();
    Memo2->clear();
    messages::warning(fault, this);
}
