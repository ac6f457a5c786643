#pragma once

#include "platform/form.h"
#include "platform/text_grid.h"

#include <memory>

class Database;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class RadioGroup;
class SpreadView;

// The maintenance conversion window: copies the index days into `AllStk1`, imports
// closing prices laid out in its grid, imports every day file of ".\Doc3\" and adds
// the week and month columns to the tables of a fixed list of codes. A top-level
// window that hides when closed; it stores through a connection of its own.
class TfrmDbTrans : public Form {
    Q_OBJECT
public:
    explicit TfrmDbTrans(QWidget* parent = nullptr);
    ~TfrmDbTrans() override;

    QPushButton* Button1;  // "加權指數轉檔"
    QPushButton* Button3;  // "收盤價轉檔"
    QPushButton* Button8;  // "Button8"
    QPushButton* Button9;  // "自動轉檔"
    TextGrid vaSpread1Grid;
    SpreadView* vaSpread1;
    RadioGroup* rdsList1;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QPlainTextEdit* Memo3;
    QProgressBar* PBar1;
    QLabel* Label1;
    QComboBox* cmbList1;

    void Button1Click();  // ConvertIndexDays
    void Button3Click();  // ImportGridQuotes
    void Button8Click();  // AddWeekMonthColumns
    void Button9Click();  // AutoConvertFiles
    // Pastes the clipboard's tab-separated rows into the grid from its current cell.
    void vaSpread1Paste();

private:
    // Runs one operation with the buttons disabled; a failure goes to the error box.
    template <typename Work>
    void run(Work work);

    std::unique_ptr<Database> connection_;
};

extern TfrmDbTrans* frmDbTrans;
