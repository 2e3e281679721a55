#pragma once
// A push button: acts when a touch that began on it also ends on it.
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Button : public Widget {
public:
    ENGINE_CREATE(Button)
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    const char* getTypeName() const override { return "Button"; }

    // Names are remembered even when the manifest does not list them (a missing picture only logs).
    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled = "");
    void loadTextureNormal(const std::string& n);
    void loadTexturePressed(const std::string& n);
    void loadTextureDisabled(const std::string& n);
    const std::string& getNormalTextureName() const { return normal_.get(); }
    const std::string& getPressedTextureName() const { return pressed_.get(); }
    const std::string& getDisabledTextureName() const { return disabled_.get(); }
    // The picture shown now: disabled when not bright, pressed while held, else normal.
    std::string getPictureName() const override;

    void setTitleText(const std::string& t) { title_ = t; }
    const std::string& getTitleText() const { return title_; }
    void setTitleColor(const Color3& c) { titleColor_ = c; }
    const Color3& getTitleColor() const { return titleColor_; }
    void setTitleFontSize(float s) { titleSize_ = s; }
    float getTitleFontSize() const { return titleSize_; }
    void setTitleFontName(const std::string& n) { titleFont_ = n; }
    const std::string& getTitleFontName() const { return titleFont_; }
    std::string getDumpText() const override { return title_; }

    // While pressed the button is drawn scaled by (1 + zoom); the node's own scale is untouched.
    void setPressedActionEnabled(bool e) { pressedAction_ = e; }
    bool isPressedActionEnabled() const { return pressedAction_; }
    void setZoomScale(float z) { zoom_ = z; }
    float getZoomScale() const { return zoom_; }
    float getRenderScale() const { return highlighted_ && pressedAction_ ? 1.0f + zoom_ : 1.0f; }

protected:
    Button();
    Widget* createCloneInstance() const override { return Button::create(); }
    void copySpecialProperties(const Widget* model) override;

    PictureName normal_, pressed_, disabled_;
    std::string title_;
    Color3 titleColor_;
    float titleSize_ = 14;
    std::string titleFont_;
    bool pressedAction_ = false;
    float zoom_ = 0.1f;
};

}  // namespace engine
