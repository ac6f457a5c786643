#include "shell/tfmstk310.h"

#include "state/open_flags.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QUrl>

Tfmstk310* fmstk310 = nullptr;

Tfmstk310::Tfmstk310(QWidget* parent) : Form(parent)
{
    fmstk310 = this;
    setWindowTitle(QStringLiteral("使用說明"));
    setOpenFlag(sharedOpenFlag(&tToolWindowOpenFlag::Tfmstk310));

    cmbList = new QComboBox(this);
    cmbList->addItems({QStringLiteral("第一章 開始使用與資料下載"), QStringLiteral("第二章 查詢與顯示"),
                       QStringLiteral("第三章 K線操作面板"), QStringLiteral("第四章 指標面板"),
                       QStringLiteral("第五章 波段分析"), QStringLiteral("第六章 買賣價位分析"),
                       QStringLiteral("第七章 其他設定")});
    cmbList->setGeometry(8, 8, 260, 26);
    Button1 = new QPushButton(QStringLiteral("關閉"), this);
    Button1->setGeometry(276, 8, 80, 26);
    CppWebBrowser1 = new QTextBrowser(this);
    CppWebBrowser1->move(0, 40);

    connect(cmbList, &QComboBox::currentIndexChanged, this, [this] { cmbListChange(); });
    // A link between chapters, or going back, changes the page without the list:
    // the list names the chapter shown.
    connect(CppWebBrowser1, &QTextBrowser::sourceChanged, this, [this](const QUrl& source) { followPage(source); });
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
    // The guide opens on its first chapter (the list's first entry) rather than on
    // an empty page.
    cmbListChange();
}

Tfmstk310::~Tfmstk310()
{
    if (fmstk310 == this) fmstk310 = nullptr;
}

QSize Tfmstk310::sizeForScreen(int screenWidth)
{
    if (screenWidth >= 800 && screenWidth < 1024) return {750, 550};
    if (screenWidth >= 1024) return {1000, 700};
    return {600, 450};
}

void Tfmstk310::fitBrowser()
{
    // Inside the frame the outer size is that of the child window around the form.
    const QSize outer = isWindow() || !parentWidget() ? size() : parentWidget()->size();
    CppWebBrowser1->resize(outer.width() - 30, outer.height() - 100);
}

void Tfmstk310::FormActivate() { fitBrowser(); }

void Tfmstk310::cmbListChange()
{
    const int index = cmbList->currentIndex();
    if (index >= 0 && index <= 6) ShowHelpPage(QString::number(index + 1) + QStringLiteral(".htm"));
}

void Tfmstk310::followPage(const QUrl& source)
{
    // A chapter's page is its number and ".htm"; any other page is no chapter.
    const QString name = source.fileName();
    int chapter = -1;
    for (int i = 0; i < cmbList->count(); ++i)
        if (name.compare(QString::number(i + 1) + QStringLiteral(".htm"), Qt::CaseInsensitive) == 0) chapter = i;
    const QSignalBlocker quiet(cmbList);
    cmbList->setCurrentIndex(chapter);
}

void Tfmstk310::ShowHelpPage(const QString& page)
{
    const QString path = QDir::current().filePath(QStringLiteral("htm/") + page);
    CppWebBrowser1->setSource(QUrl::fromLocalFile(path));
}
