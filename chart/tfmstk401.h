#pragma once

#include "chart/query_lists.h"
#include "chart/stock_lists.h"
#include "store/stored_lists_form.h"

#include <QString>
#include <memory>

class QComboBox;
class QPushButton;
class RadioGroup;

// "fmstk401": the range picker, a small window repeating the query page of the
// analysis window created last (`fmstk001`, not necessarily the active one):
// category, stock, begin and end date and the period, with "確定" running that
// window's query. Its lists hold the analysis window's items in the same forms, so
// a stock code reads the same way in both windows.
class Tfmstk401 : public StoredListsForm {
    Q_OBJECT
public:
    explicit Tfmstk401(QWidget* parent = nullptr);
    ~Tfmstk401() override;

    QComboBox* cmbStkType;
    QComboBox* cmbStk;
    QComboBox* cmbStkBgDate;
    QComboBox* cmbStkEndDate;
    RadioGroup* rdsDataType;
    QPushButton* Button4;

    void cmbStkTypeClick();
    void cmbStkClick();
    void rdsDataTypeClick();
    void Button4Click();

    // Clears the target list and copies every item of the source into it, in order.
    static void MirrorComboItems(const QComboBox& source, QComboBox& target);
    void FillPickerStockList(stocklists::StockListType listType);
    void FillPickerDateLists(const QString& stockItem);

protected:
    void FormActivate() override;
    // The analysis window's lists copied again once that window has read its own,
    // the picker's choices kept.
    QString refreshStoredLists() override;

private:
    void mirrorQueryPage();
    std::unique_ptr<QueryLists> lists_;
};

// The range picker created last; cleared when that picker goes.
extern Tfmstk401* fmstk401;
