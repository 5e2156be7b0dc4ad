#pragma once

#include <QString>
#include <QStringList>

namespace vireon {

// What the command line asks for before anything else starts.
struct StartupOptions {
    QString home;     // --home DIR; empty when not given
    QString config;   // --config FILE; empty when not given
    QStringList rest; // every other argument, in the order given
    QString error;    // bad usage, ready to print; empty when the line is fine
};

// args are the arguments after the program name. "--home DIR", "--home=DIR",
// "--config FILE" and "--config=FILE" are taken (the last of a repeated option
// wins); "--" ends the options, so a file named "--home" can still be passed.
// Anything else goes to rest untouched.
StartupOptions ParseCommandLine(const QStringList &args);

} // namespace vireon
