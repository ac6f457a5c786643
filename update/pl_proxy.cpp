/*
 * A dialog that edits the FTP proxy choice. Ticking the box turns on the address and port edits.
 * The close button checks the fields, writes the choice to the database through the shared
 * connection, copies it into the shared state, and then closes. A failed write is reported and the
 * dialog still closes, with the shared state left as it was.
 */
#include "update/pl_proxy.h"

#include "platform/controls.h"
#include "platform/messages.h"
#include "state/tfmstk998.h"
#include "store/database.h"
#include "store/fm_fn_db.h"
#include "update/ftp_setup.h"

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
    // The edits start disabled. Unticking never disables them again, so an unticked box can sit
    // beside enabled edits, and their text is ignored on save.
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
    // Unticked, the choice is no proxy: every field empty.
    tProxySettings choice;
    if (chkProxy->isChecked()) {
        // The entries are trimmed, so an address or port made only of spaces is refused as empty
        // below.
        choice = {QStringLiteral("2"), txtProxyIp->text().trimmed(), txtProxyPort->text().trimmed()};
        if (choice.ProxyHost.isEmpty()) {
            messages::show(QStringLiteral("代理伺服器的IP不得為空白!"), this);
            txtProxyIp->setFocus();
            return false;
        }
        if (choice.ProxyPort.isEmpty()) {
            messages::show(QStringLiteral("代理伺服器的Port不得為空白!"), this);
            txtProxyPort->setFocus();
            return false;
        }
    }
    try {
        writeProxySettings(fmFnDb->ADOConnection1, choice);
    } catch (const DbError& e) {
        messages::error(QStringLiteral("FTP代理伺服器的設定無法存入資料庫!") + e.message(), this);
        return true;  // the shared state keeps its earlier values; the dialog closes
    }
    // The shared state changes only after the database write succeeds, so the two disagree only
    // when the write fails.
    fmstk998->ProxySettings = choice;
    return true;
}
