/*
 * Checks how a cue name ends in a played file or in a beep. A cue is looked for as a WAV file
 * through an ordered list of folders, its header is judged, and its path goes to an output that
 * plays it or reports failure. Most tests swap the real output for a recorder and count beeps
 * through a handler, so the list of paths and the counter tell the result without a sound device.
 * The remaining tests use the module and sound effect outputs themselves and compare the header
 * check with Qt's own decoder. The folders, the recorded paths and the beep count are shared by
 * the tests and reset before each one.
 */
#include "controls/Beep.h"
#include "sound/ModuleCueOutput.h"
#include "sound/SoundCues.h"
#include "sound/WavFile.h"
#include "sound/multimedia/SoundEffectOutput.h"

#include <QAudioDevice>
#include <QBuffer>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWaveDecoder>

using namespace glimdora;

namespace {

// A short, valid 16-bit mono PCM file.
QByteArray tinyWav() {
    // At two bytes a sample the data chunk is 1600 bytes. The RIFF size is 36 + 1600 = 1636, which
    // leaves out its own eight-byte head, so the whole file has 1644 bytes.
    const int samples = 800;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + 2 * samples);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(2 * samples);
    // A sawtooth that repeats every 40 samples, 200 times a second at 8000 Hz. It runs from -16000
    // to 39 * 800 - 16000 = 15200 and so stays within 16 bits.
    for (int i = 0; i < samples; ++i)
        out << qint16((i % 40) * 800 - 16000);
    return bytes;
}

// A WAV header with the given fields, a few samples of sound data after it.
struct WavHeader {
    // The first four bytes also choose the byte order: "RIFX" writes the numbers big-endian, any
    // other value little-endian.
    QByteArray riff = "RIFF";
    quint16 tag = 1;
    quint16 channels = 1;
    quint32 rate = 8000;
    quint16 bits = 16;
    quint16 subformat = 0;  // with tag 0xfffe
    QByteArray before = {}; // a chunk's id and body, placed before "fmt "
    bool data = true;

    // The part from "WAVE" on is built first, because the size in front of it has to count every
    // optional piece. Nothing is checked here, so a header with impossible fields is written just
    // as a test asks for it.
    QByteArray bytes() const {
        QByteArray body;
        QDataStream out(&body, QIODevice::WriteOnly);
        out.setByteOrder(riff == "RIFX" ? QDataStream::BigEndian : QDataStream::LittleEndian);
        out.writeRawData("WAVE", 4);
        if (!before.isEmpty()) {
            out.writeRawData(before.constData(), 4);
            // The size of a chunk counts its body only. For an eight-byte value, four are the id
            // and the size written is 4.
            out << quint32(before.size() - 4);
            out.writeRawData(before.constData() + 4, int(before.size() - 4));
            // Chunks start at even offsets, so an odd body is followed by one byte that its size
            // does not count. The id has four bytes, so the length of both together is odd exactly
            // when the body is.
            if (before.size() % 2)
                out << quint8(0);
        }
        // The extensible form takes 40 bytes: the plain 16, two for the length of the extension,
        // and the 22 of the extension itself (2 + 4 + 2 + 14).
        const bool extensible = tag == 0xfffe;
        out.writeRawData("fmt ", 4);
        out << quint32(extensible ? 40 : 16) << tag << channels << rate
            << quint32(rate * channels * bits / 8) << quint16(channels * bits / 8) << bits;
        if (extensible) {
            out << quint16(22) << bits << quint32(0) << subformat;
            // The length is given as a number because these bytes begin with zeros, where a C
            // string would end.
            out.writeRawData("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 14);
        }
        if (data) {
            out.writeRawData("data", 4);
            out << quint32(64);
            out.writeRawData(QByteArray(64, '\x10').constData(), 64);
        }
        // The stream appends behind the four letters already there, in the same byte order as the
        // body. The size covers "WAVE" and the chunks, eight bytes less than the file.
        QByteArray file = riff;
        QDataStream size(&file, QIODevice::Append);
        size.setByteOrder(out.byteOrder());
        size << quint32(body.size());
        return file + body;
    }
};

// Notes what it is asked to play instead of playing it.
class RecordingOutput : public CueOutput {
public:
    // The list belongs to the caller and must outlive this object. With works set to false every
    // play() is still noted but reported as failed, which lets a test see what follows a failure.
    explicit RecordingOutput(QStringList* played, bool works = true)
        : played_(played), works_(works) {}
    bool play(const QString& path) override {
        *played_ << path;
        return works_;
    }
    // The prefix keeps prepared files apart from played ones in the same list, so a test can check
    // the order of both.
    void prepare(const QString& path) override { *played_ << QStringLiteral("prepare ") + path; }

private:
    QStringList* played_;
    bool works_;
};

} // namespace

