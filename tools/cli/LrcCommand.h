// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QTextStream>

namespace vireon {

// `vireon-cli lrc [--codepage NAME] FILE [--at SECONDS]...`: the lines Vireon
// reads from an LRC file with their times, or for each time the line the
// lyrics window shows then. Exit status: 0 read, 1 not readable, 2 bad usage.
int RunLrc(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace vireon
