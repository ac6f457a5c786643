#pragma once

#include "form.h"

// "K線分析": holds the pattern codes of the analysis window's pattern pages.
class Tfmstk006 : public Form {
    Q_OBJECT
public:
    explicit Tfmstk006(QWidget* parent = nullptr);
};

extern Tfmstk006* fmstk006;
