/*
 * Builds the buy/sell memo window: a form resized to 380 by 300 and kept above other windows, with
 * a centred, sunken blue title bar above a text memo, stacked edge to edge in one column.
 */
#include "signals/tfmstk010.h"

#include "state/open_flags.h"

#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

Tfmstk010* fmstk010 = nullptr;

Tfmstk010::Tfmstk010(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("買賣點分析"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(380, 300);
    // Its open flag is set from an activation until it closes.
    setOpenFlag(sharedOpenFlag(&tToolWindowOpenFlag::fmstk010));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    txtTitle = new QLabel(QStringLiteral("買賣點分析"), this);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtTitle->setAlignment(Qt::AlignCenter);
    txtTitle->setFixedHeight(28);
    txtTitle->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    txtTitle->setStyleSheet(QStringLiteral("background: blue; color: white; font-weight: bold;"
                                           " font-size: 19px; font-family: '標楷體';"));
    Memo1 = new QTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    column->addWidget(txtTitle);
    column->addWidget(Memo1);
}
