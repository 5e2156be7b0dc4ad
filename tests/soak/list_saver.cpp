// SPDX-License-Identifier: GPL-3.0-or-later
// Saves the list file again and again, as the player does, until it is
// killed: the two lists of SavedLists.h in turn, starting with the one given.
//   list_saver PATH GENERATION
#include "SavedLists.h"
#include "list/ListFileWriter.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QByteArray lists[2] = {SavedListBytes(0), SavedListBytes(1)};
    vireon::ListFileWriter writer(QString::fromLocal8Bit(argv[1]));
    int generation = QByteArray(argv[2]).toInt() & 1;
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    for (;;) {
        QString reason;
        if (!writer.writeNow(lists[generation], &reason)) {
            std::fprintf(stderr, "list_saver: %s\n", qPrintable(reason));
            return 1;
        }
        generation ^= 1;
    }
}
