#pragma once

#include "form.h"

// "行情對照表": the window that shows the quote table.
class Tfmstk002 : public Form {
    Q_OBJECT
public:
    explicit Tfmstk002(QWidget* parent = nullptr);
};

extern Tfmstk002* fmstk002;
