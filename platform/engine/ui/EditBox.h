/*
 * Declares the text box and the interface through which it reports editing. The setters for text,
 * fonts, colours and keyboard options store values without notifying anyone, whereas the keyboard
 * methods drive a session and call the delegate. A session reports its beginning, then text
 * changes, and finally its end. The length limit applies when text is set or typed.
 */
#pragma once
// Single text input box. Headless there is no keyboard: tests type through typeText()/pressReturn(),
// which behave as the platform keyboard would (max length counted in UTF-8 characters).
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class EditBox;

// Receiver of the editing events. Only the return key must be handled; the other handlers do
// nothing unless overridden.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* /*box*/) {}
    virtual void editBoxEditingDidEnd(EditBox* /*box*/) {}
    // Called for typed or deleted characters, not for setText().
    virtual void editBoxTextChanged(EditBox* /*box*/, const std::string& /*text*/) {}
    virtual void editBoxReturn(EditBox* box) = 0;
};

class EditBox : public Widget {
public:
    // Mode, flag and return type are stored for reading back. They filter no input here: NUMERIC
    // still accepts letters through typeText().
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag {
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        NONE
    };
    enum class ReturnType { DEFAULT, DONE, SEND, SEARCH, GO };

    ENGINE_CREATE(EditBox)
    // The background is a nine-slice picture name (kept even when the manifest lacks it).
    static EditBox* create(const Size& size, const std::string& background);
    const char* getTypeName() const override { return "EditBox"; }

    // Cuts the text to the current limit, so a limit set beforehand takes effect at once.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setFont(const std::string& name, float size) {
        fontName_ = name;
        fontSize_ = size;
    }
    void setFontName(const std::string& name) { fontName_ = name; }
    void setFontSize(float size) { fontSize_ = size; }
    void setFontColor(const Color3& c) { fontColor_ = c; }
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    const Color3& getFontColor() const { return fontColor_; }
    void setPlaceHolder(const std::string& p) { placeholder_ = p; }
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceholderFont(const std::string& name, float size) {
        placeholderFont_ = name;
        placeholderSize_ = size;
    }
    void setPlaceholderFontName(const std::string& name) { placeholderFont_ = name; }
    void setPlaceholderFontSize(float size) { placeholderSize_ = size; }
    void setPlaceholderFontColor(const Color3& c) { placeholderColor_ = c; }
    const Color3& getPlaceholderFontColor() const { return placeholderColor_; }
    // Characters, not bytes; 0 or less = no limit.
    void setMaxLength(int chars) { maxLength_ = chars; }
    // A lowered limit leaves the present text as it is until the next setText() or typeText()
    // clips it.
    int getMaxLength() const { return maxLength_; }
    void setInputFlag(InputFlag f) { flag_ = f; }
    InputFlag getInputFlag() const { return flag_; }
    // Affects getDumpText() only; getText() still returns the real text.
    bool isPassword() const { return flag_ == InputFlag::PASSWORD; }
    void setInputMode(InputMode m) { mode_ = m; }
    InputMode getInputMode() const { return mode_; }
    void setReturnType(ReturnType r) { return_ = r; }
    ReturnType getReturnType() const { return return_; }
    // The pointer is neither owned nor retained, so the delegate must outlive its use here or be
    // cleared with nullptr first.
    void setDelegate(EditBoxDelegate* d) { delegate_ = d; }
    EditBoxDelegate* getDelegate() const { return delegate_; }
    const std::string& getBackgroundName() const { return picture_.get(); }
    void setBackgroundName(const std::string& n) { setPictureName(n); }
    std::string getDumpText() const override {
        // Eight stars whatever the length, so a dump shows that a password was entered but not how
        // long it is: "abc" gives "********", and an empty box gives "".
        return isPassword() ? std::string(text_.empty() ? 0 : 8, '*') : text_;
    }

    // Keyboard stand-in.
    void openKeyboard();
    // True from just before the begin notification until just before the end notification.
    bool isEditing() const { return editing_; }
    // Appends what fits under the max length; notifies the delegate of the change.
    void typeText(const std::string& text);
    // Removes the last character. On an empty box it still opens the keyboard but reports no text
    // change.
    void deleteBackward();
    // Return key: the return notification, then the end of editing.
    void pressReturn();
    // Without an open session this returns silently, so calling it twice reports one end.
    void closeKeyboard();

protected:
    EditBox();
    Widget* createCloneInstance() const override { return EditBox::create(); }
    void copySpecialProperties(const Widget* model) override;
    // A touch released on the box starts editing.
    void releaseUpEvent() override;
    // Returns the leading part of s that fits maxLength_; the box's own text is not touched.
    std::string clip(const std::string& s) const;

    // Stored in plain form even in password mode, and already clipped when it was set or typed.
    std::string text_;
    std::string fontName_;
    float fontSize_ = 20;
    Color3 fontColor_;
    std::string placeholder_, placeholderFont_;
    float placeholderSize_ = 20;
    Color3 placeholderColor_;
    int maxLength_ = 0;
    InputFlag flag_ = InputFlag::NONE;
    InputMode mode_ = InputMode::ANY;
    ReturnType return_ = ReturnType::DEFAULT;
    EditBoxDelegate* delegate_ = nullptr;
    // Guards the begin and end notifications so that they alternate.
    bool editing_ = false;
};

}  // namespace engine
