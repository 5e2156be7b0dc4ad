// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/audio/AudioOutput.h"
#include "platform/player/audio/NullOutput.h"
#include "platform/player/audio/PulseOutput.h"

namespace vireon::audio {

namespace {

// An output the environment named that we do not have: every media fails
// as with no sound device, and says which name it was.
class MissingOutput final : public AudioOutput {
public:
    explicit MissingOutput(QByteArray name) : m_name(std::move(name)) {}
    bool open(const AudioFormat &, const Level &, QString *error) override {
        *error =
            QStringLiteral("no sound output named \"%1\" (null or pulse)").arg(QString::fromUtf8(m_name));
        return false;
    }
    void close() override {}
    bool isOpen() const override { return false; }
    AudioFormat format() const override { return {}; }
    bool broken(QString *) const override { return false; }
    qint64 writableFrames() override { return 0; }
    bool write(const float *, qint64) override { return false; }
    qint64 pendingFrames() override { return 0; }
    void setPaused(bool) override {}
    void flush() override {}
    void setLevel(const Level &) override {}

private:
    QByteArray m_name;
};

} // namespace

std::unique_ptr<AudioOutput> MakeOutput(const QByteArray &name, const QByteArray &sink) {
    if (name == "null")
        return std::make_unique<NullOutput>();
    // pcm:FILE: the null output, keeping what it plays in FILE (tests and
    // the gapless benchmark look at the samples).
    if (name.startsWith("pcm:") && name.size() > 4)
        return std::make_unique<NullOutput>(name.mid(4));
    if (name.isEmpty() || name == "pulse" || name == "pipewire")
        return std::make_unique<PulseOutput>(sink);
    return std::make_unique<MissingOutput>(name);
}

} // namespace vireon::audio
