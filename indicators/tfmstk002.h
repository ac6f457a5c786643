#pragma once

#include "platform/form.h"

class QPushButton;
class SpreadView;

// "行情對照表": the window that shows the quote table.
class Tfmstk002 : public Form {
    Q_OBJECT
public:
    explicit Tfmstk002(QWidget* parent = nullptr);

    // The grid view exists only while the window is shown: a view follows every
    // row that a load adds, which would slow every chart build while it is hidden.
    SpreadView* vaSpread1 = nullptr;
    QPushButton* Button1;  // "離開"

protected:
    void FormActivate() override;
    // The title names the security whose rows the table holds, while it shows.
    void showHeldStock();
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString titleCode_;  // the code the title names
};

extern Tfmstk002* fmstk002;
