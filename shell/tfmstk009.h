#pragma once

#include "chart/query_lists.h"
#include "chart/stock_lists.h"
#include "platform/text_grid.h"
#include "shell/closing_history.h"
#include "store/stored_lists_form.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class RadioGroup;
class SpreadView;

// "個股歷史收盤行情": one stock's stored days between two dates, daily or merged
// into weeks or months.
class Tfmstk009 : public StoredListsForm {
    Q_OBJECT
public:
    explicit Tfmstk009(QWidget* parent = nullptr);
    ~Tfmstk009() override;

    QLabel* txtTitle;
    QLabel* lbStkName;
    TextGrid grid;
    SpreadView* vaSpread1;
    QComboBox* cmbStkType;
    QComboBox* cmbStk;
    QComboBox* cmbStkBgDate;
    QComboBox* cmbStkEndDate;
    RadioGroup* rdsDataType;  // 日, 週, 月
    QPushButton* Button4;     // 確定
    QPushButton* Button1;     // 離開

    void cmbStkTypeClick();
    void cmbStkClick();
    void Button4Click();

    void FillCategoryList();
    // "1" the watch list, "2" the chosen industry, "3" every security.
    void FillStockList(stocklists::StockListType listType);
    void FillDateLists(const QString& stockText);
    void ShowDailyHistory(const QString& code, const QString& begin, const QString& end);
    void ShowWeeklyHistory(const QString& code, const QString& begin, const QString& end);
    void ShowMonthlyHistory(const QString& code, const QString& begin, const QString& end);

protected:
    void FormActivate() override;
    // The chosen category's stocks and the days of the stock the date lists show.
    QString refreshStoredLists() override;

private:
    std::unique_ptr<QueryLists> lists_;
    // The begin and end are "yyyy/mm/dd" texts; `period` is None for days.
    void showHistory(const QString& code, const QString& begin, const QString& end, PeriodKind period);
};

extern Tfmstk009* fmstk009;
