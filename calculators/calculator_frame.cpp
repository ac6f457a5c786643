/*
 * Builds the shared shell of a calculator window. The free helpers supply the brush-script font,
 * the fitted grid view, the four-button bar and the 1-based radio choice. CalculatorFrame stacks
 * the title strip, the body layout and that bar, and records how each computation ends. A window
 * adds its controls through body() and may build its field grid with makeFieldGrid. That grid
 * remembers each radio/edit pair, so that clearFilled can empty the chosen field when settle is
 * told a computation was refused.
 */
#include "calculators/calculator_frame.h"

#include "platform/grid_view.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QFont calculatorFont(int pixels, bool bold)
{
    QFont font;
    // The families are tried in the order listed; the system's own default font is used when none
    // of them is installed.
    font.setFamilies({QStringLiteral("標楷體"), QStringLiteral("DFKai-SB"), QStringLiteral("AR PL UKai TW"),
                      QStringLiteral("AR PL UMing TW")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

SpreadView* makeCalculatorGrid(TextGrid* grid, QWidget* parent)
{
    auto* view = new SpreadView(grid, parent);
    view->keepColumnsFitted(SpreadView::ColumnRoom::Kept);
    return view;
}

std::tuple<QFrame*, QPushButton*, QPushButton*, QPushButton*, QPushButton*> makeCalculatorButtons(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* ok = new QPushButton(QStringLiteral("計算"), panel);
    auto* add = new QPushButton(QStringLiteral("加入分析"), panel);
    auto* clear = new QPushButton(QStringLiteral("清除"), panel);
    auto* leave = new QPushButton(QStringLiteral("離開"), panel);
    auto* buttons = new QHBoxLayout(panel);
    for (QPushButton* b : {ok, add, clear, leave}) {
        b->setFont(calculatorFont(15, false));
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    // All four buttons share one font and minimum width, and the trailing stretch keeps them
    // packed at the left of the bar.
    buttons->addStretch();
    return {panel, ok, add, clear, leave};
}

int tickedChoice(std::initializer_list<const QRadioButton*> choices)
{
    int place = 0;
    for (const QRadioButton* choice : choices) {
        // The place is counted before the test, so the first checked button wins. With three
        // choices and the second checked the result is 2; an empty list, or none checked, gives 0.
        ++place;
        if (choice->isChecked()) return place;
    }
    return 0;
}

CalculatorFrame::CalculatorFrame(const QString& caption, const QString& title, QSize builtSize, QWidget* parent)
    : Form(parent), builtSize_(builtSize), body_(new QVBoxLayout)
{
    setWindowTitle(caption);

    txtTitle = new QLabel(title, this);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtTitle->setAlignment(Qt::AlignCenter);
    txtTitle->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    txtTitle->setFont(calculatorFont(19, true));
    txtTitle->setAutoFillBackground(true);
    txtTitle->setStyleSheet(QStringLiteral("QLabel { background-color: blue; color: white; }"));
    txtTitle->setMinimumHeight(30);

    // The four button pointers are filled in the tuple's order: 計算, 加入分析, 清除, 離開.
    std::tie(Panel1, btnOk, btnAddSp, btnRPT, Button3) = makeCalculatorButtons(this);

    // body_ has no parent until it is added to this layout. Its stretch factor 1 gives it all the
    // spare height between the title strip and the button bar.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(txtTitle);
    body_->setContentsMargins(10, 6, 10, 0);
    layout->addLayout(body_, 1);
    layout->addWidget(Panel1);

    // Only 離開 is wired by the frame; the other three buttons are left unconnected here.
    connect(Button3, &QPushButton::clicked, this, &QWidget::close);
    resize(builtSize);
}

void CalculatorFrame::settle(Outcome outcome)
{
    // The outcome is stored before clearFilled and settled run, so overrides that read outcome()
    // or recordsRows() see this computation's result rather than the last one.
    outcome_ = outcome;
    if (outcome == Outcome::Refused) clearFilled();
    settled();
}

void CalculatorFrame::clearFilled()
{
    // Only the checked row's edit is emptied. A window with no field grid has an empty list, so
    // nothing happens.
    for (const auto& [radio, edit] : fieldRows_)
        if (radio->isChecked()) edit->clear();
}

QWidget* CalculatorFrame::makeFieldGrid(std::initializer_list<FieldRow> rows)
{
    auto* fieldBox = new QWidget(this);
    auto* grid = new QGridLayout(fieldBox);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    for (const FieldRow& r : rows) {
        // FieldRow holds references, so these assignments write the new widgets into the window's
        // own pointer members, the ones the caller named when it built the list.
        r.radio = new QRadioButton(r.caption, fieldBox);
        r.edit = new QLineEdit(fieldBox);
        r.edit->setMaximumWidth(180);
        grid->addWidget(r.radio, row, 0);
        grid->addWidget(r.edit, row++, 1);
        // Each pair is registered for clearFilled. Calling makeFieldGrid twice appends the rows of
        // both grids.
        fieldRows_.emplace_back(r.radio, r.edit);
    }
    return fieldBox;
}