class TestSound : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void silentCue_data();
    void silentCue();
    void cueFile_data();
    void cueFile();
    void changedFileIsLookedAtAgain();
    void headerAsThePlayerReadsIt_data();
    void headerAsThePlayerReadsIt();
    void preloadWaitsForTheFirstCue();
    void soundModule();
    void noAudioDeviceMeansNoPlay();

private:
    // Paths are joined with a plain slash, since the tests compare them as text with the paths the
    // output receives.
    QString dir(const QString& name) const { return folders_.path() + QLatin1Char('/') + name; }
    // Writes Start.wav into a folder that must already exist, replacing the one there. Without a
    // valid time the file keeps the time of writing.
    void put(const QString& where, const QByteArray& content,
             const QDateTime& modified = QDateTime()) const {
        QFile file(dir(where) + QStringLiteral("/Start.wav"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.flush(); // a later write would set the time again
        if (modified.isValid())
            QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    // The folders are given in the order of the search. The pointer returned belongs to cues_ and
    // is good until the next makeCues() or cleanup().
    SoundCues* makeCues(bool outputWorks = true) {
        cues_ = std::make_unique<SoundCues>(
            QStringList{dir(QStringLiteral("current")), dir(QStringLiteral("exe")),
                        dir(QStringLiteral("data"))},
            std::make_unique<RecordingOutput>(&played_, outputWorks));
        return cues_.get();
    }

    QTemporaryDir folders_;
    std::unique_ptr<SoundCues> cues_;
    QStringList played_;
    int beeps_ = 0;
};

// Runs before every test and every data row, so no file left by one row can be found by the next.
void TestSound::init() {
    QVERIFY(folders_.isValid());
    for (const char* name : {"current", "exe", "data"}) {
        // The old folder has to go first, since mkdir() fails on one that exists. On the first run
        // there is nothing to remove, which is why the result is not checked.
        QDir(dir(QString::fromLatin1(name))).removeRecursively();
        QVERIFY(QDir(folders_.path()).mkdir(QString::fromLatin1(name)));
    }
    played_.clear();
    beeps_ = 0;
    ctl::setBeepHandler([this] { ++beeps_; });
}

// The handler captures this object and is taken away after each test. The cues go here too, while
// the list their output writes to still exists.
void TestSound::cleanup() {
    ctl::setBeepHandler(nullptr);
    cues_.reset();
}

void TestSound::silentCue_data() {
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<QString>("name");
    QTest::newRow("sound off") << false << "Start";
    QTest::newRow("no name") << true << "";
}

// Nothing is looked for and nothing sounds, but the name is still handed on.
void TestSound::silentCue() {
    QFETCH(bool, soundOn);
    QFETCH(QString, name);
    // A good file lies ready, so the silence comes from the setting or the empty name and not from
    // a failed search.
    put(QStringLiteral("current"), tinyWav());
    SoundCues* cues = makeCues();
    cues->setSoundOn(soundOn);
    QStringList told;
    cues->setObserver([&told](const QString& cue) { told << cue; });
    cues->PlayCue(name);
    // For the empty name this is a list with one empty entry, not an empty list: the observer must
    // have been called.
    QCOMPARE(told, QStringList{name});
    QCOMPARE(played_, QStringList());
    QCOMPARE(beeps_, 0);
}

void TestSound::cueFile_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("exe");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("outputWorks");
    QTest::addColumn<QString>("played"); // the folder of the file handed on
    QTest::addColumn<int>("beeps");

    // What lies as Start.wav in each folder: "" nothing, "wav", "garbage",
    // "empty", "cut" (a header that ends early), "folder".
    QTest::newRow("no file anywhere") << ""
                                      << ""
                                      << "" << true << "" << 1;
    QTest::newRow("in the current folder") << "wav"
                                           << ""
                                           << "" << true << "current" << 0;
    QTest::newRow("current before exe") << "wav"
                                        << "wav"
                                        << "wav" << true << "current" << 0;
    QTest::newRow("exe before data") << ""
                                     << "wav"
                                     << "wav" << true << "exe" << 0;
    QTest::newRow("data folder last") << ""
                                      << ""
                                      << "wav" << true << "data" << 0;
    QTest::newRow("not a wav") << "garbage"
                               << ""
                               << "" << true << "" << 1;
    QTest::newRow("empty file") << "empty"
                                << ""
                                << "" << true << "" << 1;
    QTest::newRow("header cut short") << "cut"
                                      << ""
                                      << "" << true << "" << 1;
    // The first file found decides. The good one in the next folder is not tried, and the cue
    // becomes a beep.
    QTest::newRow("broken file found first") << "garbage"
                                             << "wav"
                                             << "" << true << "" << 1;
    // Unlike a broken file, a folder with the right name does not end the search, which goes on to
    // the next place.
    QTest::newRow("a folder is no file") << "folder"
                                         << "wav"
                                         << "" << true << "exe" << 0;
    // The only row with both a path and a beep: the header is good, so the file is handed on, and
    // the output's failure then brings the beep.
    QTest::newRow("player cannot play") << "wav"
                                        << ""
                                        << "" << false << "current" << 1;
}

void TestSound::cueFile() {
    QFETCH(QString, current);
    QFETCH(QString, exe);
    QFETCH(QString, data);
    QFETCH(bool, outputWorks);
    QFETCH(QString, played);
    QFETCH(int, beeps);
    const QList<std::pair<QString, QString>> folders = {{QStringLiteral("current"), current},
                                                        {QStringLiteral("exe"), exe},
                                                        {QStringLiteral("data"), data}};
    // An empty kind matches no branch and leaves its folder without the file. The cut file keeps
    // 30 of 44 header bytes and ends before the bits per sample.
    for (const auto& [folder, kind] : folders) {
        if (kind == "wav")
            put(folder, tinyWav());
        else if (kind == "garbage")
            put(folder, QByteArray("ID3\x03garbage that is no sound at all", 35));
        else if (kind == "empty")
            put(folder, QByteArray());
        else if (kind == "cut")
            put(folder, tinyWav().left(30));
        else if (kind == "folder")
            QVERIFY(QDir(dir(folder)).mkdir(QStringLiteral("Start.wav")));
    }
    SoundCues* cues = makeCues(outputWorks);
    cues->PlayCue(QStringLiteral("Start"));
    const QStringList expected =
        played.isEmpty() ? QStringList() : QStringList{dir(played) + QStringLiteral("/Start.wav")};
    QCOMPARE(played_, expected);
    QCOMPARE(beeps_, beeps);
}

// What is known about a file is kept only as long as the file stays as it is.
void TestSound::changedFileIsLookedAtAgain() {
    // The times are set by hand, a minute apart, so the files differ in time however fast the test
    // runs.
    const QDateTime base(QDate(2024, 1, 6), QTime(19, 30), Qt::UTC);
    put(QStringLiteral("exe"), "not a sound", base);
    SoundCues* cues = makeCues();
    cues->PlayCue(QStringLiteral("Start"));
    QCOMPARE(beeps_, 1);

    put(QStringLiteral("exe"), tinyWav(), base.addSecs(60));
    cues->PlayCue(QStringLiteral("Start"));
    QCOMPARE(beeps_, 1);
    QCOMPARE(played_, QStringList{dir(QStringLiteral("exe")) + QStringLiteral("/Start.wav")});

    // A file that appears in an earlier folder must win over the good one already played from a
    // later folder. It is broken, so the beeps go to 2 and the played list stays at one entry.
    put(QStringLiteral("current"), "not a sound either", base.addSecs(120));
    cues->PlayCue(QStringLiteral("Start"));
    QCOMPARE(beeps_, 2);
    QCOMPARE(played_.size(), 1);
}

void TestSound::headerAsThePlayerReadsIt_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("playable");
    QTest::addColumn<bool>("playerTakesIt"); // where that differs: the player plays it wrong
    // For rows where the program and the player agree; the two rows at the end that differ are
    // written out in full.
    const auto row = [](const char* name, const WavHeader& h, bool playable) {
        QTest::newRow(name) << h.bytes() << playable << playable;
    };
    row("16 bit", {}, true);
    row("8 bit stereo", {.channels = 2, .bits = 8}, true);
    row("32 bit", {.bits = 32}, true);
    row("format unknown, 16 bit", {.tag = 0}, true);
    row("big-endian RIFX", {.riff = "RIFX"}, true);
    row("odd chunk first", {.before = "LIST odd"}, true);
    row("32 bit float", {.tag = 3, .bits = 32}, false);
    // Refused although the subformat and the bits are those of the plain 16-bit row: the tag alone
    // settles it.
    row("extensible 16 bit", {.tag = 0xfffe, .subformat = 1}, false);
    row("ADPCM", {.tag = 2, .bits = 4}, false);
    row("12 bit", {.bits = 12}, false);
    row("no channels", {.channels = 0}, false);
    row("no sample rate", {.rate = 0}, false);
    row("not RIFF", {.riff = "RIFY"}, false);
    QTest::newRow("header cut in the format") << WavHeader{}.bytes().left(30) << false << false;
    QTest::newRow("nothing") << QByteArray() << false << false;
    // The player reads 24 bit samples as 16 bit ones (noise) and a file
    // without sound data as silence; both sound the beep instead.
    QTest::newRow("24 bit") << WavHeader{.bits = 24}.bytes() << false << true;
    QTest::newRow("no sound data") << WavHeader{.data = false}.bytes() << false << true;
}

