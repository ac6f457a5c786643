#pragma once

#include "form.h"

// "買賣點分析": the buy/sell memo window; never shown.
class Tfmstk010 : public Form {
    Q_OBJECT
public:
    explicit Tfmstk010(QWidget* parent = nullptr);
};

extern Tfmstk010* fmstk010;
