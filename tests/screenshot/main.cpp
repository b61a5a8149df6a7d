// Starts the real program on an X display (Xvfb in the tests), takes a
// screenshot of its window at the smallest size and at a larger one, and
// checks what a picture can show: the caption, the size, the black time
// area, the yellow scores and the digits growing with the window.
//
//   glimdora-shot PROGRAM OUTDIR
//
// Writes OUTDIR/glimdora-760x480.png and OUTDIR/glimdora-1280x800.png.
// Exit status 0 when everything looked right.

#include "WindowChecks.h"
#include "XWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

const QString kCaption = QStringLiteral("Glimdora 1.4");
const QSize kSmallest(760, 480);
const QSize kLarger(1280, 800);

QStringList problems;

void problem(const QString& text) {
    problems << text;
    std::fprintf(stderr, "glimdora-shot: %s\n", qPrintable(text));
}

// Waits for the program, which runs on its own, to reach a state; the
// program's start and repaint take real time.
bool waitFor(QProcess& program, const std::function<bool()>& reached, int ms = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (reached())
            return true;
        if (program.state() == QProcess::NotRunning || program.waitForFinished(100))
            return false;
    }
    return false;
}

// The window is drawn when two grabs a moment apart agree.
QImage settledGrab(QProcess& program, const shot::XWindow& window, QSize size) {
    QImage last;
    QImage shot;
    waitFor(program, [&] {
        shot = window.grab();
        const bool settled = shot.size() == size && shot == last;
        last = shot;
        return settled;
    });
    return shot.size() == size ? shot : QImage();
}

void takeShot(QProcess& program, const shot::XWindow& window, QSize size, const QDir& out,
              QRect* digits) {
    const QString name = QStringLiteral("glimdora-%1x%2.png").arg(size.width()).arg(size.height());
    const QImage shot = settledGrab(program, window, size);
    if (shot.isNull()) {
        problem(QStringLiteral("no screenshot at %1x%2 (the window is %3x%4)")
                    .arg(size.width())
                    .arg(size.height())
                    .arg(window.size().width())
                    .arg(window.size().height()));
        return;
    }
    if (!shot.save(out.filePath(name)))
        problem(QStringLiteral("cannot write ") + out.filePath(name));
    else
        std::printf("%s\n", qPrintable(out.filePath(name)));
    for (const QString& p : shot::WindowChecks::check(shot))
        problem(name + QStringLiteral(": ") + p);
    *digits = shot::WindowChecks::timeDigits(shot);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: glimdora-shot PROGRAM OUTDIR\n");
        return 2;
    }
    const QDir out(args[2]);
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "glimdora-shot: cannot create %s\n", qPrintable(out.path()));
        return 2;
    }
    shot::XWindow window;
    if (!window.connected()) {
        std::fprintf(stderr, "glimdora-shot: no X display\n");
        return 2;
    }

    // The program with settings of its own, so that it opens at its
    // designed size and stores nothing in the user's settings.
    QTemporaryDir config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("96"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(args[1], {});
    if (!program.waitForStarted()) {
        std::fprintf(stderr, "glimdora-shot: cannot start %s\n", qPrintable(args[1]));
        return 2;
    }
    if (!waitFor(program, [&] { return window.find(QStringLiteral("Glimdora")); })) {
        problem(QStringLiteral("the program shows no window with Glimdora in its caption"));
        program.kill();
        program.waitForFinished();
        return 1;
    }

    if (window.caption() != kCaption)
        problem(QStringLiteral("the caption is \"%1\", expected \"%2\"")
                    .arg(window.caption(), kCaption));
    if (window.size() != kSmallest)
        problem(QStringLiteral("the window opens at %1x%2, expected 760x480")
                    .arg(window.size().width())
                    .arg(window.size().height()));
    const auto minimum = window.minimumSize();
    if (minimum != kSmallest)
        problem(QStringLiteral("the window's minimum size is %1, expected 760x480")
                    .arg(minimum
                             ? QStringLiteral("%1x%2").arg(minimum->width()).arg(minimum->height())
                             : QStringLiteral("not given")));

    QRect small;
    QRect large;
    takeShot(program, window, kSmallest, out, &small);
    window.resize(kLarger);
    takeShot(program, window, kLarger, out, &large);

    // The digits scale with the width of the time area.
    if (!small.isEmpty() && !large.isEmpty()) {
        const double expected = double(kLarger.width() - 2 * 186) / (kSmallest.width() - 2 * 186);
        const double got = double(large.width()) / small.width();
        if (got < expected * 0.9 || got > expected * 1.1)
            problem(QStringLiteral("the time digits grew %1 times, expected about %2")
                        .arg(got, 0, 'f', 2)
                        .arg(expected, 0, 'f', 2));
    }

    window.requestClose();
    if (!program.waitForFinished(20000)) {
        problem(QStringLiteral("the program did not end when its window was closed"));
        program.kill();
        program.waitForFinished();
    } else if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
        problem(QStringLiteral("the program ended with status %1").arg(program.exitCode()));
    }
    return problems.isEmpty() ? 0 : 1;
}
