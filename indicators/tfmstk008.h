#pragma once

#include "form.h"

// "近12日超短線CDP": the CDP levels of the last twelve bars.
class Tfmstk008 : public Form {
    Q_OBJECT
public:
    explicit Tfmstk008(QWidget* parent = nullptr);
};

extern Tfmstk008* fmstk008;
