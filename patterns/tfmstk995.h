#pragma once

#include "chart/bar_data.h"
#include "chart/query_lists.h"
#include "indicators/quote_table.h"
#include "platform/text_grid.h"
#include "store/stored_lists_form.h"

#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class RadioGroup;
class SpreadView;

// "fmstk995", the batch pattern scan: every stock of the chosen list searched,
// between two dates, for the two-bar or three-bar patterns named in its list; a
// double-click on a find opens that stock in a new analysis window. A new window
// opens for every choice of its menu item.
class Tfmstk995 : public StoredListsForm {
    Q_OBJECT
public:
    explicit Tfmstk995(QWidget* parent = nullptr);
    ~Tfmstk995() override;

    QPlainTextEdit* memoKName;  // the names to scan for, one a line
    QuoteTable scanRows;        // the rows of the stock read last, with their change
    SpreadView* vaSpread1;
    QFrame* Pl15A;
    QComboBox* cmbStkType;
    QComboBox* cmbStk;
    QLabel* Label9;
    QComboBox* cmbStkBgDate;
    QLabel* Label10;
    QComboBox* cmbStkEndDate;
    RadioGroup* rdsDataType;  // 日, 週, 月: the scan always reads days
    RadioGroup* rdsKtype;     // 二根, 三根
    QPushButton* Button4;     // 確定
    QPlainTextEdit* Memo1;    // progress lines
    TextGrid hits;            // code, date and name of every find, row k the k-th
    SpreadView* vaSpread2;
    // The finds written so far; runs add below the earlier ones.
    int HitCount = 0;

    void cmbStkTypeClick();
    void cmbStkClick();
    void Button4Click();
    // Opens the find in `row` of the hits grid in a new analysis window.
    void vaSpread2DblClick(int col, int row);
    // Writes row n of the row grid as the quote table writes its rows.
    void AddScanRow(int n, const QString& date, double open, double close, double high, double low, double volume);

protected:
    void FormActivate() override;
    // The stocks of the category that listed them, though an activation has since
    // cleared its choice, and the days of the stock the date lists show.
    QString refreshStoredLists() override;

private:
    std::unique_ptr<QueryLists> lists_;
    void showRows(const StkDataList& rows);
};

// The batch scan window created last; cleared when that window goes.
extern Tfmstk995* fmstk995;
