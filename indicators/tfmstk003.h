#pragma once

#include "form.h"

// "指標分析": computes the indicator readings shown in the analysis window's panel.
class Tfmstk003 : public Form {
    Q_OBJECT
public:
    explicit Tfmstk003(QWidget* parent = nullptr);
};

extern Tfmstk003* fmstk003;
