/*
 * Builds the settings window for indicator periods, buy/sell zone limits and the display scheme,
 * with one tab page per indicator and the tabs wrapped into rows. periodEdits and zoneEdits list
 * the edits in a fixed order that loading, restoring defaults and saving all index by. Each
 * activation reloads both stored tables. The confirm button validates every field, writes both
 * tables in one transaction, reloads them and calls SchemeSaved when the stored scheme has
 * changed.
 */
#include "indicators/tfmstk303.h"

#include "indicators/buy_sell_zones.h"

#include "indicators/indicator_periods.h"
#include "platform/flow_layout.h"
#include "platform/jpeg_reader.h"
#include "platform/message_quote.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "store/database.h"
#include "store/fm_fn_db.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

// Adds an edit capped at 80 pixels wide as a new row of the form; an empty label leaves that row's
// label blank.
QLineEdit* addEdit(QFormLayout* form, const QString& label)
{
    auto* edit = new QLineEdit;
    edit->setMaximumWidth(80);
    form->addRow(label, edit);
    return edit;
}

// A group "慣用日" of period edits on a page.
QFormLayout* periodGroup(QVBoxLayout* page)
{
    // The group box owns the form, and the page takes the group at once, so edits added to the
    // form later appear inside it.
    auto* group = new QGroupBox(QStringLiteral("慣用日"));
    auto* form = new QFormLayout(group);
    page->addWidget(group);
    return form;
}

// The group "買賣超區": HP, MP2, MP1 and LP under labels that name the indicator's value.
std::array<QLineEdit*, 4> zoneGroup(QVBoxLayout* page, const QString& valueName)
{
    auto* group = new QGroupBox(QStringLiteral("買賣超區"));
    auto* form = new QFormLayout(group);
    // The four edits run HP, MP2, MP1, LP from top to bottom, the order that limitEdits and
    // showZone use; the middle label is a row of its own and has no edit.
    std::array<QLineEdit*, 4> edits{};
    edits[0] = addEdit(form, valueName + QStringLiteral("買超區"));
    form->addRow(new QLabel(valueName + QStringLiteral("盤整區")));
    edits[1] = addEdit(form, QStringLiteral("上檔"));
    edits[2] = addEdit(form, QStringLiteral("下檔"));
    edits[3] = addEdit(form, valueName + QStringLiteral("賣超區"));
    page->addWidget(group);
    return edits;
}

// The pages' tabs in as many rows as the window's width needs, each caption whole:
// the page control's own tab bar keeps to one row and scrolls the rest out of sight.
QWidget* wrappedTabs(QTabWidget* pages)
{
    auto* strip = new QWidget;
    auto* flow = new FlowLayout(strip);
    flow->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(strip);
    for (int i = 0; i < pages->count(); ++i) {
        // Hidden pages get no button, so each button's id is the index of the page it selects, and
        // skipped indexes leave gaps.
        if (!pages->isTabVisible(i)) continue;
        auto* tab = new QToolButton;
        tab->setText(pages->tabText(i));
        tab->setCheckable(true);
        group->addButton(tab, i);
        flow->addWidget(tab);
    }
    // Clicking a button selects its page by id, and the page control's own tab bar is hidden, so
    // only the wrapped strip shows.
    pages->tabBar()->hide();
    QObject::connect(group, &QButtonGroup::idClicked, pages, &QTabWidget::setCurrentIndex);
    // Checks the current page's button whenever the page changes, whether from a click or from
    // code; an index with no button, such as a hidden page's, leaves the check where it is.
    // QButtonGroup is exclusive by default, so checking one button unchecks the rest.
    const auto follow = [group](int index) {
        if (QAbstractButton* tab = group->button(index)) tab->setChecked(true);
    };
    QObject::connect(pages, &QTabWidget::currentChanged, group, follow);
    // The strip is built after the current page is chosen, so it starts with that page's button
    // checked.
    follow(pages->currentIndex());
    return strip;
}

