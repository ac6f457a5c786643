#pragma once

#include "platform/text_grid.h"
#include "store/stored_lists_form.h"

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class SpreadView;

// "自選股資料維護": the watch list. Ticked stocks of an industry are added; entries
// of the watch list that the user unticks are removed.
class Tfmstk007 : public StoredListsForm {
    Q_OBJECT
public:
    explicit Tfmstk007(QWidget* parent = nullptr);
    ~Tfmstk007() override;

    QLabel* txtTitle;
    QComboBox* cmbStkType;
    TextGrid grid1;  // the chosen industry's securities
    TextGrid grid2;  // the watch list
    SpreadView* vaSpread1;
    SpreadView* vaSpread2;
    QPushButton* btnOk;
    QPushButton* btnDelete;
    QPushButton* Button4;

    void cmbStkTypeClick();
    void btnOkClick();
    void btnDeleteClick();

    void FillCategoryList();
    void FillCategoryStocks();
    void FillWatchList();
    void AddCheckedStocks();
    void DeleteUncheckedStocks();

protected:
    void FormActivate() override;
    // The chosen industry's securities, the ticked ones still ticked.
    QString refreshStoredLists() override;

private:
    void saveAndRefill(const std::function<void()>& save);
};

extern Tfmstk007* fmstk007;
