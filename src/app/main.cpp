#include "Appearance.h"
#include "CommandLine.h"
#include "DatabaseMessages.h"
#include "EarlyFontConfiguration.h"
#include "FileName.h"
#include "InterfaceLanguage.h"
#include "PellomarApplication.h"
#include "ProgramIcon.h"
#include "RunProgram.h"
#include "StartupTrace.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>

namespace {

int answer(const CommandLine& commandLine) {
    std::fputs(FileName::readable(commandLine.output).toLocal8Bit().constData(), stdout);
    std::fputs(FileName::readable(commandLine.error).toLocal8Bit().constData(), stderr);
    return *commandLine.exitCode;
}

} // namespace

int main(int argc, char* argv[]) {
    StartupTrace::mark("libraries");
    // Past a limit on the size of files (ulimit -f) a save fails and is reported, instead of
    // the signal ending the program with the parent's work unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    DatabaseMessages::install();
    // Help, the version and usage errors are answered before the window system starts, so
    // they work without a display.
    // Read as the system gives them, so a file name that is not UTF-8 names that file.
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments << FileName::fromBytes(argv[i]);
    const CommandLine commandLine = parseCommandLine(withoutWindowSystemOptions(rawArguments));
    if (commandLine.exitCode) {
        // Answered again under the user's language, still without the window system.
        QCoreApplication words(argc, argv);
        InterfaceLanguage::install();
        return answer(parseCommandLine(withoutWindowSystemOptions(rawArguments)));
    }

    EarlyFontConfiguration fontConfiguration; // read while the window system starts
    PellomarApplication application(argc, argv);
    fontConfiguration.wait();
    StartupTrace::mark("QApplication");
    InterfaceLanguage::install();
    StartupTrace::mark("catalogues");
    Appearance::installSubstitutes();
    StartupTrace::mark("fonts");
    // The icon of the program's task-bar entry and of its message boxes.
    QApplication::setWindowIcon(programIcon());
    StartupTrace::mark("icon");
    // Lets Wayland desktops match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.pellomar"));
    return runProgram(application, commandLine.options);
}
