#include "update/pl_proxy.h"

#include "platform/controls.h"
#include "platform/messages.h"
#include "state/tfmstk998.h"
#include "store/database.h"
#include "store/fm_fn_db.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PlProxy::PlProxy(QWidget* parent)
    : QDialog(parent), chkProxy(new QCheckBox(QStringLiteral("代理伺服器"), this)), txtProxyIp(new QLineEdit(this)),
      txtProxyPort(new QLineEdit(this)), Button4(new QPushButton(QStringLiteral("關閉"), this))
{
    setWindowTitle(QStringLiteral("代理伺服器"));
    txtProxyIp->setEnabled(false);
    txtProxyPort->setEnabled(false);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("伺服器IP :"), txtProxyIp);
    fields->addRow(QStringLiteral("Port :"), txtProxyPort);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chkProxy);
    layout->addLayout(fields);
    layout->addWidget(Button4);

    // Ticking enables the edits; unticking leaves them as they are.
    onCheckClick(chkProxy, [this] {
        if (!chkProxy->isChecked()) return;
        txtProxyIp->setEnabled(true);
        txtProxyPort->setEnabled(true);
    });
    connect(Button4, &QPushButton::clicked, this, &PlProxy::Button4Click);
}

void PlProxy::Button4Click()
{
    if (SaveProxySettings()) accept();  // hides the dialog and tells the window that opened it
}

bool PlProxy::SaveProxySettings()
{
    QString address = txtProxyIp->text().trimmed();
    QString port = txtProxyPort->text().trimmed();
    QString linkType;
    if (chkProxy->isChecked()) {
        if (address.isEmpty()) {
            messages::show(QStringLiteral("代理伺服器的IP不得為空白!"), this);
            txtProxyIp->setFocus();
            return false;
        }
        if (port.isEmpty()) {
            messages::show(QStringLiteral("代理伺服器的Port不得為空白!"), this);
            txtProxyPort->setFocus();
            return false;
        }
        linkType = QStringLiteral("2");
    } else {
        address.clear();
        port.clear();
    }
    try {
        Query q(fmFnDb->ADOConnection1);
        q.setSql(QStringLiteral("update Tolvane set IP=?, PORT=?, LinkType=?"),
                 {address, port, linkType.isEmpty() ? QStringLiteral("1") : linkType});
        q.execSql();
    } catch (const DbError& e) {
        messages::error(e.message(), this);
        return true;  // the shared state keeps its earlier values; the dialog closes
    }
    fmstk998->ProxySettings.ProxyLinkType = linkType;
    fmstk998->ProxySettings.ProxyHost = address;
    fmstk998->ProxySettings.ProxyPort = port;
    return true;
}
