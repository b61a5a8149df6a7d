// The Windows sound module: found beside the program, playing a cue file by
// its name through the system's sound call, and the beep when nothing can
// be played.
#include "controls/Beep.h"
#include "sound/ModuleCueOutput.h"
#include "sound/SoundCues.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

using namespace glimdora;

class TestPlaySound : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void moduleBesideTheProgramPlaysTheFile();
    void cueThatCannotBePlayedBeeps_data();
    void cueThatCannotBePlayedBeeps();

private:
    // The build folder holds the module and the default cues, as the
    // program's folder does.
    const QString folder_ = QStringLiteral(GLIMDORA_SOUND_MODULE_DIR);
    int beeps_ = 0;
};

void TestPlaySound::init() {
    beeps_ = 0;
    ctl::setBeepHandler([this] { ++beeps_; });
}

void TestPlaySound::cleanup() {
    ctl::setBeepHandler(nullptr);
}

void TestPlaySound::moduleBesideTheProgramPlaysTheFile() {
    ModuleCueOutput output({QStringLiteral("C:/nowhere"), folder_});
    QVERIFY(output.load());
    QVERIFY(output.play(QDir(folder_).filePath(QStringLiteral("Start.wav"))));
    // A second cue replaces the first at once.
    QVERIFY(output.play(QDir(folder_).filePath(QStringLiteral("Stopp.wav"))));

    SoundCues cues({folder_}, std::make_unique<ModuleCueOutput>(QStringList{folder_}));
    cues.PlayCue(QStringLiteral("Weiter"));
    QCOMPARE(beeps_, 0);
}

void TestPlaySound::cueThatCannotBePlayedBeeps_data() {
    QTest::addColumn<QString>("cue");
    QTest::addColumn<QString>("moduleFolder");
    QTest::newRow("no such file") << QStringLiteral("Tor") << folder_;
    QTest::newRow("no module") << QStringLiteral("Start") << QStringLiteral("C:/nowhere");
}

void TestPlaySound::cueThatCannotBePlayedBeeps() {
    QFETCH(QString, cue);
    QFETCH(QString, moduleFolder);
    SoundCues cues({folder_}, std::make_unique<ModuleCueOutput>(QStringList{moduleFolder}));
    if (moduleFolder != folder_)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Glimdora: no sound module")));
    cues.PlayCue(cue);
    QCOMPARE(beeps_, 1);
}

QTEST_MAIN(TestPlaySound)
#include "tst_playsound.moc"
