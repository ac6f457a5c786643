#pragma once

#include "platform/form.h"
#include "state/signal_records.h"

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "技術分析貫用日設定": edits the indicator periods and the colour scheme (`indtr`)
// and the buy/sell zone limits of six indicators (`indtrBS`).
class Tfmstk303 : public Form {
    Q_OBJECT
public:
    explicit Tfmstk303(QWidget* parent = nullptr);

    // Told the scheme "確定" has just stored when it differs from the one stored
    // before, so that the open charts are drawn in it at once; the frame sets it.
    static std::function<void(const QString& showType)> SchemeSaved;

    void LoadIndtr();
    void LoadIndtrBS();
    // Checks every field, then writes both tables in one transaction and reloads
    // them; a refused entry or a failed write is reported and nothing is written.
    void Button1Click();
    void RestoreIndicatorDefaults();

    QTabWidget* PageControl1;
    QLineEdit *txtKD, *txtBias, *txtWR, *txtRSI1, *txtRSI2, *txtEMA1, *txtEMA2, *txtMACD, *txtMTM, *txtAVMTM;
    QLineEdit *txtMAV1, *txtMAV2, *txtMAV3, *txtMAV4, *txtMAV5, *txtMAV6, *txtSAR, *txtV1, *txtV2, *txtV3;
    QLineEdit *txtDIFTP, *txtDIFMP2, *txtDIFMP1, *txtDIFLP;
    QLineEdit *txtDTP, *txtDMP2, *txtDMP1, *txtDLP;
    QLineEdit *txtMTMTP, *txtMTMMP2, *txtMTMMP1, *txtMTMLP;
    QLineEdit *txtRSITP, *txtRSIMP2, *txtRSIMP1, *txtRSILP;
    QLineEdit *txtWRTP, *txtWRMP2, *txtWRMP1, *txtWRLP;
    QLineEdit *txtBiasTP, *txtBiasMP2, *txtBiasMP1, *txtBiasLP;
    QComboBox* cmbShowType;
    QLabel* Image1;
    QPushButton* Button1;  // "確定 "
    QPushButton* Button2;  // "回復Default值 "
    QPushButton* Button3;  // "離開"

protected:
    void FormActivate() override;

private:
    void SaveIndtr();
    void SaveIndtrBS();
    void showPreview(const QString& scheme);
    // The edits in the order of the `indtr` period columns.
    std::array<QLineEdit*, 20> periodEdits() const;
    // The edits of one indicator's limits: HP, MP2, MP1, LP.
    using LimitEdits = std::array<QLineEdit*, 4>;
    LimitEdits limitEdits(ZoneIndicator indicator) const;
    // Every indicator's edits, in the order of `IdNo`.
    std::array<LimitEdits, kZoneIndicatorCount> zoneEdits() const;
    static void showZone(const LimitEdits& edits, const tBuySellZone& zone);

    QString storedShowType_;
    bool zoneProblemShown_ = false;
};
