#pragma once

#include "tfmstk001.h"

class QLineEdit;

// "個股掃瞄": the analysis window with its chart kept as its query drew it. Its
// redraw only paints the layers over that chart, so that the one-step chart of
// each scanned stock stays and still shows the marks chosen.
class Tfmstk168 : public Tfmstk001 {
    Q_OBJECT
public:
    explicit Tfmstk168(QWidget* parent = nullptr);
    ~Tfmstk168() override;

    void sBar2Change() override;

    QLineEdit* txtDataDay1;  // the scan's span in days

protected:
    void FormActivate() override;
};

// The scan window created last; cleared when that window goes.
extern Tfmstk168* fmstk168;
