// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes from a peer as a hand-over, in any pieces: the decoder never
// crashes, never holds more than one message and its header, reads a message
// alike however the bytes are cut, and a message of well-formed texts is
// what EncodeHandOver would have sent.
#include "platform/session/HandOverMessage.h"

#include <cstdint>
#include <cstdlib>

namespace {

using vireon::HandOverDecoder;

HandOverDecoder::Status FeedInPieces(HandOverDecoder &decoder, const QByteArray &bytes, qsizetype piece) {
    HandOverDecoder::Status status = decoder.status();
    for (qsizetype at = 0; at < bytes.size() && status == HandOverDecoder::Status::NeedMore; at += piece)
        status = decoder.feed(bytes.mid(at, piece));
    return status;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the size of the pieces the rest arrives in.
    const qsizetype piece = 1 + data[0] % 64;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    HandOverDecoder whole, pieces;
    const HandOverDecoder::Status once = bytes.isEmpty() ? whole.status() : whole.feed(bytes);
    const HandOverDecoder::Status cut = FeedInPieces(pieces, bytes, piece);
    // Fed in pieces, the decoder stops at the first verdict, so bytes after
    // a whole message are not seen then; a message read whole is read alike
    // in pieces.
    if (once != HandOverDecoder::Status::Done)
        return 0;
    if (cut != HandOverDecoder::Status::Done)
        std::abort();
    const vireon::HandOver &message = whole.message();
    if (message.workingDirectory != pieces.message().workingDirectory ||
        message.arguments != pieces.message().arguments)
        std::abort();
    if (bytes.size() > 4 + qsizetype(vireon::kMaxHandOverBytes))
        std::abort();
    // Texts that were UTF-8 come back as the same bytes.
    if (!bytes.contains("\xEF\xBF\xBD") && QString::fromUtf8(bytes.mid(4)).toUtf8() == bytes.mid(4) &&
        vireon::EncodeHandOver(message) != bytes)
        std::abort();
    return 0;
}
