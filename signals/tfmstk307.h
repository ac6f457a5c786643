#pragma once

#include "platform/form.h"

#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTabWidget;
class RadioGroup;
class SpreadView;
class TextGrid;

// "fmstk307": lays out, page by page, which signals of each indicator should count
// as buy and sell conditions. It stores nothing and nothing reads it; several may
// be open at once.
class Tfmstk307 : public Form {
    Q_OBJECT
public:
    explicit Tfmstk307(QWidget* parent = nullptr);
    ~Tfmstk307() override;

    // One indicator page: whether it joins the conditions, and its buy and sell boxes.
    struct ConditionPage {
        QWidget* page = nullptr;
        RadioGroup* add = nullptr;  // "是" or "否"
        QGroupBox* buy = nullptr;
        QGroupBox* sell = nullptr;
        std::vector<QCheckBox*> boxes;
    };

    QTabWidget* PageControl1;
    QPushButton* Button1;   // "確定": changes nothing
    SpreadView* vaSpread1;  // "系統內定"
    SpreadView* vaSpread3;  // "自訂型態"
    ConditionPage RSI, KD, MTM, MACD, Bias, WR;

    // The page's buy and sell groups show while it joins the conditions ("是").
    void rdsRSIAddClick() { showConditions(RSI); }
    void rdsKDAddClick() { showConditions(KD); }
    void rdsMTMAddClick() { showConditions(MTM); }
    void rdsMACDAddClick() { showConditions(MACD); }
    void rdsBiasAddClick() { showConditions(Bias); }
    void rdsWRAddClick() { showConditions(WR); }

private:
    static void showConditions(const ConditionPage& page);

    std::unique_ptr<TextGrid> systemGrid_;
    std::unique_ptr<TextGrid> userGrid_;
};