QVBoxLayout* addPage(QTabWidget* tabs, const QString& caption)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    tabs->addTab(page, caption);
    return layout;
}

}  // namespace

Tfmstk303::Tfmstk303(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("技術分析貫用日設定"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("技術分析慣用日設定"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("background: blue; color: white; font-weight: bold;"));
    layout->addWidget(title);

    PageControl1 = new QTabWidget;
    layout->addWidget(PageControl1);
    std::array<QLineEdit*, 4> zone{};

    QVBoxLayout* page = addPage(PageControl1, QStringLiteral("KD指標"));
    txtKD = addEdit(periodGroup(page), QString());
    zone = zoneGroup(page, QStringLiteral("D值"));
    txtDTP = zone[0], txtDMP2 = zone[1], txtDMP1 = zone[2], txtDLP = zone[3];

    page = addPage(PageControl1, QStringLiteral("乖離率"));
    txtBias = addEdit(periodGroup(page), QString());
    zone = zoneGroup(page, QStringLiteral("D值"));
    txtBiasTP = zone[0], txtBiasMP2 = zone[1], txtBiasMP1 = zone[2], txtBiasLP = zone[3];

    page = addPage(PageControl1, QStringLiteral("威廉指標"));
    txtWR = addEdit(periodGroup(page), QString());
    zone = zoneGroup(page, QStringLiteral("D值"));
    txtWRTP = zone[0], txtWRMP2 = zone[1], txtWRMP1 = zone[2], txtWRLP = zone[3];

    page = addPage(PageControl1, QStringLiteral("拋物線指標 SAR"));
    txtSAR = addEdit(periodGroup(page), QString());
    // The SAR page's edit is still loaded and saved with the others, but its tab is hidden, so
    // wrappedTabs gives it no button.
    PageControl1->setTabVisible(PageControl1->count() - 1, false);

    page = addPage(PageControl1, QStringLiteral("RSI"));
    // The RSI page's index is kept so that page can be shown first once all the pages exist.
    const int rsiPage = PageControl1->count() - 1;
    QFormLayout* periods = periodGroup(page);
    txtRSI1 = addEdit(periods, QStringLiteral("短日RSI "));
    txtRSI2 = addEdit(periods, QStringLiteral("長日RSI  "));
    zone = zoneGroup(page, QStringLiteral("D值"));
    txtRSITP = zone[0], txtRSIMP2 = zone[1], txtRSIMP1 = zone[2], txtRSILP = zone[3];

    page = addPage(PageControl1, QStringLiteral("MACD"));
    periods = periodGroup(page);
    txtEMA1 = addEdit(periods, QStringLiteral("短日EMA  "));
    txtEMA2 = addEdit(periods, QStringLiteral("長日EMA   "));
    txtMACD = addEdit(periods, QStringLiteral("MACD均日 "));
    zone = zoneGroup(page, QStringLiteral("DIF值"));
    txtDIFTP = zone[0], txtDIFMP2 = zone[1], txtDIFMP1 = zone[2], txtDIFLP = zone[3];

    page = addPage(PageControl1, QStringLiteral("移動平均線"));
    auto* averages = new QGroupBox(QStringLiteral("慣用日"));
    auto* columns = new QHBoxLayout(averages);
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    txtMAV1 = addEdit(left, QString());
    txtMAV2 = addEdit(left, QString());
    txtMAV3 = addEdit(left, QString());
    txtMAV4 = addEdit(right, QString());
    txtMAV5 = addEdit(right, QString());
    txtMAV6 = addEdit(right, QString());
    page->addWidget(averages);

    page = addPage(PageControl1, QStringLiteral("MTM動量指標"));
    periods = periodGroup(page);
    txtMTM = addEdit(periods, QStringLiteral("動量日 "));
    txtAVMTM = addEdit(periods, QStringLiteral("動量均日 "));
    zone = zoneGroup(page, QStringLiteral("D值"));
    txtMTMTP = zone[0], txtMTMMP2 = zone[1], txtMTMMP1 = zone[2], txtMTMLP = zone[3];

    page = addPage(PageControl1, QStringLiteral("畫面顯示"));
    cmbShowType = new QComboBox;
    // Items "1" to "4" sit at indexes 0 to 3, so a scheme number n selects index n - 1 when
    // settings are loaded and when defaults are restored.
    cmbShowType->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    page->addWidget(cmbShowType);
    Image1 = new QLabel;
    Image1->setMinimumSize(200, 150);
    page->addWidget(Image1, 1);

    page = addPage(PageControl1, QStringLiteral("移動平均量"));
    periods = periodGroup(page);
    txtV1 = addEdit(periods, QString());
    txtV2 = addEdit(periods, QString());
    txtV3 = addEdit(periods, QString());

    PageControl1->setCurrentIndex(rsiPage);
    // The strip goes directly above the page control, between the title and the pages.
    layout->insertWidget(layout->indexOf(PageControl1), wrappedTabs(PageControl1));

    auto* buttons = new QHBoxLayout;
    Button2 = new QPushButton(QStringLiteral("回復Default值 "));
    Button1 = new QPushButton(QStringLiteral("確定 "));
    Button3 = new QPushButton(QStringLiteral("離開"));
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    buttons->addWidget(Button3);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &Tfmstk303::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tfmstk303::RestoreIndicatorDefaults);
    connect(Button3, &QPushButton::clicked, this, &QWidget::close);
    // The preview follows the user's choice; choosing the defaults leaves it alone.
    connect(cmbShowType, &QComboBox::activated, this, [this] { showPreview(cmbShowType->currentText().trimmed()); });
}

