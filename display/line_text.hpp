#pragma once
// Texts that many holders keep without copying: the display line, the steps an undo puts
// back, the history of results. A kept text never changes, so holding it is a pointer; the
// line, the only writer, copies its text before an edit only while someone else still holds
// it.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

namespace bazolit {

// An immutable text with shared storage. Never null where this program hands one out.
using SharedText = std::shared_ptr<const std::string>;

// makeSharedText: text as a SharedText, moved, not copied.
inline SharedText makeSharedText(std::string text) {
    return std::make_shared<const std::string>(std::move(text));
}

// The text of the display line: read like a std::string, shared without a copy (share), and
// changed in place (edit) when nobody else holds it, or on a fresh copy when someone does.
class LineText {
public:
    LineText() : shown_(std::make_shared<std::string>()), owned_(true) {}

    const std::string& str() const { return *shown_; }
    operator const std::string&() const { return *shown_; }  // reads as the text it holds
    std::size_t size() const { return shown_->size(); }
    bool empty() const { return shown_->empty(); }
    const char* data() const { return shown_->data(); }
    char operator[](std::size_t at) const { return (*shown_)[at]; }

    // The text as it stands, sharing its storage; a later edit leaves it as it is.
    SharedText share() const { return shown_; }

    // adopt: the line shows text from now on, without a copy. The first edit after it works
    // on a copy: text was made elsewhere, maybe as a const object, and stays as it is.
    void adopt(SharedText text) {
        shown_ = std::move(text);
        owned_ = false;
    }

    // replace: the line shows text from now on, moved in; its old text is let go.
    void replace(std::string text) {
        shown_ = std::make_shared<std::string>(std::move(text));
        owned_ = true;
    }

    // The text to change in place. Copies it first when another holder keeps it; throws
    // std::bad_alloc when the copy does not fit, with the text as it was.
    std::string& edit() {
        if (!owned_ || shown_.use_count() > 1) {
            shown_ = std::make_shared<std::string>(*shown_);
            owned_ = true;
        }
        // Made here as a non-const std::string (the constructor, replace or the copy above)
        // and held by nobody else: changing it is changing a text no holder can see.
        return const_cast<std::string&>(*shown_);
    }

private:
    SharedText shown_;
    bool owned_;  // shown_ was made here as a non-const std::string
};

}  // namespace bazolit
