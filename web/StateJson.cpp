#include "web/StateJson.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace glimdora::web {

QByteArray stateJson(const MatchSnapshot& snapshot) {
    QJsonObject o = snapshot.toJson();
    o.insert(QStringLiteral("version"), kStateVersion);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace glimdora::web