// This order matches the stored period list and kIndicatorPeriodFields, which LoadIndtr,
// RestoreIndicatorDefaults and SaveIndtr index by position; reordering it moves values between
// fields.
std::array<QLineEdit*, 20> Tfmstk303::periodEdits() const
{
    return {txtKD,   txtBias, txtWR,   txtRSI1, txtRSI2, txtEMA1, txtEMA2, txtMACD, txtMTM, txtAVMTM,
            txtMAV1, txtMAV2, txtMAV3, txtMAV4, txtMAV5, txtMAV6, txtSAR,  txtV1,   txtV2,  txtV3};
}

Tfmstk303::LimitEdits Tfmstk303::limitEdits(ZoneIndicator indicator) const
{
    switch (indicator) {
    case ZoneIndicator::DIF: return {txtDIFTP, txtDIFMP2, txtDIFMP1, txtDIFLP};
    case ZoneIndicator::KD: return {txtDTP, txtDMP2, txtDMP1, txtDLP};
    case ZoneIndicator::MTM: return {txtMTMTP, txtMTMMP2, txtMTMMP1, txtMTMLP};
    case ZoneIndicator::RSI: return {txtRSITP, txtRSIMP2, txtRSIMP1, txtRSILP};
    case ZoneIndicator::WR: return {txtWRTP, txtWRMP2, txtWRMP1, txtWRLP};
    case ZoneIndicator::BIAS: return {txtBiasTP, txtBiasMP2, txtBiasMP1, txtBiasLP};
    }
    return {};
}

std::array<Tfmstk303::LimitEdits, kZoneIndicatorCount> Tfmstk303::zoneEdits() const
{
    std::array<LimitEdits, kZoneIndicatorCount> edits{};
    // Indicator values start at 1, so slot i holds ZoneIndicator i + 1; this is the slot index
    // that readStoredZones, kBuySellZoneInfo and writeBuySellZones share.
    for (std::size_t i = 0; i < edits.size(); ++i) edits[i] = limitEdits(static_cast<ZoneIndicator>(i + 1));
    return edits;
}

