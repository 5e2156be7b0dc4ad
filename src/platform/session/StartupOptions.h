// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace vireon {

// What the command line asks for: vireon [OPTIONS] [FILE|FOLDER|URL]...
struct StartupOptions {
    enum class Action {
        Run,         // start the player (or hand over to the running one)
        ShowHelp,    // --help, -h: print the help and end with 0
        ShowVersion, // --version: print the version and end with 0
    };
    Action action = Action::Run;
    QString home;         // --home DIR; empty when not given
    QString config;       // --config FILE; empty when not given
    bool enqueue = false; // --enqueue: add without playing
    // Files, folders and addresses as given, in order; relative paths are
    // resolved later, against the folder the command was given in.
    QStringList operands;
    // What a second start hands to the running one: "--enqueue" when given,
    // "--" and the operands. Empty without operands (a bare second start
    // hands over an empty line, which opens nothing) and on bad usage.
    QStringList rest;
    // Bad usage: one line naming the culprit, without the program's name;
    // empty when the line is fine. The program must end with status 2.
    QString error;
};

// args are the arguments after the program name, exactly as the program got
// them: the options Qt takes itself (-platform NAME, -style NAME, -reverse,
// ...) are recognised and skipped, so they reach QApplication untouched and
// are neither errors nor operands. "--home DIR" and "--home=DIR" (likewise
// --config; the last of a repeated option wins) are taken; "--" ends the
// options, so a file named "--home" can still be passed. Any other argument
// that starts with "-" is an unknown option. Touches no file.
StartupOptions ParseCommandLine(const QStringList &args);

} // namespace vireon
