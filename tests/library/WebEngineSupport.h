// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/browser/BrowserLoader.h"
#include "platform/browser/WebBrowser.h"

#include <QString>
#include <QVariant>

namespace vireon {

class BrowserModule;

// The real browser module, loaded once per test binary as the player loads
// it: beside the executable, through BrowserLoader.
BrowserModule *WebEngineModule();
BrowserLoader &WebEngineLoader();

// Runs a script in the page shown by a real browser and waits for its value.
QVariant RunScript(WebBrowser &browser, const QString &script);

// Waits (generously: a loaded machine may be slow) until cond holds.
bool WaitFor(const std::function<bool()> &cond);

} // namespace vireon
