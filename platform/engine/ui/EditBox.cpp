/*
 * Runs the editing session of a text box. A release on the box, typed text, a deletion or the
 * return key opens the session, and closeKeyboard() ends it. The delegate hears of each step after
 * the state has changed, with the box retained during the call.
 */
#include "engine/ui/EditBox.h"

#include "engine/ui/TextMetrics.h"

namespace engine {

EditBox::EditBox() {
    touchEnabled_ = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

EditBox* EditBox::create(const Size& size, const std::string& background) {
    EditBox* b = create();
    b->setContentSize(size);
    b->setPictureName(background);
    return b;
}

std::string EditBox::clip(const std::string& s) const {
    // With a limit of 4, "abcdef" becomes "abcd"; with 0 it stays whole.
    if (maxLength_ <= 0)
        return s;
    return s.substr(0, text::utf8PrefixBytes(s, static_cast<size_t>(maxLength_)));
}

void EditBox::setText(const std::string& text) {
    text_ = clip(text);
}

void EditBox::openKeyboard() {
    if (editing_)
        return;
    // Set before the delegate is told, so a nested openKeyboard() returns at once instead of
    // notifying again.
    editing_ = true;
    // Keeps the box alive until release() even if the delegate drops the last other reference to
    // it.
    retain();
    if (delegate_)
        delegate_->editBoxEditingDidBegin(this);
    release();
}

void EditBox::typeText(const std::string& text) {
    openKeyboard();
    std::string next = clip(text_ + text);
    // With a limit of 4, "abc" plus "de" becomes "abcd"; typing more then changes nothing and
    // notifies nobody.
    if (next == text_)
        return;
    text_ = next;
    retain();
    if (delegate_)
        delegate_->editBoxTextChanged(this, text_);
    release();
}

void EditBox::deleteBackward() {
    openKeyboard();
    size_t n = text::utf8Length(text_);
    if (n == 0)
        return;
    // Cuts a whole character, which may be several bytes, so no broken UTF-8 sequence remains.
    text_ = text_.substr(0, text::utf8PrefixBytes(text_, n - 1));
    retain();
    if (delegate_)
        delegate_->editBoxTextChanged(this, text_);
    release();
}

void EditBox::pressReturn() {
    openKeyboard();
    retain();
    if (delegate_)
        delegate_->editBoxReturn(this);
    // Does nothing if the delegate already closed the keyboard in its return handler, so the end
    // is reported once.
    closeKeyboard();
    release();
}

void EditBox::closeKeyboard() {
    if (!editing_)
        return;
    editing_ = false;
    retain();
    if (delegate_)
        delegate_->editBoxEditingDidEnd(this);
    release();
}

void EditBox::releaseUpEvent() {
    Widget::releaseUpEvent();
    openKeyboard();
}

void EditBox::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const EditBox*>(model);
    if (!m)
        return;
    text_ = m->text_;
    fontName_ = m->fontName_;
    fontSize_ = m->fontSize_;
    fontColor_ = m->fontColor_;
    placeholder_ = m->placeholder_;
    placeholderFont_ = m->placeholderFont_;
    placeholderSize_ = m->placeholderSize_;
    placeholderColor_ = m->placeholderColor_;
    maxLength_ = m->maxLength_;
    flag_ = m->flag_;
    mode_ = m->mode_;
    return_ = m->return_;
    // The clone reports to the same delegate; editing_ is not copied, so it starts outside any
    // editing session.
    delegate_ = m->delegate_;
}

}  // namespace engine
