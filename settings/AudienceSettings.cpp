#include "settings/AudienceSettings.h"

#include "settings/StoredWhole.h"

#include <QSettings>

#include <optional>

namespace glimdora::audience_settings {

namespace {
const QString kScreen = QStringLiteral("AudScreen");
const QString kLeft = QStringLiteral("AudLeft");
const QString kTop = QStringLiteral("AudTop");
const QString kWidth = QStringLiteral("AudWidth");
const QString kHeight = QStringLiteral("AudHeight");
const QString kFull = QStringLiteral("AudFull");
const QString kMargin = QStringLiteral("AudMargin");
const QString kOpen = QStringLiteral("AudOpen");

std::optional<bool> readFlag(const QSettings& store, const QString& name) {
    const std::optional<int> n = readStoredWhole(store, name, WholeAsText::Read);
    if (!n || (*n != 0 && *n != 1))
        return std::nullopt;
    return *n == 1;
}
} // namespace

AudiencePlacement load(const QSettings& store) {
    AudiencePlacement p;
    if (const QVariant v = store.value(kScreen); v.typeId() == QMetaType::QString)
        p.screen = v.toString();
    const auto left = readStoredWhole(store, kLeft, WholeAsText::Read);
    const auto top = readStoredWhole(store, kTop, WholeAsText::Read);
    const auto width = readStoredWhole(store, kWidth, WholeAsText::Read);
    const auto height = readStoredWhole(store, kHeight, WholeAsText::Read);
    // A place needs all four; a size below one pixel is no place.
    if (left && top && width && height && *width > 0 && *height > 0)
        p.geometry = QRect(*left, *top, *width, *height);
    if (const auto full = readFlag(store, kFull))
        p.fullScreen = *full;
    if (const auto margin = readStoredWhole(store, kMargin, WholeAsText::Read);
        margin && *margin >= 0 && *margin <= AudiencePlacement::kLargestMargin)
        p.marginPercent = *margin;
    if (const auto open = readFlag(store, kOpen))
        p.open = *open;
    return p;
}

void save(QSettings& store, const AudiencePlacement& p) {
    if (p == AudiencePlacement{})
        return;
    store.setValue(kScreen, p.screen);
    store.setValue(kLeft, p.geometry.x());
    store.setValue(kTop, p.geometry.y());
    store.setValue(kWidth, p.geometry.width());
    store.setValue(kHeight, p.geometry.height());
    store.setValue(kFull, int(p.fullScreen));
    store.setValue(kMargin, p.marginPercent);
    store.setValue(kOpen, int(p.open));
}

} // namespace glimdora::audience_settings
