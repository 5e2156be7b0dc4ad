// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Application.h"

// Hands over to RunApplication, whose result becomes the process's exit status.
int main(int argc, char **argv) { return vireon::RunApplication(argc, argv); }