// The program decides without loading the player whether a file will play;
// its reading of the header must be the player's.
void TestSound::headerAsThePlayerReadsIt() {
    QFETCH(QByteArray, file);
    QFETCH(bool, playable);
    QFETCH(bool, playerTakesIt);
    QCOMPARE(WavFile::headerPlayable(file), playable);
    // The buffer reads the array in place and the decoder reads the buffer, so they are declared
    // in this order and destroyed in reverse.
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QWaveDecoder decoder(&buffer);
    const bool decoded = decoder.open(QIODevice::ReadOnly) && decoder.audioFormat().isValid();
    QCOMPARE(decoded, playerTakesIt);
}

// Start-up does not wait for the audio system: the cues are prepared once the
// first one has been played, and the ones missing are left out.
void TestSound::preloadWaitsForTheFirstCue() {
    put(QStringLiteral("exe"), tinyWav());
    SoundCues* cues = makeCues();
    // Stopp has no file. It must neither be prepared nor cause a beep.
    cues->preload({QStringLiteral("Start"), QStringLiteral("Stopp")});
    QCOMPARE(played_, QStringList());
    cues->PlayCue(QStringLiteral("Start"));
    const QString start = dir(QStringLiteral("exe")) + QStringLiteral("/Start.wav");
    QCOMPARE(played_, (QStringList{start, QStringLiteral("prepare ") + start}));
    // After the first cue there is nothing left to wait for: the file is prepared at once, as the
    // third entry.
    cues->preload({QStringLiteral("Start")});
    QCOMPARE(played_.size(), 3);
    QCOMPARE(beeps_, 0);
}

