#pragma once

#include "platform/form.h"

class QLabel;
class QTextEdit;

// "買賣點分析": the buy/sell memo window, created at start-up and never shown;
// nothing writes into its memo.
class Tfmstk010 : public Form {
    Q_OBJECT
public:
    explicit Tfmstk010(QWidget* parent = nullptr);

    QLabel* txtTitle;
    QTextEdit* Memo1;
};

extern Tfmstk010* fmstk010;
