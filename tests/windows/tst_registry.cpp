// The settings in the registry: the key, the value types, and how a load
// stops at a bad value, checked against the registry itself.
#include "../unit/SettingsFixture.h"
#include "controls/Props.h"
#include "controls/SpinEdit.h"
#include "controls/Timer.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <optional>

#include <windows.h>

using namespace glimdora;
using namespace glimdora::test;

namespace {

// A window closed maximized stores a negative place.
const QStringList kStored = {"-8", "-8", "800", "600", "0", "15", "3", "Adler", "Eisbären", "600"};

bool isString(const QString& name) {
    return name == QLatin1String("T1") || name == QLatin1String("T2");
}

const wchar_t* wide(const QString& s) {
    return reinterpret_cast<const wchar_t*>(s.utf16());
}

} // namespace

class TestRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void saveWritesDwordsAndStringsIntoTheKey();
    void loadStopsAtTheFirstBadValue_data();
    void loadStopsAtTheFirstBadValue();

private:
    // The key path below HKEY_CURRENT_USER, as the program's executable name
    // gives it.
    QString keyName() const { return QStringLiteral("Glimdora-registry-test"); }
    QString path() const { return QStringLiteral("Software\\") + keyName(); }
    HKEY open(bool create) const;
    void put(const QString& name, DWORD type, const QString& text) const;
    std::optional<std::pair<DWORD, QString>> get(const QString& name) const;
};

void TestRegistry::init() {
    RegDeleteTreeW(HKEY_CURRENT_USER, wide(path()));
}

void TestRegistry::cleanup() {
    init();
}

HKEY TestRegistry::open(bool create) const {
    HKEY key = nullptr;
    const LONG rc = create ? RegCreateKeyExW(HKEY_CURRENT_USER, wide(path()), 0, nullptr, 0,
                                             KEY_ALL_ACCESS, nullptr, &key, nullptr)
                           : RegOpenKeyExW(HKEY_CURRENT_USER, wide(path()), 0, KEY_READ, &key);
    return rc == ERROR_SUCCESS ? key : nullptr;
}

// Writes a value of the given type: a DWORD from a number, a string as text.
void TestRegistry::put(const QString& name, DWORD type, const QString& text) const {
    HKEY key = open(true);
    QVERIFY(key);
    LONG rc;
    if (type == REG_DWORD) {
        const DWORD n = DWORD(text.toInt());
        rc = RegSetValueExW(key, wide(name), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n),
                            sizeof n);
    } else {
        rc = RegSetValueExW(key, wide(name), 0, type, reinterpret_cast<const BYTE*>(text.utf16()),
                            DWORD((text.size() + 1) * sizeof(wchar_t)));
    }
    RegCloseKey(key);
    QCOMPARE(rc, LONG(ERROR_SUCCESS));
}

// A value's type and content as text (a DWORD as a signed number).
std::optional<std::pair<DWORD, QString>> TestRegistry::get(const QString& name) const {
    HKEY key = open(false);
    if (!key)
        return std::nullopt;
    DWORD type = 0;
    BYTE data[512];
    DWORD size = sizeof data;
    const LONG rc = RegQueryValueExW(key, wide(name), nullptr, &type, data, &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS)
        return std::nullopt;
    if (type == REG_DWORD)
        return std::make_pair(type, QString::number(qint32(*reinterpret_cast<DWORD*>(data))));
    return std::make_pair(type, QString::fromWCharArray(reinterpret_cast<wchar_t*>(data))
                                    .left(int(size / sizeof(wchar_t)))
                                    .section(QChar(0), 0, 0));
}

// The key itself, not a subkey, holds all ten values in their types.
void TestRegistry::saveWritesDwordsAndStringsIntoTheKey() {
    Fixture f;
    f.team1->setText(QStringLiteral("Adler"));
    f.team2->setText(QStringLiteral("Eisbären"));
    f.sePeriodTime->setValue(15);
    QString failed;
    QVERIFY(Settings(keyName()).Save(f.target(), &failed));
    QVERIFY(failed.isEmpty());
    const QStringList saved = f.state();
    for (int i = 0; i < kNames.size(); ++i) {
        const auto value = get(kNames[i]);
        QVERIFY2(value, qPrintable(kNames[i]));
        QCOMPARE(value->first, DWORD(isString(kNames[i]) ? REG_SZ : REG_DWORD));
        QCOMPARE(value->second, saved[i]);
    }
    HKEY key = open(false);
    DWORD subkeys = 1, values = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                     nullptr, nullptr, nullptr);
    RegCloseKey(key);
    QCOMPARE(subkeys, DWORD(0));
    QCOMPARE(values, DWORD(10));
}

void TestRegistry::loadStopsAtTheFirstBadValue_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type"); // 0: left out
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("appliedUpTo"); // the values before it are applied
    QTest::newRow("all good, negative place") << QString() << 0 << QString() << 10;
    QTest::newRow("no key at all") << QStringLiteral("*") << 0 << QString() << 0;
    QTest::newRow("Sound absent") << QStringLiteral("Sound") << 0 << QString() << 4;
    QTest::newRow("PTime as a string") << QStringLiteral("PTime") << int(REG_SZ) << "15" << 5;
    QTest::newRow("T1 as a DWORD") << QStringLiteral("T1") << int(REG_DWORD) << "1" << 7;
    QTest::newRow("T2 expandable")
        << QStringLiteral("T2") << int(REG_EXPAND_SZ) << "Eisbären" << 10;
}

void TestRegistry::loadStopsAtTheFirstBadValue() {
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(int, appliedUpTo);
    if (name != QLatin1String("*")) {
        for (int i = 0; i < kNames.size(); ++i) {
            if (kNames[i] == name) {
                if (type)
                    put(name, DWORD(type), text);
            } else {
                put(kNames[i], isString(kNames[i]) ? REG_SZ : REG_DWORD, kStored[i]);
            }
        }
    }
    Fixture f;
    const QStringList start = f.state();
    Settings(keyName()).Load(f.target());
    const QStringList now = f.state();
    // The place is applied only as a whole set of four.
    const int placed = appliedUpTo >= 4 ? 4 : 0;
    for (int i = 0; i < kNames.size(); ++i) {
        const QString& expected = i < 4 ? (i < placed ? kStored[i] : start[i])
                                        : (i < appliedUpTo ? kStored[i] : kStartState[i]);
        QCOMPARE(now[i], expected);
    }
}

QTEST_MAIN(TestRegistry)
#include "tst_registry.moc"