// The module is looked for folder by folder; without it every cue is the
// beep, and the program goes on.
void TestSound::soundModule() {
    put(QStringLiteral("current"), tinyWav());
    const QString cue = dir(QStringLiteral("current")) + QStringLiteral("/Start.wav");
    {
        // The first folder is empty, so loading succeeds only if the search goes on to the second.
        ModuleCueOutput output(
            {dir(QStringLiteral("exe")), QStringLiteral(GLIMDORA_SOUND_MODULE_DIR)});
        QVERIFY(output.load());
        // With a device present play() is not called, since the cue would really sound.
        if (QMediaDevices::defaultAudioOutput().isNull())
            QVERIFY(!output.play(cue));
    }
    {
        ModuleCueOutput output({dir(QStringLiteral("exe")), dir(QStringLiteral("data"))});
        // The message has to be announced before the call that prints it, and an expected message
        // that does not come fails the test.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Glimdora: no sound module")));
        QVERIFY(!output.play(cue));
        QVERIFY(!output.load()); // tried once, not again at every cue
        output.prepare(cue);
    }
    // Built here and not by makeCues(), because the real module output is wanted in place of the
    // recorder. The file is valid, so the beep can only come from the output's failure.
    SoundCues cues({dir(QStringLiteral("current"))},
                   std::make_unique<ModuleCueOutput>(QStringList{dir(QStringLiteral("data"))}));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Glimdora: no sound module")));
    cues.PlayCue(QStringLiteral("Start"));
    QCOMPARE(beeps_, 1);
}

// The file is a good one, so the refusal comes from the missing device. Where a device exists the
// case cannot be set up and the test is skipped.
void TestSound::noAudioDeviceMeansNoPlay() {
    if (!QMediaDevices::defaultAudioOutput().isNull())
        QSKIP("a sound device is present");
    put(QStringLiteral("current"), tinyWav());
    SoundEffectOutput output(&ctl::beep);
    QVERIFY(!output.play(dir(QStringLiteral("current")) + QStringLiteral("/Start.wav")));
}

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
