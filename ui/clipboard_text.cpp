#include "ui/clipboard_text.hpp"

#include <QGuiApplication>
#include <QMimeData>
#include <memory>

namespace bazolit {

QByteArray utf8Bytes(std::string_view utf8) {
    QByteArray bytes(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // Qt reports a failed allocation by an empty array where exceptions are off in its build.
    if (bytes.size() != static_cast<qsizetype>(utf8.size())) throw std::bad_alloc();
    return bytes;
}

void offerText(const QByteArray& bytes, QClipboard::Mode mode) {
    auto data = std::make_unique<QMimeData>();
    // Raw bytes under both names: a request for either, from this program or another, is
    // answered with this array as it stands. A text set with setText would be converted.
    data->setData(QStringLiteral("text/plain;charset=utf-8"), bytes);
    data->setData(QStringLiteral("text/plain"), bytes);
    QGuiApplication::clipboard()->setMimeData(data.release(), mode);
}

}  // namespace bazolit
