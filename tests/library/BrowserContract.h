// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/browser/WebBrowser.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace vireon {

// What the contract suite needs of a browser under test.
class BrowserWorld {
public:
    virtual ~BrowserWorld() = default;
    virtual WebBrowser &browser() = 0;
    // Shows a complete page as if it came from address.
    virtual bool open(const QString &html, const QUrl &address) = 0;
    // The text of the element with this id, as the page's script reads it.
    virtual QString text(const QString &id) = 0;
};

struct BrowserKind {
    const char *name;
    std::unique_ptr<BrowserWorld> (*make)();
};
inline void PrintTo(const BrowserKind &kind, std::ostream *out) { *out << kind.name; }

class BrowserContract : public ::testing::TestWithParam<BrowserKind> {
protected:
    void SetUp() override;
    WebBrowser &browser() { return m_world->browser(); }
    // The hand-over taken with these origins, waited for.
    std::optional<QString> take(const QStringList &origins);
    std::unique_ptr<BrowserWorld> m_world;
};

} // namespace vireon