void Tfmstk303::FormActivate()
{
    // Every activation reloads both tables: edits not confirmed are dropped.
    LoadIndtr();
    LoadIndtrBS();
    // The preview is shown only when a scheme is stored; a blank scheme leaves the picture as it
    // was.
    if (!storedShowType_.trimmed().isEmpty()) showPreview(storedShowType_.trimmed());
}

void Tfmstk303::LoadIndtr()
{
    const IndicatorSettingTexts texts = readIndicatorSettingTexts(fmFnDb->ADOConnection1);
    // With no stored settings, the edits and the scheme keep whatever they already showed.
    if (!texts.found) return;
    const std::array<QLineEdit*, 20> edits = periodEdits();
    // A stored list shorter than twenty leaves the remaining edits empty, because QList::value
    // returns a default string past the end.
    for (std::size_t i = 0; i < edits.size(); ++i) edits[i]->setText(texts.periods.value(static_cast<qsizetype>(i)));
    storedShowType_ = texts.showType;
    // "1" selects the first item; a scheme that is not 1 to 4 selects none.
    bool ok = false;
    const int scheme = storedShowType_.trimmed().toInt(&ok);
    // For example, " 3" selects index 2, while "5" or "x" clears the selection, which Button1Click
    // then refuses to save.
    cmbShowType->setCurrentIndex(ok && scheme >= 1 && scheme <= 4 ? scheme - 1 : -1);
}

void Tfmstk303::LoadIndtrBS()
{
    const StoredZones stored = readStoredZones(fmFnDb->ADOConnection1);
    const std::array<LimitEdits, kZoneIndicatorCount> edits = zoneEdits();
    // Only indicators with a stored row are shown; the others keep their edits' current text.
    for (std::size_t id = 0; id < edits.size(); ++id)
        if (stored.stored[id]) showZone(edits[id], stored.zones[id]);
    // Every activation reloads; what is wrong with the stored rows is said once.
    const QString problem = zoneReadingProblem(stored);
    // Once the flag is set, the warning is not repeated on later activations, even if the problem
    // text changes.
    if (!problem.isEmpty() && !zoneProblemShown_) {
        zoneProblemShown_ = true;
        messages::warning(problem, this);
    }
}

void Tfmstk303::showZone(const LimitEdits& edits, const tBuySellZone& zone)
{
    // The zone's fields are listed in the edits' HP, MP2, MP1, LP order so each value lands in its
    // own edit.
    const double limits[4] = {zone.HP, zone.MP2, zone.MP1, zone.LP};
    for (std::size_t k = 0; k < edits.size(); ++k) edits[k]->setText(numtext::shortest(limits[k]));
}

// Only the edits and the scheme change; nothing is written until Button1Click saves them.
void Tfmstk303::RestoreIndicatorDefaults()
{
    const IndicatorPeriods defaults;
    const std::array<QLineEdit*, 20> edits = periodEdits();
    // A default-constructed IndicatorPeriods supplies every value, and each edit reads its field
    // through the member pointer at the same position in kIndicatorPeriodFields.
    for (std::size_t i = 0; i < edits.size(); ++i)
        edits[i]->setText(QString::number(defaults.*kIndicatorPeriodFields[i].member));
    // The default scheme number minus one is its item index; a ShowType that is not a number
    // converts to 0, giving -1, which clears the selection.
    cmbShowType->setCurrentIndex(defaults.ShowType.toInt() - 1);
    const std::array<LimitEdits, kZoneIndicatorCount> zones = zoneEdits();
    for (std::size_t id = 0; id < zones.size(); ++id) showZone(zones[id], kBuySellZoneInfo[id].defaults);
}

