#include "ui/web/WebMenu.h"

#include "ui/web/QrCode.h"
#include "ui/web/WebSharing.h"
#include "ui/web/WebToggle.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolTip>
#include <QWidgetAction>

namespace glimdora {

namespace {

// An address to be read or typed into a TV: in the normal text colour,
// selectable, and a click copies it whole.
class AddressLabel : public QLabel {
public:
    explicit AddressLabel(const QString& url) : QLabel(url) {
        setObjectName(QStringLiteral("WebAddressLabel"));
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setContentsMargins(8, 4, 8, 4);
        setToolTip(QStringLiteral("Ein Klick kopiert die Adresse."));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        // A drag selects a part to copy by hand; a click takes it all.
        if (event->button() != Qt::LeftButton || hasSelectedText())
            return;
        QGuiApplication::clipboard()->setText(text());
        QToolTip::showText(event->globalPosition().toPoint(), QStringLiteral("Adresse kopiert"),
                           this);
    }
};

} // namespace

TWebMenu::TWebMenu(QMenu* menu, TWebSharing& sharing)
    : TWebMenu(menu, addWebToggle(menu), sharing) {
    connect(toggle_, &QAction::triggered, this, [this](bool on) { sharing_.setOn(on); });
}

TWebMenu::TWebMenu(QMenu* menu, QAction* toggle, TWebSharing& sharing)
    : menu_(menu), sharing_(sharing), toggle_(toggle) {
    // Right after the switch, before what was added to the menu since.
    const QList<QAction*> actions = menu_->actions();
    const qsizetype at = actions.indexOf(toggle_);
    QAction* before = at >= 0 && at + 1 < actions.size() ? actions.at(at + 1) : nullptr;
    error_ = new QAction(menu_);
    error_->setObjectName(QStringLiteral("WebError"));
    error_->setEnabled(false);
    menu_->insertAction(before, error_);
    addressesStart_ = menu_->insertSeparator(before);
    qrLabel_ = new QLabel;
    qrLabel_->setObjectName(QStringLiteral("WebQrCode"));
    qrLabel_->setAlignment(Qt::AlignCenter);
    qrLabel_->setContentsMargins(8, 4, 8, 4);
    qr_ = new QWidgetAction(this);
    qr_->setDefaultWidget(qrLabel_);
    menu_->insertAction(before, qr_);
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
        // Shown to be read or typed, not a command.
        auto* a = new QWidgetAction(menu_);
        a->setText(url);
        a->setObjectName(QStringLiteral("WebAddress"));
        a->setDefaultWidget(new AddressLabel(url));
        menu_->insertAction(qr_, a);
        addresses_.append(a);
    }
    addressesStart_->setVisible(on);
    const QImage code = urls.isEmpty() ? QImage() : qrCodeImage(urls.first(), 4);
    qrLabel_->setPixmap(code.isNull() ? QPixmap() : QPixmap::fromImage(code));
    qr_->setVisible(!code.isNull());
}

} // namespace glimdora
