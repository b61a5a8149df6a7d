#include "ui/web/WebMenu.h"

#include "ui/web/QrCode.h"
#include "ui/web/WebSharing.h"

#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QWidgetAction>

namespace glimdora {

TWebMenu::TWebMenu(QMenu* menu, TWebSharing& sharing) : menu_(menu), sharing_(sharing) {
    menu_->addSeparator();
    toggle_ = menu_->addAction(QStringLiteral("Anzeige im Netzwerk"));
    toggle_->setObjectName(QStringLiteral("actWeb"));
    toggle_->setCheckable(true);
    error_ = menu_->addAction(QString());
    error_->setObjectName(QStringLiteral("WebError"));
    error_->setEnabled(false);
    addressesStart_ = menu_->addSeparator();
    qrLabel_ = new QLabel;
    qrLabel_->setObjectName(QStringLiteral("WebQrCode"));
    qrLabel_->setAlignment(Qt::AlignCenter);
    qrLabel_->setContentsMargins(8, 4, 8, 4);
    qr_ = new QWidgetAction(this);
    qr_->setDefaultWidget(qrLabel_);
    menu_->addAction(qr_);

    connect(toggle_, &QAction::triggered, this, [this](bool on) { sharing_.setOn(on); });
    connect(&sharing_, &TWebSharing::stateChanged, this, &TWebMenu::refresh);
    // The machine's addresses can change while the program runs.
    connect(menu_, &QMenu::aboutToShow, this, &TWebMenu::refresh);
    refresh();
}

void TWebMenu::refresh() {
    const bool on = sharing_.isOn();
    toggle_->setChecked(on);
    error_->setText(sharing_.error());
    error_->setVisible(!sharing_.error().isEmpty());
    qDeleteAll(addresses_);
    addresses_.clear();
    const QStringList urls = on ? sharing_.addresses() : QStringList();
    for (const QString& url : urls) {
        auto* a = new QAction(url, menu_);
        a->setObjectName(QStringLiteral("WebAddress"));
        // Shown to be read or typed, not a command.
        a->setEnabled(false);
        menu_->insertAction(qr_, a);
        addresses_.append(a);
    }
    addressesStart_->setVisible(on);
    const QImage code = urls.isEmpty() ? QImage() : qrCodeImage(urls.first(), 4);
    qrLabel_->setPixmap(code.isNull() ? QPixmap() : QPixmap::fromImage(code));
    qr_->setVisible(!code.isNull());
}

} // namespace glimdora
