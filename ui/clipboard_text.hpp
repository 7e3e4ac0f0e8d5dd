#pragma once
// Text offered to other programs through the clipboard or the primary selection, converted
// to UTF-8 once, when it is copied. Qt would otherwise keep the text as a QString and convert
// it only when another program asks for it, inside the event loop, where a numeral of
// millions of digits that does not fit any more would end the program with an uncaught
// std::bad_alloc. Here the only allocation is the copy itself, made where the caller can
// refuse it.

#include <QByteArray>
#include <QClipboard>
#include <string_view>

namespace bazolit {

// utf8Bytes: the text as the bytes to offer. Throws std::bad_alloc when they do not fit.
QByteArray utf8Bytes(std::string_view utf8);

// offerText: puts bytes (UTF-8) on the clipboard of that mode as plain text, shared, not
// copied, for every request that comes later. Throws std::bad_alloc when not even the
// clipboard's small bookkeeping fits; the clipboard then keeps what it had.
void offerText(const QByteArray& bytes, QClipboard::Mode mode = QClipboard::Clipboard);

}  // namespace bazolit
