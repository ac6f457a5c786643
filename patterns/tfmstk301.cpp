/*
 * Builds a window of two outer group boxes, each holding three inner groups of three labelled
 * edits, and fills its record's long and medium fractions with defaults on a button press. The
 * constructor lays out the six inner groups through innerGroup, which writes each edit it creates
 * back into the member pointer handed to it, so FillKType1Defaults can later reach the edits by
 * member name. Button1 leads to FillKType1Defaults, which sets the twelve long and medium strings
 * of KType1 and then copies each into its edit; the short edits are not written there.
 */
#include "patterns/tfmstk301.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Set by each constructor and cleared by the destructor only while it still points at the window
// being destroyed, so destroying an older window leaves a newer window's pointer in place.
Tfmstk301* fmstk301 = nullptr;

namespace {

// Pixel layout of the inner groups inside their outer box: column c sits at kInnerLeft[c], so
// column must be 0, 1 or 2; row r's label and edit share the top kRowTop[r].
constexpr int kInnerWidth = 185;
constexpr int kInnerHeight = 137;
constexpr int kInnerLeft[] = {16, 224, 432};
constexpr int kInnerTop = 22;
constexpr int kRowTop[] = {28, 64, 100};
constexpr int kEditLeft = 136;

struct InnerGroup {
    const char* caption;
    const char* labels[3];
};

// One inner group: its caption and three rows of a label and an edit.
QGroupBox* innerGroup(QGroupBox* outer, int column, const InnerGroup& g, std::array<QLineEdit**, 3> edits,
                      const char* const names[3])
{
    auto* box = new QGroupBox(QString::fromUtf8(g.caption), outer);
    box->setGeometry(kInnerLeft[column], kInnerTop, kInnerWidth, kInnerHeight);
    for (int row = 0; row < 3; ++row) {
        auto* label = new QLabel(QString::fromUtf8(g.labels[row]), box);
        // The label runs from x 8 to 2 pixels short of the edit: its width is 136 - 10 = 126, so
        // it ends at 134.
        label->setGeometry(8, kRowTop[row], kEditLeft - 10, 21);
        auto* edit = new QLineEdit(box);
        // names and edits are paired by row index, so names[row] becomes the object name of the
        // edit stored through edits[row].
        edit->setObjectName(QString::fromLatin1(names[row]));
        edit->setGeometry(kEditLeft, kRowTop[row], 41, 21);
        *edits[static_cast<std::size_t>(row)] = edit;
    }
    // The constructor does not keep the returned box; outer holds it as its Qt parent.
    return box;
}

}  // namespace

Tfmstk301::Tfmstk301(QWidget* parent) : Form(parent)
{
    fmstk301 = this;
    setObjectName(QStringLiteral("fmstk301"));
    setWindowTitle(QStringLiteral("fmstk301"));

    GroupBody = new QGroupBox(QStringLiteral("有實體K線"), this);
    GroupBody->setGeometry(16, 8, 633, 169);
    GroupNoBody = new QGroupBox(QStringLiteral("無實體K線"), this);
    GroupNoBody->setGeometry(16, 192, 641, 177);

    static const char* const n00[] = {"txt001", "txt002", "txt003"};
    static const char* const n01[] = {"txt011", "txt012", "txt013"};
    static const char* const n02[] = {"txt021", "txt022", "txt023"};
    static const char* const n10[] = {"txt101", "txt102", "txt103"};
    static const char* const n11[] = {"txt111", "txt112", "txt113"};
    static const char* const n12[] = {"txt121", "txt122", "txt123"};
    // Each call passes the addresses of three member pointers for innerGroup to fill, and the
    // column picks the left, middle or right slot of the outer box.
    innerGroup(GroupBody, 0,
               {"光頭實體線", {"長實體 > 最大漲幅的  ", "中實體 = 最大漲幅的  ", "小實體 < 最大漲幅的  "}},
               {&txt001, &txt002, &txt003}, n00);
    innerGroup(GroupBody, 1, {"帶上影實體線", {"長上影線 =實體的  ", "中上影線 =實體的", "短上影線 = 實體的  "}},
               {&txt011, &txt012, &txt013}, n01);
    innerGroup(GroupBody, 2, {"帶下影實體線", {"長下影線 =實體的  ", "中下影線 =實體的", "短下影線 = 實體的  "}},
               {&txt021, &txt022, &txt023}, n02);
    innerGroup(GroupNoBody, 0, {"墓碑十字線", {"長上影線 =漲幅的  ", "中上影線 =漲幅的", "短上影線 =漲幅的"}},
               {&txt101, &txt102, &txt103}, n10);
    innerGroup(GroupNoBody, 1, {"T字線", {"長下影線 =漲幅的  ", "中下影線 =漲幅的", "短下影線 =漲幅的"}},
               {&txt111, &txt112, &txt113}, n11);
    innerGroup(GroupNoBody, 2, {"十字線", {"長上下影線 =漲幅的  ", "中上下影線 =漲幅的", "短上下影線 =漲幅的"}},
               {&txt121, &txt122, &txt123}, n12);

    Button1 = new QPushButton(QStringLiteral("Button1"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(360, 416, 75, 25);
    // The button only refills the defaults; nothing is read from the edits.
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

Tfmstk301::~Tfmstk301()
{
    // The comparison keeps the global pointing at a newer window when an older one goes.
    if (fmstk301 == this) fmstk301 = nullptr;
}

void Tfmstk301::Button1Click() { FillKType1Defaults(); }

void Tfmstk301::FillKType1Defaults()
{
    // The fractions stay as text, because they go straight into the record's QString fields and
    // into the edits.
    const QString longShare = QStringLiteral("2/3");
    const QString mediumShare = QStringLiteral("1/3");
    tKType1& k = KType1;
    for (QString* f : {&k.BodyLong, &k.UpperShadowLong, &k.LowerShadowLong, &k.TombstoneLong, &k.TLong, &k.DojiLong})
        *f = longShare;
    for (QString* f :
         {&k.BodyMedium, &k.UpperShadowMedium, &k.LowerShadowMedium, &k.TombstoneMedium, &k.TMedium, &k.DojiMedium})
        *f = mediumShare;
    // Pairs each edit with the record field it mirrors, so the edits show exactly what was just
    // stored; the third edit of each group has no entry here and keeps whatever it held.
    const std::pair<QLineEdit*, const QString*> shown[] = {
        {txt001, &k.BodyLong},          {txt002, &k.BodyMedium},      {txt011, &k.UpperShadowLong},
        {txt012, &k.UpperShadowMedium}, {txt021, &k.LowerShadowLong}, {txt022, &k.LowerShadowMedium},
        {txt101, &k.TombstoneLong},     {txt102, &k.TombstoneMedium}, {txt111, &k.TLong},
        {txt112, &k.TMedium},           {txt121, &k.DojiLong},        {txt122, &k.DojiMedium}};
    for (const auto& [edit, value] : shown) edit->setText(*value);
}