void Tfmstk303::Button1Click()
{
    // Everything is checked before anything is written, so a save is all or nothing.
    QStringList periods;
    for (QLineEdit* e : periodEdits()) periods << e->text().trimmed();
    // periodProblem judges the twenty trimmed texts in periodEdits order, and any problem stops
    // the save before anything is written.
    const QString problem = periodProblem(periods);
    if (!problem.isEmpty()) {
        messages::warning(problem + QStringLiteral(",無法存檔。"), this);
        return;
    }
    // A loaded scheme outside 1 to 4 leaves no item selected, and that state cannot be saved.
    if (cmbShowType->currentIndex() < 0) {
        messages::warning(QStringLiteral("請選擇畫面顯示的配色,無法存檔。"), this);
        return;
    }
    const std::array<LimitEdits, kZoneIndicatorCount> zones = zoneEdits();
    for (std::size_t id = 0; id < zones.size(); ++id)
        for (std::size_t k = 0; k < 4; ++k) {
            const QString text = zones[id][k]->text().trimmed();
            const std::optional<double> value = numtext::parse(text);
            // A limit must parse to a finite number, so NaN and infinity are refused like plain
            // text; the first bad edit is reported by its indicator caption, its limit name and
            // its quoted text.
            if (value && std::isfinite(*value)) continue;
            messages::warning(QStringLiteral("%1的%2%3不是數字,無法存檔。")
                                  .arg(QString::fromUtf8(kBuySellZoneInfo[id].caption),
                                       QString::fromUtf8(kZoneLimitNames[k]), messagetext::quote(text)),
                              this);
            return;
        }
    // Kept so that SchemeSaved is called only when the stored scheme actually changes.
    const QString previousScheme = storedShowType_.trimmed();
    try {
        // commit is reached only when both writes succeed; a DbError from either write skips it.
        Transaction transaction(fmFnDb->ADOConnection1);
        SaveIndtr();
        SaveIndtrBS();
        transaction.commit();
    } catch (const DbError& e) {
        // Nothing was written; the edits keep what the user typed, so that the save can be tried again.
        messages::error(QStringLiteral("技術指標慣用日設定沒有存檔:%1").arg(e.message()), this);
        return;
    }
    // Reloading shows the values as stored and sets storedShowType_ to the saved scheme for the
    // comparison below.
    LoadIndtr();
    LoadIndtrBS();
    // SchemeSaved is a static callback shared by every instance, and it is skipped while unset.
    if (SchemeSaved && storedShowType_.trimmed() != previousScheme) SchemeSaved(storedShowType_.trimmed());
}

std::function<void(const QString&)> Tfmstk303::SchemeSaved;

void Tfmstk303::SaveIndtr()
{
    QStringList periods;
    for (QLineEdit* e : periodEdits()) periods << e->text().trimmed();
    writeIndicatorSettings(fmFnDb->ADOConnection1, periods, cmbShowType->currentText().trimmed());
}

void Tfmstk303::SaveIndtrBS()
{
    const std::array<LimitEdits, kZoneIndicatorCount> edits = zoneEdits();
    BuySellZones zones{};
    for (std::size_t id = 0; id < zones.size(); ++id) {
        // Dereferences the parse result without a check, relying on Button1Click having parsed
        // every limit before the save.
        const auto limit = [&](int k) { return *numtext::parse(edits[id][k]->text()); };
        zones[id] = {limit(0), limit(2), limit(1), limit(3)};  // the edits run HP, MP2, MP1, LP
    }
    writeBuySellZones(fmFnDb->ADOConnection1, zones);
}

void Tfmstk303::showPreview(const QString& scheme)
{
    // The path is relative, so it depends on the working directory; scheme "2", for example, reads
    // .//gif//ShowType2.jpg.
    const QString path = QStringLiteral(".//gif//ShowType") + scheme + QStringLiteral(".jpg");
    const QImage picture = readJpeg(path);
    if (picture.isNull()) {
        // The previous picture stays.
        messages::error(QStringLiteral("無法載入圖片 %1").arg(messagetext::quote(path)), this);
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(picture));
}
