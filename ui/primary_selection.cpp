/*
 * Serves a byte range of a string as plain text on request, reading the caller's string in place
 * until keepCopy switches the source to the offer's own copy.
 */
#include "ui/primary_selection.hpp"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <new>

namespace bazolit {
namespace {

constexpr QLatin1String kPlainText("text/plain");

}  // namespace

SelectionOffer::SelectionOffer(const std::string& text, std::size_t from, std::size_t to)
    : text_(&text), from_(from), to_(to) {}

void SelectionOffer::keepCopy() {
    if (text_ == nullptr) return;
    try {
        copy_.assign(*text_, from_, to_ - from_);
        // The range now counts from the copy's start: bytes 5 to 9 of the text become 0 to 4.
        from_ = 0;
        to_ = copy_.size();
    } catch (const std::bad_alloc&) {
        from_ = to_ = 0;
    }
    // Cleared on failure too, so retrieveData never reads the caller's string again and a second
    // call returns at once.
    text_ = nullptr;
}

bool SelectionOffer::hasFormat(const QString& mimeType) const {
    return mimeType == kPlainText;
}

QStringList SelectionOffer::formats() const {
    return {QString(kPlainText)};
}

QVariant SelectionOffer::retrieveData(const QString& mimeType, QMetaType type) const {
    if (mimeType != kPlainText) return {};
    const char* bytes = (text_ != nullptr ? text_->data() : copy_.data()) + from_;
    const auto length = static_cast<qsizetype>(to_ - from_);
    // Asked for from the event loop: a text too long to convert is not offered, and the
    // program goes on.
    try {
        // A byte array gets the UTF-8 as stored; every other requested type gets a decoded
        // QString.
        if (type.id() == QMetaType::QByteArray) return QByteArray(bytes, length);
        return QString::fromUtf8(bytes, length);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace bazolit
