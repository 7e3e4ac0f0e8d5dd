#pragma once
// The display line's selection as the X11 primary selection, offered without a copy: a
// selection of ten million characters would otherwise be converted at every caret move of
// Shift+Left. The offer names the selected bytes of the line's text and converts them only
// when a program asks for them (a middle-click somewhere). Before the text changes, or the
// line goes, an offer still standing takes a copy of its bytes, so that it keeps offering
// what was selected, as the eager copy of a line edit would.

#include <QMimeData>
#include <cstddef>
#include <string>

namespace bazolit {

class SelectionOffer : public QMimeData {
    Q_OBJECT
public:
    // The bytes [from, to) of text, a UTF-8 text that must stay unchanged until keepCopy.
    SelectionOffer(const std::string& text, std::size_t from, std::size_t to);

    // Copies the offered bytes, after which the text may change. When memory runs out the
    // offer is withdrawn and offers nothing.
    void keepCopy();

    bool hasFormat(const QString& mimeType) const override;
    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    const std::string* text_;  // the line's text, until keepCopy
    std::size_t from_;
    std::size_t to_;
    std::string copy_;
};

}  // namespace bazolit
