#pragma once

#include "platform/form.h"
#include "platform/text_grid.h"

#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class DateField;
class RadioGroup;
class SpreadView;

// The manual conversion window "收盤資料手動更新": lists the day files of ".\Doc3\"
// between two typed or picked dates and stores the ticked ones, whatever the
// database holds. A date that is no whole date, a range without a day file and a
// run over no ticked file are each refused in words.
class Tfmstk308 : public Form {
    Q_OBJECT
public:
    explicit Tfmstk308(QWidget* parent = nullptr);
    ~Tfmstk308() override;

    QLabel* Label1;
    DateField* dtDate1;
    QLabel* Label2;
    DateField* dtDate2;
    QPushButton* Button1;  // "載入檔案"
    TextGrid vaSpread1Grid;
    SpreadView* vaSpread1;
    QPushButton* Button4;  // "全選"
    QPushButton* Button6;  // "取消"
    RadioGroup* rdsStkTypeUpdate;
    QPushButton* Button2;  // "轉檔"
    QPlainTextEdit* Memo2;
    QPlainTextEdit* Memo4;
    QProgressBar* PBar1;
    QStatusBar* StatusBar1;

    void Button1Click();
    void Button2Click();
    void Button4Click();
    void Button6Click();

private:
    void ListDayFiles();
    // The base names of the ticked rows, in the grid's order.
    QStringList tickedNames() const;
    void setTicks(bool ticked);
};

extern Tfmstk308* fmstk308;
