// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the interface: the locale of messages, as the C library
// takes it, and the [ui] language= setting over it.
#include "core/UiLanguage.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <vector>

using vireon::UiLanguage;

namespace {

constexpr UiLanguage Zh = UiLanguage::Chinese;
constexpr UiLanguage En = UiLanguage::English;

// Sets the locale variables for one case and puts the old values back.
class LocaleEnvironment {
public:
    LocaleEnvironment(const char *all, const char *messages, const char *lang) {
        set("LC_ALL", all);
        set("LC_MESSAGES", messages);
        set("LANG", lang);
    }
    ~LocaleEnvironment() {
        for (const Saved &s : m_saved)
            s.wasSet ? qputenv(s.name, s.value) : qunsetenv(s.name);
    }

private:
    struct Saved {
        const char *name;
        bool wasSet;
        QByteArray value;
    };
    void set(const char *name, const char *value) {
        m_saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        value ? qputenv(name, value) : qunsetenv(name);
    }
    std::vector<Saved> m_saved;
};

TEST(UiLanguage, TheSettingOverTheLocaleOfMessages) {
    const struct {
        const char *all, *messages, *lang; // nullptr: not set
        const char *setting;
        UiLanguage expected;
    } cases[] = {
        // No locale at all, or the C/POSIX one: the program's own Chinese.
        {nullptr, nullptr, nullptr, "", Zh},
        {nullptr, nullptr, "C", "", Zh},
        {nullptr, nullptr, "C.UTF-8", "", Zh},
        {nullptr, nullptr, "POSIX", "", Zh},
        {"", "", "", "", Zh}, // set but empty counts as not set
        // Chinese of every region; any other language reads English.
        {nullptr, nullptr, "zh_CN.UTF-8", "", Zh},
        {nullptr, nullptr, "zh_TW.Big5", "", Zh},
        {nullptr, nullptr, "zh", "", Zh},
        {nullptr, nullptr, "en_US.UTF-8", "", En},
        {nullptr, nullptr, "en_GB", "", En},
        {nullptr, nullptr, "de_DE@euro", "", En},
        {nullptr, nullptr, "ja_JP.UTF-8", "", En},
        // LC_ALL wins over LC_MESSAGES, which wins over LANG.
        {"zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "", Zh},
        {"en_US.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", "", En},
        {nullptr, "en_US.UTF-8", "zh_CN.UTF-8", "", En},
        {nullptr, "zh_CN.UTF-8", "en_US.UTF-8", "", Zh},
        {"", "", "en_US.UTF-8", "", En},
        {"C", nullptr, "en_US.UTF-8", "", Zh}, // LC_ALL=C: the C locale, whatever LANG says
        // The setting, in any letter case, over any locale.
        {nullptr, nullptr, "en_US.UTF-8", "zh", Zh},
        {nullptr, nullptr, "en_US.UTF-8", "zh_CN", Zh},
        {nullptr, nullptr, "en_US.UTF-8", " ZH_tw ", Zh},
        {"zh_CN.UTF-8", nullptr, nullptr, "en", En},
        {nullptr, nullptr, nullptr, "en_US", En},
        {nullptr, nullptr, "C", "EN", En},
        // A value that names neither leaves it to the locale.
        {nullptr, nullptr, "en_US.UTF-8", "fr", En},
        {nullptr, nullptr, "zh_CN.UTF-8", "english", Zh},
        {nullptr, nullptr, "C", "-", Zh},
    };
    for (const auto &c : cases) {
        const LocaleEnvironment env(c.all, c.messages, c.lang);
        EXPECT_EQ(vireon::ChooseUiLanguage(QString::fromUtf8(c.setting), vireon::MessagesLocaleName()),
                  c.expected)
            << "LC_ALL=" << (c.all ? c.all : "(unset)")
            << " LC_MESSAGES=" << (c.messages ? c.messages : "(unset)")
            << " LANG=" << (c.lang ? c.lang : "(unset)") << " [ui] language=" << c.setting;
    }
}

} // namespace
