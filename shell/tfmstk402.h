#pragma once

#include "chart/stock_lists.h"
#include "platform/text_grid.h"
#include "store/stored_lists_form.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class SpreadView;

// "股票代號查詢": the securities of an industry, nine to a grid row, and the code
// of a security found by its exact name.
class Tfmstk402 : public StoredListsForm {
    Q_OBJECT
public:
    explicit Tfmstk402(QWidget* parent = nullptr);
    ~Tfmstk402() override;

    QLabel* txtTitle;
    QListWidget* ListStkType;
    TextGrid grid;
    SpreadView* vaSpread1;
    QLineEdit* txtStkName;
    QPushButton* Button1;  // 查詢
    QLineEdit* txtstkId;
    QPushButton* Button2;  // 離開

    void ListStkTypeClick();
    void Button1Click();

    void FillCategoryList();
    // "2" one industry (the entry's first two characters), "3" every security.
    void FillStockGrid(stocklists::StockListType listType, const QString& entryText);

protected:
    void FormActivate() override;
    // The securities of the listing the grid shows, though an activation has since
    // cleared its entry's choice.
    QString refreshStoredLists() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The grid's listing of an entry of `ListStkType`, kept for the refresh.
    void listEntry(const QString& entry);
    QString listedEntry_;
};

extern Tfmstk402* fmstk402;
