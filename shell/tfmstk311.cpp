#include "shell/tfmstk311.h"

#include "platform/jpeg_reader.h"
#include "state/open_flags.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

Tfmstk311* fmstk311 = nullptr;

namespace {
// The logo ships with the program's pictures in the working folder.
const char* const kLogoFile = "gif/QuorviaLogo.jpg";
}  // namespace

Tfmstk311::Tfmstk311(QWidget* parent) : Form(parent)
{
    fmstk311 = this;
    setWindowTitle(QStringLiteral("關於Quorvia"));
    setOpenFlag(sharedOpenFlag(&tToolWindowOpenFlag::Tfmstk311));

    Image6 = new QLabel(this);
    Image6->setGeometry(16, 16, 185, 49);
    Image6->setPixmap(QPixmap::fromImage(readJpeg(QString::fromLatin1(kLogoFile))));
    lbName = new QLabel(this);
    lbName->setGeometry(16, 90, 440, 28);
    QFont big = lbName->font();
    // The name is four points larger than the label's own font size, and bold.
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lbName->setFont(big);
    Label1 = new QLabel(QStringLiteral("本軟體受著作權法保護，未經本公司書面授權，不得以任何方式複製、"), this);
    Label1->setGeometry(16, 140, 460, 22);
    Label2 = new QLabel(QStringLiteral("修改或散布本軟體之全部或一部分，違者將依法追究其民事及刑事責任。"), this);
    Label2->setGeometry(16, 164, 460, 22);
    Button1 = new QPushButton(QStringLiteral(" 關閉"), this);
    Button1->setGeometry(380, 205, 80, 28);

    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
}

Tfmstk311::~Tfmstk311()
{
    // Cleared only while it still names this window, so a newer window's pointer is kept.
    if (fmstk311 == this) fmstk311 = nullptr;
}

// The trailing spaces belong to the text the label shows.
QString Tfmstk311::productLine() { return QStringLiteral("Quorvia晨星版 1.0    "); }

void Tfmstk311::FormActivate() { lbName->setText(productLine()); }
